#pragma once

// Internal to the engine: nlohmann/json stays out of the public headers.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine {

// Asset and save files are small; anything beyond this is refused unread.
inline constexpr size_t MaximumJsonFileBytes = 16 * 1024 * 1024;
// Deeper nesting than any scene or record needs; refuses hostile input early.
inline constexpr int MaximumJsonDepth = 200;

// What a member named twice in one object means: the later one counts, or
// the text is refused (a record's file, where only damage writes a name twice).
enum class DuplicateMembers { LastCounts, Refuse };

// Parses JSON text, throwing AssetError "<context>not valid JSON: ..." on bad
// text, text nested deeper than MaximumJsonDepth or larger than MaximumJsonFileBytes.
nlohmann::json ParseJsonText(
    std::string_view text, const std::string& context, DuplicateMembers duplicates = DuplicateMembers::LastCounts);

// Reads a whole file, throwing AssetError naming it when it cannot be read or is too large.
std::string ReadTextFile(
    const std::filesystem::path& path, const std::string& context, size_t maximumBytes = MaximumJsonFileBytes);

}
