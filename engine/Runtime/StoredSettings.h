#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The persistent key-value store: "StoredSettings.json" in the data
// directory, replaced atomically at every change, so a stored value survives
// a crash soon after it was set. The file is written by the shared writer
// (BackgroundWriter::Shared), so a slow disk never holds up the frame that
// sets a value; Open and Close wait for it.
class StoredSettings {
public:
    // Reads the store of `directory`. A file that cannot be used (damaged, not
    // a regular file, larger than MaximumFileSize) is moved aside under a name
    // of its own (KeptCopy), logged, and the store starts empty.
    static void Open(const std::filesystem::path& directory);
    // Forgets the open store without touching its file (tests).
    static void Close();

    static bool HasKey(std::string_view key);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);

    static constexpr const char* FileName = "StoredSettings.json";
    static constexpr uintmax_t MaximumFileSize = 1024 * 1024;
};

}
