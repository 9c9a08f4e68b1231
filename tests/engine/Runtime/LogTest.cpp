#include "engine/Runtime/Log.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// The terminal shows the warnings, and every line only when asked; the log file and the listeners
// get every line as written, whatever the terminal shows.
TEST(Log, StandardErrorShowsWhatTheEchoLevelLetsThrough)
{
    auto data = std::filesystem::temp_directory_path() / ("lr-log-echo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    struct Case {
        Log::Echo echo;
        std::string terminal;
    };
    const Case cases[] = {
        { Log::Echo::Nothing, "" },
        { Log::Echo::Warnings, "Cannot read a.json\n" },
        { Log::Echo::Everything, "已登录\nCannot read a.json\n" },
    };
    for (auto& c : cases) {
        std::vector<std::string> heard;
        int listener = Log::AddListener([&heard](std::string_view line) { heard.emplace_back(line); });
        ASSERT_TRUE(Log::OpenFile(data));
        Log::SetEchoToStandardError(c.echo);
        testing::internal::CaptureStderr();
        Log::Write("已登录");
        Log::Warn("Cannot read a.json");
        std::string terminal = testing::internal::GetCapturedStderr();
        Log::SetEchoToStandardError(Log::Echo::Nothing);
        Log::CloseFile();
        Log::RemoveListener(listener);

        EXPECT_EQ(terminal, c.terminal) << static_cast<int>(c.echo);
        std::ifstream file(data / "Player.log");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "已登录\nCannot read a.json\n");
        EXPECT_EQ(heard, (std::vector<std::string> { "已登录", "Cannot read a.json" }));
    }
    std::filesystem::remove_all(data);
}

namespace {

bool s_diskFull = false;

ssize_t WriteUnlessFull(int fd, const void* data, size_t size)
{
    if (s_diskFull) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

}

// On a full disk every line fails: the terminal hears of it once, and once when the file takes lines again.
TEST(Log, AFullDiskUnderTheLogIsToldOnceAndItsEndOnce)
{
    auto data = std::filesystem::temp_directory_path() / ("lr-log-full-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    Log::SetEchoToStandardError(Log::Echo::Nothing);
    ASSERT_TRUE(Log::OpenFile(data));
    Log::SetWriteCall(&WriteUnlessFull);
    Log::Write("before");
    testing::internal::CaptureStderr();
    s_diskFull = true;
    for (int i = 0; i < 50; ++i)
        Log::Write("lost line " + std::to_string(i));
    s_diskFull = false;
    Log::Write("after");
    Log::Write("after again");
    auto err = testing::internal::GetCapturedStderr();
    Log::SetWriteCall(nullptr);
    Log::CloseFile();
    Log::SetEchoToStandardError(Log::Echo::Warnings);

    EXPECT_EQ(err,
        "Cannot write the log file " + (data / "Player.log").string()
            + ": No space left on device\nWriting the log file works again: " + (data / "Player.log").string() + "\n");
    std::ifstream file(data / "Player.log");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "before\nafter\nafter again\n");
    std::filesystem::remove_all(data);
}
