#pragma once

#include "engine/Runtime/ErrorOr.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace Engine {

// Replaces a file whole or not at all: the text goes to a temporary file in
// the same folder, is flushed to disk, and is renamed over the old file. A
// failed or interrupted write leaves the old file as it was.
class AtomicFile {
public:
    // Whether the rename is flushed to disk with the folder before Write
    // returns. A write followed by another in the same folder may leave it to
    // that one: flushing the folder flushes every rename made in it.
    enum class FolderFlush { Now, WithNextWrite };

    // What failed names the file it concerns.
    static ErrorOr<void> Write(const std::filesystem::path& path, std::string_view contents, int mode = 0644,
        FolderFlush folderFlush = FolderFlush::Now);
    // Removes the temporary files that writes cut short by a crash left in `folder`
    // (".NAME.json.XXXXXX"); returns how many went.
    static int RemoveLeftovers(const std::filesystem::path& folder);
    // Whether a file can be written in `folder` now: a few bytes go to a
    // temporary file, are flushed (unless CheckFlush::No: a frame that must
    // not wait for the disk) and removed.
    enum class CheckFlush { Yes, No };
    static ErrorOr<void> CheckWritable(const std::filesystem::path& folder, CheckFlush flush = CheckFlush::Yes);

    // The call that puts the bytes on disk, ::write unless replaced: tests stand
    // in a full or failing disk here (return -1 and set errno). Null restores ::write.
    using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);
    static void SetWriteCall(WriteCall call);
    // The call that flushes a file or folder to disk, ::fsync unless replaced:
    // long runs that measure the game stand in one that returns at once (the
    // crash harness keeps the real disk). Null restores ::fsync.
    using FlushCall = int (*)(int fd);
    static void SetFlushCall(FlushCall call);
};

}
