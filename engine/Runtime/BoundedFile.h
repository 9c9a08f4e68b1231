#pragma once

#include "engine/Runtime/ErrorOr.h"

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
    enum class Status { Missing, NotAFile, TooLarge, Unreadable };

    // Why the file was not read: the message is for a log line or a message,
    // the kind tells a missing file from a damaged or an unreachable one.
    class Refusal : public Error {
    public:
        Refusal(Status kind, std::string problem, const std::filesystem::path& file)
            : Error(std::move(problem), file.string())
            , m_kind(kind)
        {
        }
        Status Kind() const { return m_kind; }

    private:
        Status m_kind;
    };

    static constexpr uintmax_t DefaultMaximumSize = 1024 * 1024;

    // The file's whole text.
    static ErrorOr<std::string, Refusal> Read(
        const std::filesystem::path& file, uintmax_t maximumSize = DefaultMaximumSize);
    // Its first `bytes` bytes (fewer when it is shorter), refused as Read refuses the whole.
    static ErrorOr<std::string, Refusal> ReadStart(
        const std::filesystem::path& file, size_t bytes, uintmax_t maximumSize = DefaultMaximumSize);
};

}
