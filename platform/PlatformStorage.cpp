#include "platform/PlatformStorage.h"

#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/BoundedFile.h"
#include "engine/Runtime/KeptCopy.h"
#include "engine/Runtime/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr int FileMode = 0600;
constexpr int FolderPermissions = 0700;

}

PlatformStorage::PlatformStorage(const std::filesystem::path& dataDirectory)
    : m_folder(dataDirectory / FolderName)
{
    // Creates nothing: without a folder this returns at its first check.
    TightenExisting();
}

void PlatformStorage::TightenExisting()
{
    // A folder restored from a copy or made by hand may be open to others; what it holds
    // (the stored login, verified ages) must not stay readable while the game runs.
    struct stat info { };
    if (::lstat(m_folder.c_str(), &info) != 0)
        return;
    if (S_ISLNK(info.st_mode)) {
        SetLinkAside();
        return;
    }
    if (!S_ISDIR(info.st_mode))
        return;
    int loosened = 0;
    if ((info.st_mode & 077) != 0) {
        if (::chmod(m_folder.c_str(), 0700) != 0) {
            Engine::Log::Warn(fmt::format("The platform storage folder {} cannot be made owner-only ({})",
                m_folder.string(), std::strerror(errno)));
            return;
        }
        ++loosened;
    }
    std::error_code error;
    for (auto& entry : std::filesystem::directory_iterator(m_folder, error)) {
        auto file = entry.path();
        // Links are left alone: changing the mode would change whatever they point at.
        if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 077) == 0)
            continue;
        if (::chmod(file.c_str(), FileMode) != 0) {
            Engine::Log::Warn(fmt::format(
                "The platform file {} cannot be made owner-only ({})", file.string(), std::strerror(errno)));
            continue;
        }
        ++loosened;
    }
    if (loosened > 0)
        Engine::Log::Warn(
            fmt::format("The platform storage {} was open to others; made owner-only", m_folder.string()));
}

void PlatformStorage::SetLinkAside()
{
    // What the link points at is not the game's: its mode and its files stay as they are.
    auto aside = Engine::KeptCopy::MoveAside(m_folder);
    if (aside.IsError())
        Engine::Log::Warn(fmt::format("The platform storage folder {} is a link, and cannot be moved aside ({})",
            m_folder.string(), aside.GetError().Message()));
    else
        Engine::Log::Warn(fmt::format(
            "The platform storage folder {} is a link; moved aside as {}", m_folder.string(), aside->string()));
}

Engine::ErrorOr<void> PlatformStorage::EnsureFolder()
{
    if (m_folderReady)
        return {};
    struct stat info { };
    if (::lstat(m_folder.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        SetLinkAside();
    std::error_code error;
    std::filesystem::create_directories(m_folder.parent_path(), error);
    if (::mkdir(m_folder.c_str(), 0700) != 0 && errno != EEXIST)
        return Engine::Error(std::strerror(errno), m_folder.string());
    // Made owner-only through the folder itself, never through a link in its place.
    int folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return Engine::Error(
            errno == ELOOP || errno == ENOTDIR ? "not a folder" : std::strerror(errno), m_folder.string());
    // An older folder may have been made with looser permissions.
    int changed = ::fchmod(folder, static_cast<mode_t>(FolderPermissions));
    int problem = errno;
    ::close(folder);
    if (changed != 0)
        return Engine::Error(std::strerror(problem), m_folder.string());
    m_folderReady = true;
    return {};
}

void PlatformStorage::ReportUnwritable(std::string_view why)
{
    ReportUnwritable(*m_writable, m_folder, why);
}

void PlatformStorage::ReportUnwritable(bool& writable, const std::filesystem::path& folder, std::string_view why)
{
    if (!writable)
        return;
    writable = false;
    Engine::Log::Warn(
        fmt::format("The platform storage folder {} cannot be written ({}); going on without a stored login",
            folder.string(), why));
}

bool PlatformStorage::Read(std::string_view fileName, const std::function<bool(std::string_view)>& parse)
{
    // The file as the last write handed over leaves it; the writes of other files go on.
    Engine::BackgroundWriter::Shared().Wait((m_folder / fileName).string());
    auto file = m_folder / fileName;
    auto read = Engine::BoundedFile::Read(file, MaximumFileSize);
    std::string problem;
    if (!read.IsError()) {
        if (parse(*read))
            return true;
        problem = "not what the platform wrote";
    } else {
        switch (read.GetError().Kind()) {
        case Engine::BoundedFile::Status::Missing:
            return false;
        case Engine::BoundedFile::Status::Unreadable:
            // Not damaged, only out of reach: leave it where it is.
            Engine::Log::Warn(fmt::format("The platform file {} cannot be opened; it is ignored", file.string()));
            return false;
        case Engine::BoundedFile::Status::NotAFile:
        case Engine::BoundedFile::Status::TooLarge:
            problem = read.GetError().Message();
            break;
        }
    }

    auto aside = Engine::KeptCopy::MoveAside(file);
    if (aside.IsError())
        Engine::Log::Warn(
            fmt::format("The platform file {} cannot be read ({}) and cannot be moved aside ({}); it is ignored",
                file.string(), problem, aside.GetError().Message()));
    else
        Engine::Log::Warn(fmt::format("The platform file {} cannot be read ({}); kept as {} and ignored", file.string(),
            problem, aside->string()));
    return false;
}

Engine::ErrorOr<void> PlatformStorage::Write(std::string_view fileName, std::string_view text)
{
    if (!*m_writable)
        return Engine::Error("the folder cannot be written", m_folder.string());
    if (auto ready = EnsureFolder(); ready.IsError()) {
        ReportUnwritable(ready.GetError().Message());
        return ready;
    }
    // A login writes several records: the frame goes on while the shared writer flushes them, in order.
    auto file = m_folder / fileName;
    Engine::BackgroundWriter::Shared().Submit(
        file.string(),
        [file, text = std::string(text)]() -> Engine::ErrorOr<void> {
            return Engine::AtomicFile::Write(file, text, FileMode);
        },
        [writable = m_writable, folder = m_folder](const Engine::ErrorOr<void>& written) {
            if (written.IsError())
                ReportUnwritable(*writable, folder, written.GetError().Message());
        });
    return {};
}

void PlatformStorage::Remove(std::string_view fileName)
{
    auto file = m_folder / fileName;
    // After the writes of the same file still waiting, never before them.
    Engine::BackgroundWriter::Shared().Submit(
        file.string(),
        [file]() -> Engine::ErrorOr<void> {
            std::error_code error;
            if (!std::filesystem::exists(file, error))
                return {};
            if (!std::filesystem::remove(file, error) || error)
                return Engine::Error(error.message(), file.string());
            return {};
        },
        [writable = m_writable, folder = m_folder](const Engine::ErrorOr<void>& removed) {
            if (removed.IsError())
                ReportUnwritable(*writable, folder, removed.GetError().Message());
        });
}

}
