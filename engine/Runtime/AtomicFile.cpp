#include "engine/Runtime/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

// The message names the file the step failed on; the error concerns the file (or folder) the caller named.
Error Failure(std::string_view what, const std::filesystem::path& shown, const std::filesystem::path& concerned)
{
    // Writes run on the save writer's thread too: strerror's buffer is not for sharing.
    auto reason = std::generic_category().message(errno);
    return Error(fmt::format("{} {}: {}", what, shown.string(), reason), concerned.string());
}

// Tests swap these while the save writer's thread may be using them.
std::atomic<AtomicFile::WriteCall>& CurrentWriteCall()
{
    static std::atomic<AtomicFile::WriteCall> call = &::write;
    return call;
}

std::atomic<AtomicFile::FlushCall>& CurrentFlushCall()
{
    static std::atomic<AtomicFile::FlushCall> call = &::fsync;
    return call;
}

// Writes all of `contents` to `fd`; false with errno set when the disk refused.
bool WriteAll(int fd, std::string_view contents)
{
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = CurrentWriteCall().load()(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

}

void AtomicFile::SetWriteCall(WriteCall call)
{
    CurrentWriteCall() = call ? call : &::write;
}

void AtomicFile::SetFlushCall(FlushCall call)
{
    CurrentFlushCall() = call ? call : &::fsync;
}

ErrorOr<void> AtomicFile::CheckWritable(const std::filesystem::path& folder, CheckFlush flush)
{
    // Named like a cut-short write, so that a crash right here leaves nothing the next start keeps.
    std::string temporary = (folder / ".WriteCheck.json.XXXXXX").string();
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return Failure("Cannot create a file in", folder, folder);
    // An empty file fits on a full disk; a few bytes show whether there is room.
    ErrorOr<void> result;
    if (!WriteAll(fd, "{}\n") || (flush == CheckFlush::Yes && CurrentFlushCall().load()(fd) != 0))
        result = Failure("Cannot write", temporary, folder);
    ::close(fd);
    ::unlink(temporary.c_str());
    return result;
}

int AtomicFile::RemoveLeftovers(const std::filesystem::path& folder)
{
    std::error_code error;
    int removed = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder, error)) {
        auto name = entry.path().filename().string();
        // The shape Write gives its temporary files: a dot, the file's name, a dot and six characters.
        if (name.size() < 9 || name.front() != '.' || name[name.size() - 7] != '.' || !entry.is_regular_file(error))
            continue;
        auto target = std::string_view(name).substr(1, name.size() - 8);
        if (!target.ends_with(".json"))
            continue;
        if (std::filesystem::remove(entry.path(), error))
            ++removed;
    }
    return removed;
}

ErrorOr<void> AtomicFile::Write(
    const std::filesystem::path& path, std::string_view contents, int mode, FolderFlush folderFlush)
{
    auto folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return Failure("Cannot create a temporary file beside", path, path);
    fchmod(fd, static_cast<mode_t>(mode));
    if (!WriteAll(fd, contents)) {
        auto error = Failure("Cannot write", temporary, path);
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    }
    if (CurrentFlushCall().load()(fd) != 0) {
        auto error = Failure("Cannot flush", temporary, path);
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        auto error = Failure("Cannot replace", path, path);
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename itself reaches the disk with the folder.
    if (folderFlush == FolderFlush::WithNextWrite)
        return {};
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        CurrentFlushCall().load()(dir);
        ::close(dir);
    }
    return {};
}

}
