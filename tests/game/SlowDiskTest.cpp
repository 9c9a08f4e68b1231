#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "game/GameHarness.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using GameTests::GameHarness;

namespace {

// Counts the flushes made on the test's thread, which is the game's frame thread.
class FlushesOnThisThread {
public:
    FlushesOnThisThread()
    {
        s_frameThread = std::this_thread::get_id();
        s_onFrameThread = 0;
        s_elsewhere = 0;
        Engine::AtomicFile::SetFlushCall(&Flush);
    }
    ~FlushesOnThisThread() { Engine::AtomicFile::SetFlushCall(nullptr); }
    FlushesOnThisThread(const FlushesOnThisThread&) = delete;
    FlushesOnThisThread& operator=(const FlushesOnThisThread&) = delete;

    static int OnFrameThread() { return s_onFrameThread; }
    static int Elsewhere() { return s_elsewhere; }

private:
    static int Flush(int)
    {
        if (std::this_thread::get_id() == s_frameThread)
            ++s_onFrameThread;
        else
            ++s_elsewhere;
        return 0;
    }

    static inline std::thread::id s_frameThread;
    static inline std::atomic<int> s_onFrameThread { 0 };
    static inline std::atomic<int> s_elsewhere { 0 };
};

}

// A slow disk's flush is the writer's, never the frame's: from the privacy terms (the acceptance is
// stored), through the login (the platform's records) and the new account's first save, to the main menu.
TEST(SlowDisk, NoFrameFlushesAFileFromThePrivacyTermsToTheMainMenu)
{
    GameHarness game({ .privacyAccepted = false });
    FlushesOnThisThread flushes;
    game.Run("frames 3\nclick acceptButton\nframes 5\nplatform login-as 小明\nplatform age 30\n"
             "click loginAccountButton\nwait 1\nclick newGameButton\nframes 3\nexpect-visible /UI/Main\n");
    Engine::BackgroundWriter::WaitForAll();
    EXPECT_EQ(flushes.OnFrameThread(), 0);
    EXPECT_GT(flushes.Elsewhere(), 0) << "the files were flushed all the same";
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "StoredSettings.json"));
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "platform" / "login.json"));
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "NetAccountData.json"));
}
