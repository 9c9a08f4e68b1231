#include "engine/Serialization/JsonText.h"

#include "engine/Serialization/AssetError.h"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <fstream>

namespace Engine {

nlohmann::json ParseJsonText(std::string_view text, const std::string& context)
{
    if (text.size() > MaximumJsonFileBytes)
        throw AssetError(fmt::format("{}file too large ({} bytes)", context, text.size()));
    bool tooDeep = false;
    auto limitDepth = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > MaximumJsonDepth)
            tooDeep = true;
        return !tooDeep;
    };
    try {
        auto document = nlohmann::json::parse(text.begin(), text.end(), limitDepth);
        if (tooDeep)
            throw AssetError(fmt::format("{}nested deeper than {} levels", context, MaximumJsonDepth));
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
