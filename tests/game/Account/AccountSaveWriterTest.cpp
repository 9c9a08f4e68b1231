#include "Account/AccountSystem.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/Log.h"
#include "game/Account/AccountFiles.h"
#include "game/Account/AccountScene.h"
#include "game/FailingDisk.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fmt/format.h>
#include <memory>
#include <mutex>
#include <thread>

using Account::AccountSystem;
using Engine::BackgroundWriter;

namespace {

// A disk whose flushes wait until the test lets them go.
class HeldDisk {
public:
    // The hook is a plain function pointer without an object, so the state is static and only one
    // held disk can be in use at a time. It is reset before the hook goes in, so no flush sees
    // what an earlier test left.
    HeldDisk()
    {
        {
            std::lock_guard lock(s_mutex);
            s_held = true;
            s_waiting = 0;
        }
        Engine::AtomicFile::SetFlushCall(&Flush);
    }
    // Lets go first, so a test that leaves early does not keep the writer stuck in Flush for good.
    // A flush still on its way out touches only static members, which outlive this object.
    ~HeldDisk()
    {
        Release();
        Engine::AtomicFile::SetFlushCall(nullptr);
    }
    HeldDisk(const HeldDisk&) = delete;
    HeldDisk& operator=(const HeldDisk&) = delete;

    void Release()
    {
        {
            std::lock_guard lock(s_mutex);
            s_held = false;
        }
        // Both kinds of waiter share one condition variable, so all are woken and each checks its
        // own condition.
        s_changed.notify_all();
    }
    // Returns once the writer is stuck in a flush.
    void WaitUntilAFlushWaits()
    {
        std::unique_lock lock(s_mutex);
        // The condition is checked before sleeping, so a flush that arrived earlier is not missed.
        // There is no time limit: if nothing is ever flushed, the test hangs here.
        s_changed.wait(lock, [] { return s_waiting > 0; });
    }

private:
    // Runs on the thread that saves. It announces itself before it waits, which is what
    // WaitUntilAFlushWaits looks for, and then reports success with 0 without flushing anything.
    static int Flush(int)
    {
        std::unique_lock lock(s_mutex);
        ++s_waiting;
        s_changed.notify_all();
        s_changed.wait(lock, [] { return !s_held; });
        --s_waiting;
        return 0;
    }

    static inline std::mutex s_mutex;
    static inline std::condition_variable s_changed;
    static inline bool s_held { false };
    static inline int s_waiting { 0 };
};

// A disk that takes `flushMilliseconds` for every flush, and remembers the
// texts of the account's net file in the order they were written.
class SlowDisk {
public:
    explicit SlowDisk(int flushMilliseconds)
    {
        std::lock_guard lock(s_mutex);
        s_flushMilliseconds = flushMilliseconds;
        // The list is static and would otherwise still hold the texts of the previous test.
        s_netTexts.clear();
        Engine::AtomicFile::SetWriteCall(&Write);
        Engine::AtomicFile::SetFlushCall(&Flush);
    }
    // Does not wait for the writer, so a test must let its saves finish before this goes out of
    // scope; later ones would be neither slowed nor recorded.
    ~SlowDisk()
    {
        Engine::AtomicFile::SetWriteCall(nullptr);
        Engine::AtomicFile::SetFlushCall(nullptr);
    }
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    // Returns a copy made under the lock, since the writer may be adding to the list.
    static std::vector<std::string> NetTexts()
    {
        std::lock_guard lock(s_mutex);
        return s_netTexts;
    }

private:
    static ssize_t Write(int fd, const void* data, size_t size)
    {
        std::string text(static_cast<const char*>(data), size);
        // Picks out the net file by how its text begins; the journal starts with "NetData" and the
        // local file with "SoundVolume". The text is noted before the write, so the list shows
        // attempts in order, and one text counts once as long as it goes out in a single call.
        if (text.starts_with(R"({"Gold":)")) {
            std::lock_guard lock(s_mutex);
            s_netTexts.push_back(text);
        }
        return ::write(fd, data, size);
    }
    static int Flush(int)
    {
        int milliseconds = 0;
        {
            std::lock_guard lock(s_mutex);
            milliseconds = s_flushMilliseconds;
        }
        // Sleeps without the lock, so NetTexts can be called during a slow flush.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return 0;
    }

    static inline std::mutex s_mutex;
    static inline int s_flushMilliseconds { 0 };
    static inline std::vector<std::string> s_netTexts;
};

// Starts each test from 200 gold, already loaded by a system with a writer thread and with an
// empty log.
class AccountSaveWriterTest : public AccountTests::AccountFiles {
protected:
    AccountSaveWriterTest()
    {
        WriteText(NetPath(), R"({"Gold":200.0,"Physical":10.0,"AchieveDatas":[]})");
        WriteText(LocalPath(), SavedLocal);
        system->Init();
        bean = system->GetAccountData();
        log.clear();
    }

    // One frame of the game in short: the record changes, is marked dirty, and Update hands it
    // over. It returns without waiting for the disk.
    void ChangeGoldAndUpdate(float gold)
    {
        bean->NetData->Gold = gold;
        bean->isDirty = true;
        system->Update();
    }
    static std::string NetTextWith(float gold)
    {
        // Doubled braces stand for single ones in fmt, and one decimal matches the saved form: 300
        // gives "Gold":300.0.
        return fmt::format(R"({{"Gold":{:.1f},"Physical":10.0,"AchieveDatas":[]}})", gold);
    }

    // Names each field in the form the game saves it, so a save that changes only gold writes this
    // same text back.
    static constexpr const char* SavedLocal
        = R"({"SoundVolume":0.5,"MusicActive":true,"LastRecoverPhysicalTime":0,"GetEnterGameRewardTime":0})";

    // Held by pointer so that a test can destroy it midway, as quitting does. The record below is
    // shared and survives that.
    std::unique_ptr<AccountSystem> system = std::make_unique<AccountSystem>(BackgroundWriter::Mode::Thread);
    std::shared_ptr<Account::AccountBean> bean;
};

}

TEST_F(AccountSaveWriterTest, TheFrameThreadLogsTheSaveAndHandsItOverWithoutWaitingForTheDisk)
{
    HeldDisk disk;
    ChangeGoldAndUpdate(300);
    // Makes sure the writer has really started; otherwise the old text on the disk could just mean
    // that it had not got round to the save yet.
    disk.WaitUntilAFlushWaits();
    EXPECT_FALSE(bean->isDirty);
    ASSERT_EQ(log.size(), 2u) << "the save's lines are written by the frame, in the order of the files";
    EXPECT_EQ(log[0], "保存数据：" + NetPath().string() + ",Account.NetAccountData");
    EXPECT_EQ(log[1], "保存数据：" + LocalPath().string() + ",Account.LocalAccountData");
    EXPECT_EQ(ReadText(NetPath()), NetTextWith(200)) << "the disk holds the writer, not the frame";

    // The frame goes on changing the record; the writer writes what it was handed.
    bean->NetData->Gold = 999;
    // The release must come before the wait, or WaitForSaves would wait for a writer that nothing
    // lets go.
    disk.Release();
    system->WaitForSaves();
    // 300 and not 999: the record was copied at the hand-over, so later changes do not leak into a
    // save under way.
    EXPECT_EQ(ReadText(NetPath()), NetTextWith(300));
    EXPECT_EQ(ReadText(LocalPath()), SavedLocal);
    EXPECT_FALSE(std::filesystem::exists(PathOf(AccountSystem::JournalFileName)));
    EXPECT_TRUE(FilesStartingWith(".").empty()) << "no temporary file stays behind";
}

TEST_F(AccountSaveWriterTest, SavesThatQueueBehindASlowDiskCoalesceIntoTheNewestInOrder)
{
    // Here for its record of writes. The held disk below takes over the flush hook and clears it
    // at its end, while the write hook stays in place.
    SlowDisk slow(0);
    {
        HeldDisk held;
        ChangeGoldAndUpdate(301);
        // Save 301 must be in the writer's hands before the others come, or it would be merged
        // with them and not written at all.
        held.WaitUntilAFlushWaits();
        ChangeGoldAndUpdate(302);
        ChangeGoldAndUpdate(303);
        ChangeGoldAndUpdate(304);
        // Four hand-overs with two lines each, although only two of the saves reach the disk.
        EXPECT_EQ(CountLines("保存数据："), 8) << "every hand-over logs its save";
        held.Release();
        system->WaitForSaves();
    }
    // 302 and 303 were each replaced in the queue by a newer record before the writer was free.
    EXPECT_EQ(SlowDisk::NetTexts(), (std::vector<std::string> { NetTextWith(301), NetTextWith(304) }));
    EXPECT_EQ(ReadText(NetPath()), NetTextWith(304));
    system->Update();
    EXPECT_FALSE(system->IsSavingFailing());
}

TEST_F(AccountSaveWriterTest, AFailedWriteIsToldAtTheFrameAfterItFinishedAndTheNextChangeTriesAgain)
{
    {
        GameTests::FailingDisk full;
        ChangeGoldAndUpdate(310);
        system->WaitForSaves();
        // The write has already failed, but its result waits for the next Update, which runs on
        // the frame thread.
        EXPECT_FALSE(system->IsSavingFailing()) << "the frame thread hears of it at its next frame";
        EXPECT_EQ(CountLines("The account was not saved"), 0);
        testing::internal::CaptureStdout();
        system->Update();
        auto printed = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(system->IsSavingFailing());
        EXPECT_NE(printed.find("No space left on device"), std::string::npos) << printed;
        EXPECT_EQ(CountLines("The account was not saved: Cannot write"), 1);
        EXPECT_EQ(ReadText(NetPath()), NetTextWith(200));
        EXPECT_TRUE(FilesStartingWith(".").empty());
    }
    // The full disk is gone with the block above, so this save works. Its own Update runs before
    // the result is there, which is why the failing state still holds two lines further on.
    ChangeGoldAndUpdate(311);
    system->WaitForSaves();
    EXPECT_TRUE(system->IsSavingFailing()) << "until the frame hears otherwise";
    system->Update();
    EXPECT_FALSE(system->IsSavingFailing());
    EXPECT_EQ(CountLines("The account is saved again"), 1);
    EXPECT_EQ(ReadText(NetPath()), NetTextWith(311));
}

TEST_F(AccountSaveWriterTest, SaveDataWaitsForTheSavesHandedOverBeforeItSoTheFilesNeverGoBack)
{
    SlowDisk slow(20);
    ChangeGoldAndUpdate(320);
    // Not marked dirty: SaveData takes the record as its argument and does not depend on the flag.
    bean->NetData->Gold = 321;
    EXPECT_TRUE(system->SaveData(*bean));
    // At 20 ms a flush, save 320 is most likely still being written when SaveData is called. If
    // SaveData did not wait, 320 could land last and undo 321.
    EXPECT_EQ(SlowDisk::NetTexts(), (std::vector<std::string> { NetTextWith(320), NetTextWith(321) }));
    EXPECT_EQ(ReadText(NetPath()), NetTextWith(321));
}

// Quitting the game destroys the account system: the last save handed over reaches the disk first.
TEST_F(AccountSaveWriterTest, GoingAwayWaitsForTheLastSaveAndTheNextStartReadsIt)
{
    {
        SlowDisk slow(50);
        ChangeGoldAndUpdate(330);
        ChangeGoldAndUpdate(331);
        // Destroyed inside the block, so the writer finishes while the slow disk is still hooked
        // in; the file is read straight after, with no WaitForSaves.
        system.reset();
        EXPECT_EQ(ReadText(NetPath()), NetTextWith(331));
    }
    EXPECT_FALSE(std::filesystem::exists(PathOf(AccountSystem::JournalFileName)));
    AccountSystem relaunched;
    relaunched.Init();
    ASSERT_TRUE(relaunched.HasData());
    EXPECT_EQ(relaunched.GetAccountData()->NetData->Gold, 331.0f);
    // A journal left behind would make the next start report a save cut short; none does, so the
    // last save ran to its end.
    EXPECT_EQ(CountLines("A save was cut short"), 0);
}

// What the scene's teardown changes (a round's win credited as the game screen goes) was never handed
// over: going away saves it, and the next start reads it.
TEST_F(AccountSaveWriterTest, GoingAwaySavesWhatChangedSinceTheLastUpdate)
{
    ChangeGoldAndUpdate(335);
    bean->NetData->Gold = 336;
    // Dirty but with no Update after it, so 336 exists only in memory until the destructor saves
    // it.
    bean->isDirty = true;
    system.reset();
    EXPECT_EQ(ReadText(NetPath()), NetTextWith(336));
    EXPECT_FALSE(std::filesystem::exists(PathOf(AccountSystem::JournalFileName)));
    EXPECT_TRUE(FilesStartingWith(".").empty());
    AccountSystem relaunched;
    relaunched.Init();
    ASSERT_TRUE(relaunched.HasData());
    EXPECT_EQ(relaunched.GetAccountData()->NetData->Gold, 336.0f);
}

// A full disk fails every save: the terminal hears of the first and of the end, the log of each one.
TEST_F(AccountSaveWriterTest, ARunOfFailedSavesIsToldOnTheTerminalOnceAndItsEndOnce)
{
    constexpr int Saves = 40;
    Engine::Log::SetEchoToStandardError(Engine::Log::Echo::Warnings);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        GameTests::FailingDisk full;
        for (int i = 0; i < Saves; ++i) {
            ChangeGoldAndUpdate(400.0f + static_cast<float>(i));
            // Waiting in every round keeps the failed saves from merging; otherwise there would be
            // fewer than 40 attempts to count.
            system->WaitForSaves();
        }
        // Each Update in the loop can only tell of the round before, so the 40th failure needs
        // this one.
        system->Update();
        EXPECT_TRUE(system->IsSavingFailing());
    }
    ChangeGoldAndUpdate(500);
    system->WaitForSaves();
    system->Update();
    auto out = testing::internal::GetCapturedStdout();
    auto err = testing::internal::GetCapturedStderr();
    // The echo is a setting of the whole process, so it is put back before the checks.
    Engine::Log::SetEchoToStandardError(Engine::Log::Echo::Nothing);
    EXPECT_FALSE(system->IsSavingFailing());
    // Standard output gets a single line for the whole run of failures, and none for its end.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("No space left on device"), std::string::npos) << out;
    // One line for the first failure and one for the recovery; the other 39 failures go to the log
    // alone.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("The account was not saved: Cannot write"), std::string::npos) << err;
    EXPECT_NE(err.find("The account is saved again"), std::string::npos) << err;
    EXPECT_EQ(CountLines("The account was not saved: Cannot write"), Saves) << "every attempt is in the log";
    EXPECT_EQ(ReadText(NetPath()), NetTextWith(500));
}

TEST_F(AccountSaveWriterTest, TheInlineWriterSavesInsideUpdateAndTellsAFailureInTheSameFrame)
{
    // The fixture's system goes first, so that two systems do not work on the same files.
    system.reset();
    AccountSystem inlineSystem(BackgroundWriter::Mode::Inline);
    inlineSystem.Init();
    auto record = inlineSystem.GetAccountData();
    record->NetData->Gold = 340;
    record->isDirty = true;
    inlineSystem.Update();
    EXPECT_EQ(ReadText(NetPath()), NetTextWith(340));
    GameTests::FailingDisk full;
    record->isDirty = true;
    testing::internal::CaptureStdout();
    // The record is unchanged, but the dirty flag alone causes a save. No wait is needed: in this
    // mode the write, its failure and the report all happen within this call.
    inlineSystem.Update();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(inlineSystem.IsSavingFailing());
}

namespace {

class AccountComponentSaveTest : public AccountTests::AccountScene { };

// Only a part of the message, so the count does not depend on the rest of its wording.
constexpr const char* SavingFailsNotice = "进度未能保存";

int CountNotices(const std::vector<std::string>& shown)
{
    int count = 0;
    for (auto& message : shown)
        count += message.find(SavingFailsNotice) != std::string::npos;
    return count;
}

}

// The component's per-frame update runs the writer's way: the player hears of a
// failed save at the frame after the writer gave up on it, once a run.
TEST_F(AccountComponentSaveTest, AFailedSaveShowsTheNoticeAtTheFrameAfterTheWriterFinished)
{
    InitAccount();
    // The first save is made on a working disk, so the failures below come only from the changes
    // that follow.
    account->CreateAndSaveGameData();
    auto record = account->GetAccountData();
    GameTests::FailingDisk full;
    testing::internal::CaptureStdout();
    record->NetData->Gold = 5;
    record->isDirty = true;
    Frames(1);
    account->accountSystem.WaitForSaves();
    EXPECT_EQ(CountNotices(MessagesShown()), 0);
    // The frame before handed the save over; this one picks up its failure and shows the notice.
    Frames(1);
    EXPECT_EQ(CountNotices(MessagesShown()), 1);
    record->NetData->Gold = 6;
    record->isDirty = true;
    Frames(1);
    account->accountSystem.WaitForSaves();
    Frames(1);
    testing::internal::GetCapturedStdout();
    // The second save failed as well, but the count stays at 1 because the notice was already
    // shown in this run.
    EXPECT_EQ(CountNotices(MessagesShown()), 1) << "told once a run";
}
