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

using Refusal = BoundedFile::Refusal;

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
std::optional<Refusal> CheckShape(const struct stat& info, uintmax_t maximumSize, const std::filesystem::path& file)
{
    if (!S_ISREG(info.st_mode))
        return Refusal(BoundedFile::Status::NotAFile, KindOf(info.st_mode) + ", not a regular file", file);
    if (static_cast<uintmax_t>(info.st_size) > maximumSize)
        return Refusal(BoundedFile::Status::TooLarge,
            fmt::format("{} bytes, more than the {} a file may hold here", info.st_size, maximumSize), file);
    return std::nullopt;
}

// The whole file, or only its start when `wanted` is given.
ErrorOr<std::string, Refusal> ReadUpTo(
    const std::filesystem::path& file, std::optional<size_t> wanted, uintmax_t maximumSize)
{
    using Status = BoundedFile::Status;
    // The name is looked at before anything is opened: opening a device or a FIFO can itself block or act.
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Refusal(Status::Missing, "no such file", file);
        return Refusal(Status::Unreadable, std::strerror(errno), file);
    }
    if (auto refused = CheckShape(info, maximumSize, file))
        return *refused;

    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Refusal(errno == ENOENT ? Status::Missing : Status::Unreadable, std::strerror(errno), file);
    // What was opened may not be what was looked at a moment before.
    if (::fstat(fd, &info) != 0) {
        auto problem = std::strerror(errno);
        ::close(fd);
        return Refusal(Status::Unreadable, problem, file);
    }
    if (auto refused = CheckShape(info, maximumSize, file)) {
        ::close(fd);
        return *refused;
    }

    std::string text;
    text.resize(static_cast<size_t>(info.st_size));
    if (wanted && *wanted < text.size())
        text.resize(*wanted);
    size_t filled = 0;
    while (true) {
        if (wanted && filled == *wanted)
            break;
        // One byte more than allowed tells a file that grew past the limit.
        if (filled == text.size()) {
            if (filled > maximumSize)
                break;
            text.resize(std::min<uintmax_t>(wanted ? *wanted : maximumSize + 1, filled + 4096));
        }
        ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            auto problem = std::strerror(errno);
            ::close(fd);
            return Refusal(Status::Unreadable, problem, file);
        }
        if (got == 0)
            break;
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    if (filled > maximumSize)
        return Refusal(Status::TooLarge, fmt::format("more than the {} bytes a file may hold here", maximumSize), file);
    text.resize(filled);
    return text;
}

}

ErrorOr<std::string, Refusal> BoundedFile::Read(const std::filesystem::path& file, uintmax_t maximumSize)
{
    return ReadUpTo(file, std::nullopt, maximumSize);
}

ErrorOr<std::string, Refusal> BoundedFile::ReadStart(
    const std::filesystem::path& file, size_t bytes, uintmax_t maximumSize)
{
    return ReadUpTo(file, bytes, maximumSize);
}

}
