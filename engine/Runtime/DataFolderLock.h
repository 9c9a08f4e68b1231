#pragma once

#include "engine/Runtime/ErrorOr.h"

#include <filesystem>

namespace Engine {

// One game per data folder: two copies on one folder would interleave their
// saves. The lock is the kernel's (`flock` on "luckyreels.lock" in the
// folder), so however the process ends it is released; a folder where that
// file cannot be made (a read-only disk) is locked itself.
class DataFolderLock {
public:
    static constexpr const char* FileName = "luckyreels.lock";

    enum class Outcome { Held, HeldElsewhere };

    // Creates the folder for the owner only when it is missing, then takes the
    // lock for the rest of the process. HeldElsewhere when another process
    // holds it; an error when the folder cannot be made or locked at all.
    [[nodiscard]] static ErrorOr<Outcome> Acquire(const std::filesystem::path& folder);
    // Lets go of the lock this process holds (tests).
    static void Release();
};

}
