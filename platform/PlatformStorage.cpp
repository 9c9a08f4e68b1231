#include "platform/PlatformStorage.h"

#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/Log.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace Platform {

namespace {

constexpr int FileMode = 0600;
constexpr auto FolderPermissions = std::filesystem::perms::owner_all;

}

PlatformStorage::PlatformStorage(const std::filesystem::path& dataDirectory)
    : m_folder(dataDirectory / FolderName)
{
}

bool PlatformStorage::EnsureFolder()
{
    if (!m_writable)
        return false;
    if (m_folderReady)
        return true;
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error || !std::filesystem::is_directory(m_folder, error)) {
        ReportUnwritable(error ? error.message() : "not a folder");
        return false;
    }
    // An older folder may have been made with looser permissions.
    std::filesystem::permissions(m_folder, FolderPermissions, std::filesystem::perm_options::replace, error);
    if (error) {
        ReportUnwritable(error.message());
        return false;
    }
    m_folderReady = true;
    return true;
}

void PlatformStorage::ReportUnwritable(std::string_view why)
{
    if (!m_writable)
        return;
    m_writable = false;
    Engine::Log::Write(
        fmt::format("The platform storage folder {} cannot be written ({}); going on without a stored login",
            m_folder.string(), why));
}

bool PlatformStorage::Read(std::string_view fileName, const std::function<bool(std::string_view)>& parse)
{
    auto file = m_folder / fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // Not damaged, only out of reach: leave it where it is.
        Engine::Log::Write(fmt::format("The platform file {} cannot be opened; it is ignored", file.string()));
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (parse(text.str()))
        return true;

    auto aside = file;
    aside += ".damaged";
    std::filesystem::rename(file, aside, error);
    if (error)
        Engine::Log::Write(
            fmt::format("The platform file {} cannot be read and cannot be moved aside ({}); it is ignored",
                file.string(), error.message()));
    else
        Engine::Log::Write(
            fmt::format("The platform file {} cannot be read; kept as {} and ignored", file.string(), aside.string()));
    return false;
}

bool PlatformStorage::Write(std::string_view fileName, std::string_view text)
{
    if (!EnsureFolder())
        return false;
    auto failure = Engine::AtomicFile::Write(m_folder / fileName, text, FileMode);
    if (!failure.empty()) {
        ReportUnwritable(failure);
        return false;
    }
    return true;
}

void PlatformStorage::Remove(std::string_view fileName)
{
    std::error_code error;
    auto file = m_folder / fileName;
    if (!std::filesystem::exists(file, error))
        return;
    if (!std::filesystem::remove(file, error) || error)
        ReportUnwritable(error.message());
}

}
