#include "engine/Runtime/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using Engine::Log;

namespace {

unsigned ModeOf(const std::filesystem::path& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

}

// The log holds the whole account record and the platform's identifiers:
// whatever the umask, only the owner may read it, or enter the data directory.
TEST(Log, TheLogsAndANewDataDirectoryAreForTheOwnerOnly)
{
    auto parent = std::filesystem::temp_directory_path() / ("lr-log-modes-" + std::to_string(::getpid()));
    auto data = parent / "data";
    std::filesystem::remove_all(parent);
    mode_t saved = ::umask(022);

    ASSERT_TRUE(Log::OpenFile(data));
    Log::Write("first launch");
    Log::CloseFile();
    EXPECT_EQ(ModeOf(data), 0700u);
    EXPECT_EQ(ModeOf(data / "Player.log"), 0600u);

    // An older launch's log, made when the umask decided.
    ::chmod((data / "Player.log").c_str(), 0644);
    ASSERT_TRUE(Log::OpenFile(data));
    Log::Write("second launch");
    Log::CloseFile();
    EXPECT_EQ(ModeOf(data / "Player.log"), 0600u);
    EXPECT_EQ(ModeOf(data / "Player-prev.log"), 0600u);
    std::ifstream previous(data / "Player-prev.log");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(previous), {}), "first launch\n");

    ::umask(saved);
    std::filesystem::remove_all(parent);
}
