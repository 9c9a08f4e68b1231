#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace EngineTests {

// What can stand at a file's name besides the file the program wrote: each
// case puts one of them at `file`. None may hang a reader or fill its memory.
struct FileShape {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

inline const std::vector<FileShape>& UnreadableFileShapes()
{
    static const std::vector<FileShape> shapes = {
        { "a FIFO", [](const std::filesystem::path& file) { ::mkfifo(file.c_str(), 0600); } },
        { "a link to /dev/zero",
            [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); } },
        { "a folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); } },
        { "one byte over 1 MB",
            [](const std::filesystem::path& file) {
                std::ofstream(file, std::ios::binary) << std::string(1024 * 1024 - 2, ' ') << "{}" << ' ';
            } },
    };
    return shapes;
}

// The names in `folder` that start with `prefix`.
inline std::vector<std::filesystem::path> FilesStartingWith(
    const std::filesystem::path& folder, const std::string& prefix)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with(prefix))
            found.push_back(entry.path());
    }
    return found;
}

}
