/*
 * Loads text and parses it into JSON under size and depth limits, turning bad input into an
 * AssetError that begins with the caller's context. The file read and the parse are separate steps
 * that share no state: a caller hands the text from one to the other.
 */
#include "engine/Serialization/JsonText.h"

#include "engine/Serialization/AssetError.h"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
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
            // One set per open object lets a nested object reuse a name: {"a":{"a":1}} passes,
            // while in {"a":1,"a":2} the second insert fails and "a" is remembered. Only the first
            // such name is kept for the message.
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
        // A false from the callback discards values but does not stop the parser, so depth has to
        // be checked once parsing has ended.
        if (tooDeep)
            throw AssetError(fmt::format("{}nested deeper than {} levels", context, MaximumJsonDepth));
        if (duplicate)
            throw AssetError(fmt::format("{}the member \"{}\" appears twice in one object", context, *duplicate));
        return document;
    } catch (const nlohmann::json::exception& e) {
        throw AssetError(context + "not valid JSON: " + e.what());
    }
}

std::string ReadTextFile(const std::filesystem::path& path, const std::string& context, size_t maximumBytes)
{
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error)
        throw AssetError(context + "cannot read the file: " + error.message());
    if (size > maximumBytes)
        throw AssetError(fmt::format("{}file too large ({} bytes)", context, size));
    // Binary mode keeps the byte count equal to file_size, which the check after the read relies
    // on. An empty file passes and gives an empty string.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw AssetError(context + "cannot open the file: " + std::strerror(errno));
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (static_cast<size_t>(in.gcount()) != text.size())
        throw AssetError(context + "cannot read the whole file");
    return text;
}

}
