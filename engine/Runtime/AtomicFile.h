#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Replaces a file whole or not at all: the text goes to a temporary file in
// the same folder, is flushed to disk, and is renamed over the old file. A
// failed or interrupted write leaves the old file as it was.
class AtomicFile {
public:
    // Returns an empty string on success, else what failed.
    static std::string Write(const std::filesystem::path& path, std::string_view contents, int mode = 0644);
    // Removes the temporary files that writes cut short by a crash left in `folder`
    // (".NAME.json.XXXXXX"); returns how many went.
    static int RemoveLeftovers(const std::filesystem::path& folder);
};

}
