#include "engine/Runtime/KeptCopy.h"

#include "engine/Runtime/Time.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

std::string UtcStamp()
{
    std::time_t now = Time::WallClock::to_time_t(Time::WallClockNow());
    std::tm utc {};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// rename(2) without replacing what is at `to`: 0, or the errno.
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot refuse to replace: a second name, then the first one goes.
    struct stat info { };
    if (::lstat(from.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
        if (::link(from.c_str(), to.c_str()) != 0)
            return errno;
        return ::unlink(from.c_str()) == 0 ? 0 : errno;
    }
    if (::lstat(to.c_str(), &info) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}

std::string KeptCopy::DamagedName(const std::filesystem::path& file)
{
    return file.string() + ".damaged-" + UtcStamp();
}

ErrorOr<std::filesystem::path> KeptCopy::MoveAside(const std::filesystem::path& file, std::string_view kind)
{
    auto base = file.string() + "." + std::string(kind) + "-" + UtcStamp();
    for (int n = 1;; ++n) {
        std::filesystem::path aside = n == 1 ? base : base + "-" + std::to_string(n);
        int error = RenameWithoutReplacing(file, aside);
        if (error == 0)
            return aside;
        if (error != EEXIST)
            return Error(std::strerror(error), file.string());
    }
}

}
