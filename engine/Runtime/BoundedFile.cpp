#include "engine/Runtime/BoundedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

BoundedFile::Result Refused(BoundedFile::Status status, std::string problem)
{
    return { status, {}, std::move(problem) };
}

// The shape of what is not a regular file, as the player would name it.
std::string KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something";
}

// Empty when `info` describes a file that may be read whole.
std::optional<BoundedFile::Result> CheckShape(const struct stat& info, uintmax_t maximumSize)
{
    if (!S_ISREG(info.st_mode))
        return Refused(BoundedFile::Status::NotAFile, KindOf(info.st_mode) + ", not a regular file");
    if (static_cast<uintmax_t>(info.st_size) > maximumSize)
        return Refused(BoundedFile::Status::TooLarge,
            fmt::format("{} bytes, more than the {} a file may hold here", info.st_size, maximumSize));
    return std::nullopt;
}

}

BoundedFile::Result BoundedFile::Read(const std::filesystem::path& file, uintmax_t maximumSize)
{
    // The name is looked at before anything is opened: opening a device or a FIFO can itself block or act.
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Refused(Status::Missing, "no such file");
        return Refused(Status::Unreadable, std::strerror(errno));
    }
    if (auto refused = CheckShape(info, maximumSize))
        return *refused;

    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Refused(errno == ENOENT ? Status::Missing : Status::Unreadable, std::strerror(errno));
    // What was opened may not be what was looked at a moment before.
    if (::fstat(fd, &info) != 0) {
        auto problem = std::strerror(errno);
        ::close(fd);
        return Refused(Status::Unreadable, problem);
    }
    if (auto refused = CheckShape(info, maximumSize)) {
        ::close(fd);
        return *refused;
    }

    Result result { Status::Read, {}, {} };
    result.text.resize(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    while (true) {
        // One byte more than allowed tells a file that grew past the limit.
        if (filled == result.text.size()) {
            if (filled > maximumSize)
                break;
            result.text.resize(std::min<uintmax_t>(maximumSize + 1, filled + 4096));
        }
        ssize_t got = ::read(fd, result.text.data() + filled, result.text.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            auto problem = std::strerror(errno);
            ::close(fd);
            return Refused(Status::Unreadable, problem);
        }
        if (got == 0)
            break;
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    if (filled > maximumSize)
        return Refused(Status::TooLarge, fmt::format("more than the {} bytes a file may hold here", maximumSize));
    result.text.resize(filled);
    return result;
}

}
