/*
 * Builds the short quotes of outside data that error messages carry. JsonExcerpt walks a value
 * with its own stack of open containers and sends each piece through a Budget; the first piece
 * that does not fit is cut and ends the walk.
 */
#include "engine/Serialization/JsonExcerpt.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace Engine {

namespace {

constexpr std::string_view Ellipsis = "…";

// Appends until the budget is spent; false once it is.
class Budget {
public:
    Budget(std::string& out, size_t limit)
        : m_out(out)
        , m_limit(limit)
    {
    }
    bool Append(std::string_view text)
    {
        if (m_out.size() + text.size() <= m_limit) {
            m_out += text;
            return true;
        }
        // The subtraction needs an output no longer than the limit. The ellipsis added here can
        // break that, so callers stop at the first false.
        m_out += TextExcerpt(text, m_limit - m_out.size());
        m_spent = true;
        return false;
    }
    bool IsSpent() const { return m_spent; }

private:
    std::string& m_out;
    size_t m_limit;
    bool m_spent { false };
};

std::string ScalarText(const nlohmann::json& value)
{
    // Compact output on one line; bytes that are not valid UTF-8 are replaced instead of making
    // dump throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}

std::string TextExcerpt(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return std::string(text);
    // The limit counts bytes, without the ellipsis. "aé" is three bytes: with limit 2 the cut
    // lands inside "é", moves back to 1 and gives "a…".
    size_t cut = limit;
    // Never half a UTF-8 character: back up over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + std::string(Ellipsis);
}

std::string JsonExcerpt(const nlohmann::json& value, size_t limit)
{
    std::string out;
    Budget budget(out, limit);
    struct Open {
        const nlohmann::json* container;
        nlohmann::json::const_iterator next;
        bool first;
    };
    std::vector<Open> open;
    // Writes one value: a scalar whole, a container's opening bracket (its members follow).
    auto write = [&](const nlohmann::json& item) {
        if (item.is_array() || item.is_object()) {
            if (!budget.Append(item.is_array() ? "[" : "{"))
                return false;
            open.push_back({ &item, item.cbegin(), true });
            return true;
        }
        // A string may be long: only its start is made into text.
        if (item.is_string()) {
            auto& text = item.get_ref<const std::string&>();
            return budget.Append(ScalarText(nlohmann::json(TextExcerpt(text, limit))));
        }
        return budget.Append(ScalarText(item));
    };
    if (!write(value))
        return out;
    // With limit 6, {"a":[1,2]} yields {"a":[ and then "…", as the 1 would be the seventh byte.
    while (!open.empty()) {
        auto& top = open.back();
        if (top.next == top.container->cend()) {
            bool isArray = top.container->is_array();
            open.pop_back();
            if (!budget.Append(isArray ? "]" : "}"))
                return out;
            continue;
        }
        if (!top.first && !budget.Append(","))
            return out;
        top.first = false;
        // Step past the member before writing it: write may push onto the stack and leave `top`
        // dangling.
        auto member = top.next++;
        if (top.container->is_object()
            && !budget.Append(ScalarText(nlohmann::json(TextExcerpt(member.key(), limit))) + ":"))
            return out;
        if (!write(*member))
            return out;
    }
    return out;
}

}
