#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

// Reads a whole file without trusting what stands at its name: only a
// regular file, and only up to a limit. A FIFO, a device, a folder or a link
// to one of them is never read, so it can neither hang the start nor fill the
// memory; a file that grows while it is read is cut off at the limit and
// refused.
class BoundedFile {
public:
    enum class Status { Read, Missing, NotAFile, TooLarge, Unreadable };

    struct Result {
        Status status { Status::Missing };
        std::string text;
        // Why the file was not read, for a log line or a message.
        std::string problem;
    };

    static constexpr uintmax_t DefaultMaximumSize = 1024 * 1024;

    [[nodiscard]] static Result Read(const std::filesystem::path& file, uintmax_t maximumSize = DefaultMaximumSize);
};

}
