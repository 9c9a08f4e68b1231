#include "engine/Runtime/DataFolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

int& HeldDescriptor()
{
    static int fd = -1;
    return fd;
}

std::string Reason(int error)
{
    return std::generic_category().message(error);
}

// The lock file, or the folder itself where no file can be made or opened there.
int OpenLockTarget(const std::filesystem::path& folder)
{
    auto file = folder / DataFolderLock::FileName;
    // Not inherited by what the game starts (a browser for a link), which would hold the folder after the game.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd;
}

}

ErrorOr<DataFolderLock::Outcome> DataFolderLock::Acquire(const std::filesystem::path& folder)
{
    Release();
    std::error_code ignored;
    if (!std::filesystem::exists(folder, ignored)) {
        std::filesystem::create_directories(folder.parent_path(), ignored);
        // The data directory holds the saves and the logs: only the owner may enter it.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return Error(fmt::format("Cannot create the data directory {}: {}", folder.string(), Reason(errno)),
                folder.string());
    }
    int fd = OpenLockTarget(folder);
    if (fd < 0)
        return Error(
            fmt::format("Cannot open {} to lock it: {}", (folder / FileName).string(), Reason(errno)), folder.string());
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Outcome::HeldElsewhere;
        return Error(fmt::format("Cannot lock {}: {}", (folder / FileName).string(), Reason(error)), folder.string());
    }
    HeldDescriptor() = fd;
    return Outcome::Held;
}

void DataFolderLock::Release()
{
    if (HeldDescriptor() >= 0) {
        ::close(HeldDescriptor());
        HeldDescriptor() = -1;
    }
}

}
