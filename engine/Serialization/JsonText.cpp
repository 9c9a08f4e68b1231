#include "engine/Serialization/JsonText.h"

#include "engine/Runtime/BoundedFile.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/JsonExcerpt.h"

#include <fmt/format.h>
#include <optional>
#include <set>
#include <vector>

namespace Engine {

nlohmann::json ParseJsonText(std::string_view text, const std::string& context, DuplicateMembers duplicates)
{
    if (text.size() > MaximumJsonFileBytes)
        throw AssetError(fmt::format("{}file too large ({} bytes)", context, text.size()));
    bool tooDeep = false;
    // The member names seen so far in each object still open.
    std::vector<std::set<std::string>> openObjects;
    std::optional<std::string> duplicate;
    auto watch = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (depth > MaximumJsonDepth)
            tooDeep = true;
        if (duplicates == DuplicateMembers::Refuse) {
            using Event = nlohmann::json::parse_event_t;
            if (event == Event::object_start)
                openObjects.emplace_back();
            else if (event == Event::object_end && !openObjects.empty())
                openObjects.pop_back();
            else if (event == Event::key && !openObjects.empty() && !duplicate
                && !openObjects.back().insert(parsed.get<std::string>()).second)
                duplicate = parsed.get<std::string>();
        }
        return !tooDeep;
    };
    try {
        auto document = nlohmann::json::parse(text.begin(), text.end(), watch);
        if (tooDeep)
            throw AssetError(fmt::format("{}nested deeper than {} levels", context, MaximumJsonDepth));
        if (duplicate)
            throw AssetError(
                fmt::format("{}the member \"{}\" appears twice in one object", context, TextExcerpt(*duplicate, 80)));
        return document;
    } catch (const nlohmann::json::exception& e) {
        // The parser's message quotes the token it stopped at, which may be most of the file.
        throw AssetError(context + "not valid JSON: " + TextExcerpt(e.what(), 200));
    }
}

std::string ReadTextFile(const std::filesystem::path& path, const std::string& context, size_t maximumBytes)
{
    // A FIFO or a device in an asset's place is never opened: the load would hang or fill the memory.
    auto text = BoundedFile::Read(path, maximumBytes);
    if (text.IsError())
        throw AssetError(context + "cannot read the file: " + text.GetError().Message());
    return std::move(*text);
}

}
