#pragma once

#include "engine/Runtime/ErrorOr.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Moves a file that cannot be used out of the way without losing it. The
// name it gets beside itself is "<file>.damaged-<UTC yyyyMMdd-HHmmss>", with
// "-2", "-3" ... added while that name is taken; an existing file is never
// replaced, so every damage keeps its own copy. The move is a rename within
// the folder: not a byte is copied, however large the file, and a link is
// moved as the link, never followed.
class KeptCopy {
public:
    // The name the file now has, else why it stays where it is. `kind` names
    // why it was moved: "<file>.<kind>-<stamp>".
    static ErrorOr<std::filesystem::path> MoveAside(
        const std::filesystem::path& file, std::string_view kind = "damaged");

    // "<file>.damaged-<stamp>" for the wall clock's now, before any number is added.
    static std::string DamagedName(const std::filesystem::path& file);

    // Copies a file that is about to be replaced on purpose (a new game over a
    // saved one) to "<file>.replaced-<UTC yyyyMMdd-HHmmss>", numbered as above,
    // then removes all but the newest `keep` such copies of it. The file itself
    // stays. The copy's name, else why none was made.
    static ErrorOr<std::filesystem::path> CopyReplaced(const std::filesystem::path& file, size_t keep);
};

}
