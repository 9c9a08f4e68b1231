/*
 * Puts a file, or a copy of it, under a stamped name beside it without overwriting what has that
 * name. Both public operations that touch the disk take the stamp once, then try the bare name,
 * "-2", "-3" and so on until a name is free or another error comes back. Moving relies on the
 * rename helper to refuse a taken name, copying on copy_file. After a successful copy the surplus
 * ones are pruned, in the order that stamp and number give.
 */
#include "engine/Runtime/KeptCopy.h"

#include "engine/Runtime/Time.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Engine {

namespace {

std::string UtcStamp()
{
    std::time_t now = Time::WallClock::to_time_t(Time::WallClockNow());
    std::tm utc {};
    gmtime_r(&now, &utc);
    char text[32];
    // Fixed-width fields from year to second make text order time order, which PruneCopies sorts
    // by, and UTC keeps the stamp from jumping back when daylight saving ends.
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
        // link fails with EEXIST when `to` is taken, so the caller's numbering works here as well.
        if (::link(from.c_str(), to.c_str()) != 0)
            return errno;
        return ::unlink(from.c_str()) == 0 ? 0 : errno;
    }
    // A directory cannot be hard-linked, and a plain rename would replace an empty directory at
    // `to`, so the name is looked up first.
    if (::lstat(to.c_str(), &info) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The place of a kept copy among its kind: its stamp, then its number (none counts as 1).
std::pair<std::string, long> CopyOrder(const std::string& suffix)
{
    constexpr size_t stampLength = 15;
    auto stamp = suffix.substr(0, stampLength);
    long number = 1;
    // "20240131-235959-10" gives the number 10, which sorts after 2; compared as text it would
    // come before.
    if (suffix.size() > stampLength + 1 && suffix[stampLength] == '-')
        number = std::strtol(suffix.c_str() + stampLength + 1, nullptr, 10);
    return { stamp, number };
}

// Removes the oldest "<file><marker>..." copies until `keep` are left.
void PruneCopies(const std::filesystem::path& file, const std::string& marker, size_t keep)
{
    auto prefix = file.filename().string() + marker;
    std::vector<std::pair<std::pair<std::string, long>, std::filesystem::path>> copies;
    std::error_code error;
    for (auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        auto name = entry.path().filename().string();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 && entry.is_regular_file(error))
            copies.emplace_back(CopyOrder(name.substr(prefix.size())), entry.path());
    }
    if (copies.size() <= keep)
        return;
    std::sort(copies.begin(), copies.end());
    // With 5 copies and `keep` 3, indexes 0 and 1 go, the two that sort first.
    for (size_t i = 0; i + keep < copies.size(); ++i)
        std::filesystem::remove(copies[i].second, error);
}

}

// Only builds the name; MoveAside takes its own stamp and may add a number, so its returned path
// is the one to use.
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

ErrorOr<std::filesystem::path> KeptCopy::CopyReplaced(const std::filesystem::path& file, size_t keep)
{
    constexpr const char* marker = ".replaced-";
    auto base = file.string() + marker + UtcStamp();
    for (int n = 1;; ++n) {
        std::filesystem::path copy = n == 1 ? base : base + "-" + std::to_string(n);
        std::error_code error;
        // Never over an earlier copy: copy_file without options refuses an existing name.
        if (std::filesystem::copy_file(file, copy, error)) {
            PruneCopies(file, marker, keep);
            return copy;
        }
        if (error == std::errc::file_exists)
            continue;
        // A copy cut short (a full disk) is no copy.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(copy, ignored))
            std::filesystem::remove(copy, ignored);
        return Error(error.message(), file.string());
    }
}

}
