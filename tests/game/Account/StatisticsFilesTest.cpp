/*
 * Checks that the player's statistics travel with the account: they are loaded by Init, saved by
 * Update, restored from the journal after an interrupted save and replaced by a new game. Unlike
 * the net and local files, a missing or unreadable statistics file does not stop the account from
 * loading, and the counts then start from zero. The tests change the shared record, save, and
 * often start a second AccountSystem on the same folder, so that its values can come from nowhere
 * but the disk.
 */
#include "Account/AccountSystem.h"
#include "game/Account/AccountFiles.h"
#include "game/FailingDisk.h"

#include <filesystem>
#include <string>

using Account::AccountSystem;

namespace {

class StatisticsFilesTest : public AccountTests::SavedAccount { };

}

TEST_F(StatisticsFilesTest, TheStatisticsLoadWithTheAccountAndAreSavedWithIt)
{
    WriteSavedAccount();
    system.Init();
    auto bean = system.GetAccountData();
    ASSERT_TRUE(bean && bean->StatisticsData);
    EXPECT_EQ(bean->StatisticsData->Rounds, 7);
    EXPECT_EQ(bean->StatisticsData->PlaySeconds, 125.5);
    ASSERT_TRUE(bean->StatisticsData->FindLevel("水果乐园"));

    // The bet adds one round and 2 gold to the saved 7 rounds and 14 gold, giving 8 and 16. The
    // gold is taken from the net half by hand, 245.5 - 2 = 243.5, as recording a bet touches just
    // the statistics.
    bean->StatisticsData->RecordBet("深海寻宝", 2);
    bean->NetData->Gold -= 2;
    bean->isDirty = true;
    system.Update();

    AccountSystem relaunched;
    relaunched.Init();
    auto loaded = relaunched.GetAccountData()->StatisticsData;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Rounds, 8);
    EXPECT_EQ(loaded->GoldBet, 16);
    ASSERT_TRUE(loaded->FindLevel("深海寻宝"));
    EXPECT_EQ(loaded->FindLevel("深海寻宝")->Rounds, 1);
    EXPECT_EQ(relaunched.GetAccountData()->NetData->Gold, 243.5f);
}

TEST_F(StatisticsFilesTest, AMissingOrBrokenFileStartsFromZeroWithOneLineAndTheAccountStillLoads)
{
    struct Case {
        const char* name;
        // Null: no file; "/": a folder in its place.
        const char* content;
        // A fragment of the log line expected exactly once.
        const char* line;
        bool keptAside;
    };
    for (auto c : { Case { "missing", nullptr, "not found: the statistics start from zero", false },
             Case { "not JSON", R"({"Rounds":)", "the statistics start from zero (moved aside as", true },
             Case { "a member of the wrong kind", R"({"Rounds":"many"})", "moved aside as", true },
             Case { "a negative count", R"({"Rounds":-3})", "Rounds: not a count", true },
             Case { "a level's negative gold", R"({"Levels":[{"Level":"x","GoldBet":-1.0}]})", "Levels.GoldBet", true },
             Case { "a number beyond any double", R"({"GoldWon":1e999})", "moved aside as", true },
             Case { "a folder", "/", "not a file", true } }) {
        SCOPED_TRACE(c.name);
        // An earlier case can leave a folder under this name, so the removal has to handle both
        // files and folders.
        std::filesystem::remove_all(StatisticsPath());
        for (auto& kept : FilesStartingWith("Statistics.json."))
            std::filesystem::remove_all(kept);
        // This also writes a valid statistics file, which is removed again so that the case
        // decides what stands in its place.
        WriteSavedAccount();
        std::filesystem::remove(StatisticsPath());
        // The null check comes first because building a string from a null pointer is undefined.
        // The conversion makes the comparison look at the text instead of the pointer.
        if (c.content && std::string(c.content) == "/")
            std::filesystem::create_directory(StatisticsPath());
        else if (c.content)
            WriteText(StatisticsPath(), c.content);
        log.clear();
        AccountSystem starting { Engine::BackgroundWriter::Mode::Inline };
        starting.Init();
        ASSERT_TRUE(starting.HasData()) << "the numbers never block the game";
        auto bean = starting.GetAccountData();
        EXPECT_EQ(bean->NetData->Gold, 245.5f);
        ASSERT_TRUE(bean->StatisticsData);
        EXPECT_EQ(bean->StatisticsData->Rounds, 0);
        EXPECT_EQ(bean->StatisticsData->GoldWon, 0);
        EXPECT_TRUE(bean->StatisticsData->Levels.empty());
        // Exactly one line may name the file, so a problem is reported once and not again by a
        // later step.
        EXPECT_EQ(CountLines("Statistics.json"), 1);
        EXPECT_EQ(CountLines(c.line), 1);
        // Damaged content is kept under a new name instead of being overwritten by the next save.
        // A missing file leaves nothing to keep.
        EXPECT_EQ(FilesStartingWith("Statistics.json.damaged-").size(), c.keptAside ? 1u : 0u);

        // The next save writes them from zero in the file's place.
        bean->isDirty = true;
        starting.Update();
        EXPECT_EQ(ReadText(StatisticsPath()), NewStatisticsText);
    }
}

TEST_F(StatisticsFilesTest, ASaveCutShortAnywhereIsFinishedWithItsStatistics)
{
    // The journal, the net file, the local file, then the statistics: a failure after any of the first three.
    for (int writesThatSucceed : { 1, 2, 3 }) {
        SCOPED_TRACE(writesThatSucceed);
        WriteSavedAccount();
        AccountSystem running { Engine::BackgroundWriter::Mode::Inline };
        running.Init();
        auto bean = running.GetAccountData();
        // Gold and statistics change together before one save, so a save cut short could separate
        // them: the gold taken but the round not counted.
        bean->NetData->Gold -= 5;
        bean->StatisticsData->RecordBet("水果乐园", 5);
        bean->isDirty = true;
        {
            // The argument is the number of writes allowed before failure. With 1 just the journal
            // is complete, with 2 the net file is new as well, and with 3 the local file too. The
            // statistics file is stale in all three cases.
            GameTests::FailingDisk disk(writesThatSucceed);
            Quietly([&] {
                running.Update();
                return 0;
            });
        }
        EXPECT_TRUE(running.IsSavingFailing());
        EXPECT_EQ(ReadText(StatisticsPath()), SavedStatistics) << "the statistics were not written";

        // The restart finishes the save from the journal: 245.5 - 5 = 240.5 gold, 7 + 1 = 8 rounds
        // and 14 + 5 = 19 gold bet, whichever files had been reached.
        AccountSystem restarted;
        restarted.Init();
        auto loaded = restarted.GetAccountData();
        ASSERT_TRUE(loaded && loaded->StatisticsData);
        EXPECT_EQ(loaded->NetData->Gold, 240.5f);
        EXPECT_EQ(loaded->StatisticsData->Rounds, 8) << "the round counts with the gold it took";
        EXPECT_EQ(loaded->StatisticsData->GoldBet, 19);
        EXPECT_NE(ReadText(StatisticsPath()).find(R"("Rounds":8,)"), std::string::npos);
        // The finished journal must go, or a later start could apply it over newer saves.
        EXPECT_FALSE(std::filesystem::exists(PathOf(AccountSystem::JournalFileName)));
    }
}

TEST_F(StatisticsFilesTest, AJournalOfAnOlderGameLeavesTheStatisticsFileAsItIs)
{
    WriteSavedAccount();
    // This journal has net and local data but no statistics. Its gold of 9 replaces the saved
    // 245.5, while the statistics keep their 7 rounds, since an absent part must not be taken as
    // zero.
    WriteText(PathOf(AccountSystem::JournalFileName),
        std::string(R"({"NetData":{"Gold":9.0,"Physical":1.0,"AchieveDatas":[]},"LocalData":)") + SavedLocal + "}");
    system.Init();
    auto bean = system.GetAccountData();
    ASSERT_TRUE(bean && bean->StatisticsData);
    EXPECT_EQ(bean->NetData->Gold, 9.0f);
    EXPECT_EQ(bean->StatisticsData->Rounds, 7);
    EXPECT_EQ(ReadText(StatisticsPath()), SavedStatistics);
}

TEST_F(StatisticsFilesTest, AStatisticsFileNotReadIsKeptAsideBeforeANewGameReplacesIt)
{
    // No account to load (no net half), so this run never read the statistics.
    WriteSavedAccount();
    std::filesystem::remove(NetPath());
    system.Init();
    ASSERT_FALSE(system.HasData());
    system.CreateAndSaveGameData();
    // The copy is named unread, not replaced as when the statistics had been loaded with the
    // account, so the two situations can be told apart in the folder.
    auto kept = FilesStartingWith("Statistics.json.unread-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(kept[0]), SavedStatistics);
    EXPECT_EQ(ReadText(StatisticsPath()), NewStatisticsText);
}
