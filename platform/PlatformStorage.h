#pragma once

#include "engine/Runtime/ErrorOr.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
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

    // Reads a file and hands its text to `parse`. A file that `parse` refuses,
    // that is not a regular file or that is larger than MaximumFileSize is
    // damaged: it is moved aside under a name of its own (KeptCopy, never
    // deleted), logged, and read as missing. Returns whether a file was read
    // and accepted.
    bool Read(std::string_view fileName, const std::function<bool(std::string_view)>& parse);
    // Hands the file to the shared writer (BackgroundWriter::Shared), which
    // replaces it; the error (logged once for the folder) says why the folder
    // cannot be written. A write that fails on the writer is logged the same
    // way when the frame hears of it, and ends the writes of this storage.
    Engine::ErrorOr<void> Write(std::string_view fileName, std::string_view text);
    // Removed by the shared writer, after the writes of the file handed over before.
    void Remove(std::string_view fileName);

private:
    void TightenExisting();
    void SetLinkAside();
    Engine::ErrorOr<void> EnsureFolder();
    void ReportUnwritable(std::string_view why);
    static void ReportUnwritable(bool& writable, const std::filesystem::path& folder, std::string_view why);

    std::filesystem::path m_folder;
    // Shared with the reports of writes still on the writer, which may come after the storage went.
    std::shared_ptr<bool> m_writable { std::make_shared<bool>(true) };
    bool m_folderReady { false };
};

}
