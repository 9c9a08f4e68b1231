#pragma once

#include "engine/Runtime/ErrorOr.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The platform's files in "<data>/platform/": a folder only the owner may
// enter (0700), files only the owner may read (0600), each replaced
// atomically. The modes of a folder that is already there are checked and
// tightened when the storage is opened. A link in the folder's place is never
// followed: it is logged and moved aside like damage, and the game's own
// folder is made in its place. A folder that cannot be written is logged
// once; the platform then goes on with what it keeps in memory.
class PlatformStorage {
public:
    static constexpr const char* FolderName = "platform";
    // Larger files are refused as damaged: the platform writes a few short records.
    static constexpr uintmax_t MaximumFileSize = 1024 * 1024;

    explicit PlatformStorage(const std::filesystem::path& dataDirectory);

    const std::filesystem::path& Folder() const { return m_folder; }
    bool IsWritable() const { return m_writable; }

    // Reads a file and hands its text to `parse`. A file that `parse` refuses,
    // that is not a regular file or that is larger than MaximumFileSize is
    // damaged: it is moved aside under a name of its own (KeptCopy, never
    // deleted), logged, and read as missing. Returns whether a file was read
    // and accepted.
    bool Read(std::string_view fileName, const std::function<bool(std::string_view)>& parse);
    // Replaces the file; false (and one log line for the folder) when it cannot.
    bool Write(std::string_view fileName, std::string_view text);
    void Remove(std::string_view fileName);

private:
    void TightenExisting();
    void SetLinkAside();
    Engine::ErrorOr<void> EnsureFolder();
    Engine::ErrorOr<void> WriteFile(std::string_view fileName, std::string_view text);
    void ReportUnwritable(std::string_view why);

    std::filesystem::path m_folder;
    bool m_writable { true };
    bool m_folderReady { false };
};

}
