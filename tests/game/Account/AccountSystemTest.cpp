/*
 * Runs the account system against files in a test folder, covering loading, starting a new game,
 * saving changes and coping with writes that fail. The usual path is to write the saved files,
 * call Init, change the record that GetAccountData shares, set its isDirty flag and call Update.
 * Results are judged by the exact text of the files and by the captured log lines. The log keeps
 * growing within a test, so a count covers everything since the start or the last clear, and the
 * expected totals depend on the order of the calls.
 */
#include "Account/AccountSystem.h"

#include "engine/Runtime/Application.h"
#include "game/Account/AccountFiles.h"
#include "game/FailingDisk.h"

#include <filesystem>
#include <string>

using Account::AccountSystem;

namespace {

class AccountSystemTest : public AccountTests::SavedAccount { };

}

TEST_F(AccountSystemTest, ALoadedAccountIsLoggedAndSavedUnchangedMemberByMember)
{
    WriteSavedAccount();
    system.Init();
    ASSERT_TRUE(system.HasData());
    auto bean = system.GetAccountData();
    ASSERT_TRUE(bean && bean->NetData && bean->LocalData);
    EXPECT_FALSE(bean->isDirty);
    EXPECT_EQ(bean->NetData->Gold, 245.5f);
    // The value is far beyond 32 bits, so the member must be loaded as a 64-bit integer.
    EXPECT_EQ(bean->LocalData->LastRecoverPhysicalTime, 133579296000000000);
    ASSERT_EQ(log.size(), 2u);
    // The line repeats both files' texts exactly, local half first, followed by the flag. The
    // statistics, though written to disk with the saved account, are not part of it.
    EXPECT_EQ(log[0],
        std::string("账号数据系统初始化成功，账号数据状态为{\"LocalData\":") + SavedLocal + ",\"NetData\":" + SavedNet
            + ",\"isDirty\":false}");
    EXPECT_EQ(log[1], "Glod:245.5,Physical:12");

    // The flag is set without changing a value, which forces a rewrite. Equal texts afterwards
    // show that loading and saving lose no member and no number formatting.
    bean->isDirty = true;
    system.Update();
    EXPECT_EQ(ReadText(NetPath()), SavedNet);
    EXPECT_EQ(ReadText(LocalPath()), SavedLocal);
    // The trailing dot in the prefix skips the net file itself and finds copies or leftovers named
    // after it.
    EXPECT_TRUE(FilesStartingWith("NetAccountData.json.").empty());
}

TEST_F(AccountSystemTest, WhichFilesExistDecidesWhetherThereIsAnAccount)
{
    struct Case {
        const char* name;
        bool net;
        bool local;
        bool account;
    };
    for (auto c : { Case { "no files", false, false, false }, Case { "net only", true, false, false },
             Case { "local only", false, true, false }, Case { "both", true, true, true } }) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(NetPath());
        std::filesystem::remove(LocalPath());
        if (c.net)
            WriteText(NetPath(), SavedNet);
        if (c.local)
            WriteText(LocalPath(), SavedLocal);
        log.clear();
        // A new object for each case keeps a record loaded in one case from answering HasData in
        // the next.
        AccountSystem fresh;
        fresh.Init();
        EXPECT_EQ(fresh.HasData(), c.account);
        EXPECT_EQ(fresh.GetAccountData() != nullptr, c.account);
        EXPECT_EQ(CountLines("Glod:"), c.account ? 1 : 0);
        if (!c.account) {
            // Without an account the line stops after its fixed text, since there is no record to
            // print.
            EXPECT_EQ(log.back(), "账号数据系统初始化成功，账号数据状态为");
        }
        // The condition groups as (local and not net), so just the lone local file gives this
        // notice. A lone net file is no account either, but is not reported this way.
        EXPECT_EQ(CountLines("counted as no account"), c.local && !c.net ? 1 : 0);
        // Looking never writes.
        EXPECT_EQ(CountLines("保存数据："), 0);
    }
}

TEST_F(AccountSystemTest, ANewGameReplacesBothFilesNetFirstWithNewAccountValues)
{
    WriteSavedAccount();
    system.Init();
    // Holding the old record keeps its address in use, so the comparison after the new game cannot
    // be fooled by a new record placed at the same address.
    auto old = system.GetAccountData();
    log.clear();
    system.CreateAndSaveGameData();
    EXPECT_TRUE(system.HasData());
    EXPECT_NE(system.GetAccountData(), old);
    EXPECT_EQ(old->NetData->Gold, 245.5f) << "holders of the old record keep it";
    EXPECT_EQ(ReadText(NetPath()), NewNetText);
    EXPECT_EQ(ReadText(LocalPath()), NewLocalText);
    // The replaced game is kept first, one copy of each file.
    auto net = FilesStartingWith("NetAccountData.json.replaced-");
    auto local = FilesStartingWith("LocalAccountData.json.replaced-");
    auto statistics = FilesStartingWith("Statistics.json.replaced-");
    ASSERT_EQ(net.size(), 1u);
    ASSERT_EQ(local.size(), 1u);
    ASSERT_EQ(statistics.size(), 1u);
    EXPECT_EQ(ReadText(net[0]), SavedNet);
    EXPECT_EQ(ReadText(local[0]), SavedLocal);
    EXPECT_EQ(ReadText(statistics[0]), SavedStatistics);
    EXPECT_EQ(ReadText(StatisticsPath()), NewStatisticsText) << "the statistics start over with the account";
    // Three lines for the kept copies come before two for the saves, so the old game is set aside
    // before its files are overwritten. Writing the new statistics adds no line of its own.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], "Kept the replaced " + NetPath().string() + " as " + net[0].string());
    EXPECT_EQ(log[1], "Kept the replaced " + LocalPath().string() + " as " + local[0].string());
    EXPECT_EQ(log[2], "Kept the replaced " + StatisticsPath().string() + " as " + statistics[0].string());
    EXPECT_EQ(log[3], "保存数据：" + NetPath().string() + ",Account.NetAccountData");
    EXPECT_EQ(log[4], "保存数据：" + LocalPath().string() + ",Account.LocalAccountData");
    // Six entries are the three current files and their three copies, so no journal or temporary
    // file is left either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 6) << "no other copies";
}

TEST_F(AccountSystemTest, ANewGameOnAFreshDeviceWritesBothFiles)
{
    system.Init();
    system.CreateAndSaveGameData();
    EXPECT_TRUE(system.HasData());
    EXPECT_EQ(ReadText(NetPath()), NewNetText);
    EXPECT_EQ(ReadText(LocalPath()), NewLocalText);
    // A second system has nothing in memory, so what it reports must come from the files just
    // written.
    AccountSystem restarted;
    restarted.Init();
    EXPECT_TRUE(restarted.HasData());
    EXPECT_EQ(log.back(), "Glod:1000,Physical:1000");
}

TEST_F(AccountSystemTest, ChangesBeforeOneUpdateGiveOneSaveAndUpdatesWithoutChangesNone)
{
    system.Update();
    EXPECT_EQ(CountLines("保存数据："), 0) << "no account, no save";
    WriteSavedAccount();
    system.Init();
    auto bean = system.GetAccountData();
    system.Update();
    EXPECT_EQ(CountLines("保存数据："), 0);

    bean->NetData->Gold += 10;
    bean->isDirty = true;
    bean->NetData->Gold += 5;
    bean->isDirty = true;
    system.Update();
    // One save logs two lines, one for the net file and one for the local file. Two changes before
    // a single Update therefore give 2, where two saves would give 4.
    EXPECT_EQ(CountLines("保存数据："), 2);
    EXPECT_FALSE(bean->isDirty);
    // 245.5 + 10 + 5 = 260.5, so the single save holds both changes.
    EXPECT_NE(ReadText(NetPath()).find(R"("Gold":260.5)"), std::string::npos);
    system.Update();
    EXPECT_EQ(CountLines("保存数据："), 2);
}

TEST_F(AccountSystemTest, AFailedNetWriteLeavesTheLocalFileAndStillClearsTheDirtyFlag)
{
    WriteSavedAccount();
    system.Init();
    auto bean = system.GetAccountData();
    // A folder in the net file's place makes its replacement fail.
    std::filesystem::remove(NetPath());
    // The file has to be removed first, because a directory cannot be created under a name that a
    // file already has.
    std::filesystem::create_directory(NetPath());
    bean->LocalData->LastRecoverPhysicalTime = 1;
    bean->isDirty = true;
    // Quietly passes on what the callable returns, as the last check of this test uses it, so this
    // lambda returns a dummy value.
    Quietly([&] {
        system.Update();
        return 0;
    });
    // With the flag cleared, later updates do not repeat the failing save until something changes
    // again.
    EXPECT_FALSE(bean->isDirty);
    EXPECT_EQ(ReadText(LocalPath()), SavedLocal);
    EXPECT_EQ(CountLines("The account was not saved: Cannot replace " + NetPath().string()), 1)
        << "the save stops at the net file: the local file is not even tried";
    EXPECT_FALSE(Quietly([&] { return system.SaveData(*bean); }));
}

TEST_F(AccountSystemTest, TheNetHalfOnlineIsNeitherReadNorWritten)
{
    WriteText(NetPath(), SavedNet);
    EXPECT_EQ(system.LoadNetData("https://example.invalid", false), nullptr);
    // A default record has 1000 gold where the file has 245.5, so unchanged text shows that
    // nothing was written although the call reports success.
    EXPECT_TRUE(system.UpNetData(Account::NetAccountData {}, "https://example.invalid", false));
    EXPECT_EQ(ReadText(NetPath()), SavedNet);
    EXPECT_TRUE(log.empty());
    ASSERT_NE(system.LoadNetData({}, true), nullptr);
    EXPECT_EQ(system.LoadNetData({}, true)->Gold, 245.5f);
}

// Progress stays in memory while the disk refuses it and is saved with the next change once it can be.
TEST_F(AccountSystemTest, WhileSavesFailTheRecordStaysInMemoryAndTheNextChangeTriesAgain)
{
    WriteSavedAccount();
    system.Init();
    EXPECT_FALSE(system.IsSavingFailing());
    auto bean = system.GetAccountData();
    {
        // Writes fail while this object lives. The closing brace ends the failure, and the second
        // half of the test relies on that.
        GameTests::FailingDisk disk;
        bean->NetData->Gold = 300;
        bean->isDirty = true;
        testing::internal::CaptureStdout();
        system.Update();
        auto printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find("No space left on device"), std::string::npos) << printed;
        EXPECT_TRUE(system.IsSavingFailing());
        EXPECT_FALSE(bean->isDirty);
        EXPECT_EQ(bean->NetData->Gold, 300.0f);
        EXPECT_EQ(ReadText(NetPath()), SavedNet);
        EXPECT_TRUE(FilesStartingWith(".").empty()) << "no temporary file stays behind";
        EXPECT_EQ(ReadText(LocalPath()), SavedLocal) << "no account file is touched without its journal";
        // The journal is written before the account files, so a full disk is reported for the
        // journal's temporary file.
        EXPECT_EQ(CountLines("The account was not saved: Cannot write " + PathOf(".AccountJournal.json.").string()), 1);
    }
    bean->NetData->Gold = 301;
    // The failed save already cleared the flag, so it must be set again or Update would have
    // nothing to save.
    bean->isDirty = true;
    system.Update();
    EXPECT_FALSE(system.IsSavingFailing());
    EXPECT_NE(ReadText(NetPath()).find(R"("Gold":301.0)"), std::string::npos);
    EXPECT_EQ(CountLines("The account is saved again"), 1);
}

TEST_F(AccountSystemTest, AnUnwritableDataDirectoryAtStartCountsAsFailingSaves)
{
    WriteSavedAccount();
    {
        // The disk fails during Init alone and nothing has been changed, so the failing state must
        // come from a check made at the start, not from a save.
        GameTests::FailingDisk disk;
        system.Init();
    }
    EXPECT_TRUE(system.HasData()) << "the saved game still loads";
    EXPECT_TRUE(system.IsSavingFailing());
    EXPECT_EQ(CountLines("cannot be written"), 1);
    EXPECT_TRUE(FilesStartingWith(".").empty());

    AccountSystem missingFolder;
    Engine::Application::SetPersistentDataPath(folder / "gone");
    missingFolder.Init();
    EXPECT_TRUE(missingFolder.IsSavingFailing());
    // The path was set through a static call and outlasts the local system, so it is put back to
    // the test's folder.
    Engine::Application::SetPersistentDataPath(folder);
}
