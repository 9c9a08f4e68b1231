/*
 * Checks the engine clock, the main thread's queue of posted work and the rotation of the log
 * file. The first tests steer static Time state and advance it with headless frames, while the log
 * test works on real files in a temporary folder without the scene fixture.
 */
#include "engine/Runtime/MainThreadQueue.h"
#include "engine/SceneFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace Engine;
using EngineTests::SceneFixture;

namespace {

class TimeTest : public SceneFixture { };

// Gives an empty string when the file can't be opened.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}

TEST_F(TimeTest, HeadlessWallClockIsTheStartInstantPlusVirtualTime)
{
    auto start = Time::WallClock::time_point(std::chrono::hours(24 * 365 * 50));
    Time::SetWallClockStart(start);
    // 600 frames make 10 seconds, so a headless frame lasts 1/60 s.
    player.RunHeadless(600);
    auto elapsed = std::chrono::duration<double>(Time::WallClockNow() - start).count();
    EXPECT_NEAR(elapsed, 10.0, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartupAsDouble(), 10.0, 1e-9);
    EXPECT_EQ(Time::FrameCount(), 600);
}

// A window's frames stop while the machine sleeps: the wall clock there is
// the system's, whatever the start instant and the frames say.
TEST_F(TimeTest, AWindowedWallClockReadsTheSystemClockAndAResetGoesBackToTheVirtualOne)
{
    auto start = Time::WallClock::time_point(std::chrono::hours(24 * 365 * 20));
    Time::SetWallClockStart(start);
    Time::SetWallClockSource(Time::WallClockSource::System);
    player.RunHeadless(60);
    // The reading must fall between two system readings. The virtual clock would give a moment 20
    // years after the epoch and fail the first comparison.
    auto before = Time::WallClock::now();
    auto read = Time::WallClockNow();
    auto after = Time::WallClock::now();
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);

    // Also drops the second that the 60 frames added, hence the exact match with the start below.
    Time::Reset();
    Time::SetWallClockStart(start);
    EXPECT_EQ(Time::WallClockNow(), start) << "headless keeps the virtual clock";
}

TEST_F(TimeTest, PostedWorkThatThrowsIsLoggedAndTheQueueGoesOn)
{
    int ran = 0;
    MainThreadQueue::Post([] { throw std::runtime_error("callback failed"); });
    MainThreadQueue::Post([&] { ++ran; });
    Frames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(LogContains("callback failed"));
}

TEST(LogFile, EachLaunchStartsEmptyAndKeepsThePreviousOne)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("lr-log-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(Log::OpenFile(folder));
    Log::Write("first launch");
    // Opening again without closing moves the first launch's text to Player-prev.log.
    ASSERT_TRUE(Log::OpenFile(folder));
    Log::Write("second launch");
    Log::CloseFile();
    EXPECT_EQ(ReadAll(folder / "Player.log"), "second launch\n");
    EXPECT_EQ(ReadAll(folder / "Player-prev.log"), "first launch\n");
    std::filesystem::remove_all(folder);
}
