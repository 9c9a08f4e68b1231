/*
 * Exercises how the account's two saved halves, net and local, are read, replaced, set aside and
 * completed after an interruption, with real files in a test folder. A test typically lays down
 * known text, starts an account system over it, and then compares the bytes and file names left
 * behind. The suffix of a kept file tells why it was kept: "replaced" for a game that was loaded,
 * "damaged" for one that could not be read, "unread" for one this run did not load. Failures are
 * provoked by a file-size limit or a failing disk, and both must be gone before the step that is
 * meant to succeed.
 */
#include "Account/AccountSaveFiles.h"

#include "Account/AccountSystem.h"
#include "engine/Runtime/Time.h"
#include "engine/Serialization/AssetError.h"
#include "game/Account/AccountFiles.h"
#include "game/FailingDisk.h"
#include "game/FileSizeLimit.h"

#include <algorithm>
#include <iostream>

using Account::AccountSystem;

// The files' side seen through the account system, their one user: kept copies, damage, the journal.
namespace {

class AccountSaveFilesTest : public AccountTests::SavedAccount { };

}

TEST_F(AccountSaveFilesTest, ANewGameKeepsTheLastThreeReplacedGames)
{
    Engine::Time::Reset();
    // 2026-03-04 05:06:07 UTC, a second apart each time.
    for (int game = 0; game < 5; ++game) {
        // The copy's name carries the wall clock to the second, so each round gets its own second:
        // game 0 is kept as 050607 and game 4 as 050611.
        Engine::Time::SetWallClockStart(Engine::Time::WallClock::time_point(std::chrono::seconds(1772600767 + game)));
        // Gold is the round's number, which later tells whose game a copy holds. Without this
        // rewrite, rounds after the first would replace the fresh game the round before had saved.
        WriteText(NetPath(), R"({"Gold":)" + std::to_string(game) + "}");
        WriteText(LocalPath(), SavedLocal);
        // A new system for each round stands for a new start of the game; Init loads the files,
        // which makes them a known game to replace rather than an unread one.
        AccountSystem run { Engine::BackgroundWriter::Mode::Inline };
        run.Init();
        ASSERT_TRUE(run.CreateAndSaveGameData());
    }
    Engine::Time::Reset();
    auto net = FilesStartingWith("NetAccountData.json.replaced-");
    // The timestamp has a fixed width, so sorting by name is sorting by time.
    std::sort(net.begin(), net.end());
    ASSERT_EQ(net.size(), 3u);
    // Five games were replaced and three copies stay, those of games 2, 3 and 4; the oldest of
    // them was replaced at 05:06:07 plus 2 seconds.
    EXPECT_EQ(net[0], PathOf("NetAccountData.json.replaced-20260304-050609"));
    EXPECT_EQ(ReadText(net[0]), R"({"Gold":2})");
    EXPECT_EQ(ReadText(net[2]), R"({"Gold":4})");
    EXPECT_EQ(FilesStartingWith("LocalAccountData.json.replaced-").size(), 3u);
}

TEST_F(AccountSaveFilesTest, WhenTheReplacedGameCannotBeKeptTheNewGameDoesNotStart)
{
    // Larger than the file-size limit below, which makes the copy fail even for a user who may write anywhere.
    std::string saved = R"({"Gold":5381.0,"Physical":836.0})" + std::string(8192, ' ');
    WriteText(NetPath(), saved);
    WriteText(LocalPath(), SavedLocal);
    system.Init();
    ASSERT_TRUE(system.HasData());
    // Held to compare the pointer later: a refused new game must leave this very object in place,
    // not an equal one.
    auto old = system.GetAccountData();
    // Forget the lines of loading, so that the counts below cover the attempt alone.
    log.clear();

    // The net text is over 8192 bytes, so its copy breaks off at 4096; the copy has to be refused
    // before either save file is touched.
    GameTests::FileSizeLimit limit(4096);
    bool started = system.CreateAndSaveGameData();
    limit.Lift();

    EXPECT_FALSE(started);
    EXPECT_EQ(system.GetAccountData(), old) << "the saved game stays the one played";
    EXPECT_EQ(ReadText(NetPath()), saved);
    EXPECT_EQ(ReadText(LocalPath()), SavedLocal);
    EXPECT_TRUE(FilesStartingWith("NetAccountData.json.replaced-").empty()) << "no partial copy is left";
    EXPECT_EQ(CountLines("No new game: the saved " + NetPath().string() + " could not be kept first"), 1);
    // No save line at all means the refusal came before the writing of the new game began.
    EXPECT_EQ(CountLines("保存数据："), 0);
}

namespace {

// One way to spoil one of the two files. The name ends up in the test's name, so it must be unique
// and made of letters and digits.
struct BadFile {
    const char* name;
    const char* file;
    std::string text;
    // googletest finds this by argument-dependent lookup and prints the short name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }
};

// Well-formed JSON with 10,485,760 padding characters, so bad syntax cannot be the reason it is
// refused.
std::string TenMegabytes()
{
    return R"({"Gold":5,"padding":")" + std::string(10 * 1024 * 1024, 'x') + R"("})";
}

class AccountSaveFilesBadFileTest : public AccountSaveFilesTest, public testing::WithParamInterface<BadFile> { };

}

TEST_P(AccountSaveFilesBadFileTest, InitFailsNamingTheFileAndMovesTheRecordAsideOnce)
{
    const auto& bad = GetParam();
    // Both halves start out good and then one is overwritten, so the other is readable and is set
    // aside only because its partner is not.
    WriteSavedAccount();
    auto damaged = PathOf(bad.file);
    WriteText(damaged, bad.text);
    auto other = damaged == NetPath() ? LocalPath() : NetPath();
    auto otherText = ReadText(other);

    try {
        system.Init();
        // FAIL returns from the test, so the checks below run only after Init has thrown. The try
        // block is here instead of EXPECT_THROW because the message is examined too.
        FAIL() << "Init loaded a damaged file";
    } catch (const Engine::AssetError& error) {
        EXPECT_NE(std::string(error.what()).find(damaged.string()), std::string::npos) << error.what();
    }
    EXPECT_FALSE(system.HasData());
    EXPECT_EQ(system.GetAccountData(), nullptr);
    EXPECT_EQ(CountLines("账号数据系统初始化成功"), 0);
    EXPECT_FALSE(std::filesystem::exists(damaged)) << "the damaged file is moved, not copied";
    auto copies = FilesStartingWith(std::string(bad.file) + ".damaged-");
    // Asserted rather than expected, since copies[0] is read next.
    ASSERT_EQ(copies.size(), 1u) << "the file is kept at once, so that the player can be told its name";
    EXPECT_EQ(ReadText(copies[0]), bad.text);
    ASSERT_TRUE(system.GetUnreadableSave());
    EXPECT_EQ(system.GetUnreadableSave()->file, damaged);
    EXPECT_EQ(system.GetUnreadableSave()->copy, copies[0]);
    EXPECT_FALSE(std::filesystem::exists(other)) << "the other half of an unreadable record goes with it";
    auto otherCopies = FilesStartingWith(other.filename().string() + ".unread-");
    ASSERT_EQ(otherCopies.size(), 1u);
    EXPECT_EQ(ReadText(otherCopies[0]), otherText);

    // Both places are empty by now, so the new game has nothing left to keep and writes its two
    // files directly.
    system.CreateAndSaveGameData();
    EXPECT_EQ(ReadText(NetPath()), NewNetText);
    EXPECT_EQ(ReadText(LocalPath()), NewLocalText);
    // A second save in the same run: the files now belong to this run and must be replaced without
    // another copy.
    system.GetAccountData()->isDirty = true;
    system.Update();
    EXPECT_EQ(FilesStartingWith(std::string(bad.file) + ".damaged-").size(), 1u) << "kept once, not at every save";
    EXPECT_EQ(FilesStartingWith(other.filename().string() + ".unread-").size(), 1u);
}

// Several cases are valid JSON that fails on range: 1e39 is above the largest float (about
// 3.4e38), 1e400 above the largest double (about 1.8e308), 1e30 beyond a 64-bit integer, and
// -1e300 fits a double but not a float. In the cases with a key given twice, each value would be
// fine alone; a reader that took the last one would silently load 99999 gold.
INSTANTIATE_TEST_SUITE_P(Files, AccountSaveFilesBadFileTest,
    testing::Values(BadFile { "TruncatedNet", "NetAccountData.json", R"({"Gold":245.5,"Phys)" },
        BadFile { "EmptyNet", "NetAccountData.json", "" }, BadFile { "NotJsonNet", "NetAccountData.json", "gold=5" },
        BadFile { "WrongTypeNet", "NetAccountData.json", R"({"Gold":"lots"})" },
        BadFile { "ListInsteadOfObjectNet", "NetAccountData.json", "[1000,1000]" },
        BadFile { "NanNet", "NetAccountData.json", R"({"Gold":NaN})" },
        BadFile { "TooLargeForAFloatNet", "NetAccountData.json", R"({"Gold":1e39})" },
        BadFile { "TooLargeForADoubleNet", "NetAccountData.json", R"({"Physical":1e400})" },
        BadFile { "TenMegabytesNet", "NetAccountData.json", TenMegabytes() },
        BadFile {
            "GoldTwiceNet", "NetAccountData.json", R"({"Gold":5,"Physical":1000,"Gold":99999,"AchieveDatas":[]})" },
        BadFile { "IdTwiceInAnAchievementNet", "NetAccountData.json",
            R"({"Gold":5,"Physical":1000,"AchieveDatas":[{"id":1,"progress":[],"id":2,"isGetReward":false}]})" },
        BadFile { "NullProgressNet", "NetAccountData.json",
            R"({"Gold":5,"Physical":1000,"AchieveDatas":[{"id":1,"progress":[null],"isGetReward":false}]})" },
        BadFile { "VolumeTwiceLocal", "LocalAccountData.json", R"({"SoundVolume":0.5,"SoundVolume":0.7})" },
        BadFile { "TruncatedLocal", "LocalAccountData.json", R"({"SoundVolume":0.7)" },
        BadFile { "TimeOutOfRangeLocal", "LocalAccountData.json", R"({"LastRecoverPhysicalTime":1e30})" },
        BadFile { "HugeVolumeLocal", "LocalAccountData.json", R"({"SoundVolume":-1e300})" }),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(AccountSaveFilesTest, AFolderInPlaceOfASaveFileFailsInitAndIsLeftAlone)
{
    WriteText(LocalPath(), SavedLocal);
    std::filesystem::create_directory(NetPath());
    EXPECT_THROW(system.Init(), Engine::AssetError);
    EXPECT_FALSE(system.HasData());
    // Quietly hands back what its lambda returns, so the lambda returns a dummy 0.
    Quietly([&] {
        system.CreateAndSaveGameData();
        return 0;
    });
    // A folder could be renamed like a file, so this checks that it is still at the original path
    // and was not set aside as damage.
    EXPECT_TRUE(std::filesystem::is_directory(NetPath()));
    EXPECT_EQ(ReadText(LocalPath()), SavedLocal) << "the net write failed, so the local file is not replaced";
}

TEST_F(AccountSaveFilesTest, ASaveFileThisRunNeverReadIsMovedAsideBeforeItIsReplaced)
{
    WriteSavedAccount();
    // Init was deliberately not called: the system does not know what the files hold, so they are
    // kept as "unread" and not as "replaced".
    system.CreateAndSaveGameData();
    auto net = FilesStartingWith("NetAccountData.json.unread-");
    auto local = FilesStartingWith("LocalAccountData.json.unread-");
    ASSERT_EQ(net.size(), 1u);
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(ReadText(net[0]), SavedNet);
    EXPECT_EQ(ReadText(local[0]), SavedLocal);
}

TEST_F(AccountSaveFilesTest, WhenTheCopyCannotBeMadeTheUnreadFileIsNotReplaced)
{
    WriteSavedAccount();
    std::string unread = R"({"Gold":5,"padding":")" + std::string(8192, ' ') + R"("})";
    WriteText(NetPath(), unread);

    // A file-size limit makes the copy fail even for a user who may write anywhere.
    GameTests::FileSizeLimit limit(4096);
    // Keeping an unread file at this point writes its bytes, so the 4096 limit stops it at a text
    // of more than 8192. A damaged file met by Init is renamed instead and passes under the same
    // limit, as the next test shows.
    system.CreateAndSaveGameData();
    limit.Lift();

    EXPECT_EQ(ReadText(NetPath()), unread);
    // The local file is small enough to be copied, yet it stays too: the save is given up as a
    // whole rather than replacing one half.
    EXPECT_EQ(ReadText(LocalPath()), SavedLocal);
    EXPECT_TRUE(FilesStartingWith("NetAccountData.json.unread-").empty()) << "no partial copy is left";
    EXPECT_EQ(CountLines("The account was not saved"), 1);
    EXPECT_EQ(CountLines("保存数据："), 0);

    // The next save tries again and succeeds.
    system.GetAccountData()->isDirty = true;
    // The new record stayed in memory although its save was refused, so marking it dirty is enough
    // to try again, now without the limit.
    system.Update();
    auto kept = FilesStartingWith("NetAccountData.json.unread-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(kept[0]), unread);
    EXPECT_EQ(ReadText(NetPath()), NewNetText);
}

// Starts that end before any save (the player quits at the message) over a
// damaged file: the first keeps it, the later ones find nothing to keep.
TEST_F(AccountSaveFilesTest, StartsOverADamagedFileKeepItOnceAndCopyNothing)
{
    WriteSavedAccount();
    std::string damaged = "{" + std::string(8192, ' ');
    WriteText(NetPath(), damaged);
    auto bytesInFolder = [this] {
        uintmax_t bytes = 0;
        for (auto& entry : std::filesystem::directory_iterator(folder))
            bytes += entry.file_size();
        return bytes;
    };
    // Taken before the first start; a rename leaves this sum unchanged, while a copy would add at
    // least 8193 bytes for the net file.
    auto before = bytesInFolder();

    // A file-size limit below the damaged file's size: a copy of it could not be written.
    GameTests::FileSizeLimit limit(4096);
    std::vector<bool> threw;
    for (int start = 0; start < 3; ++start) {
        AccountSystem starting { Engine::BackgroundWriter::Mode::Inline };
        try {
            starting.Init();
            // Reached only when Init returns, so each start adds exactly one entry, here or in the
            // catch block.
            threw.push_back(false);
        } catch (const Engine::AssetError&) {
            threw.push_back(true);
            ASSERT_TRUE(starting.GetUnreadableSave());
            EXPECT_FALSE(starting.GetUnreadableSave()->copy.empty()) << starting.GetUnreadableSave()->copyError;
        }
    }
    limit.Lift();

    // The first start throws and moves both halves away; the second and third find neither file,
    // which is no error but a player without a saved game.
    EXPECT_EQ(threw, (std::vector<bool> { true, false, false }));
    // The three are the damaged net file, the unread local file and the statistics file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 3);
    EXPECT_EQ(ReadText(StatisticsPath()), SavedStatistics) << "kept aside before a save replaces it, not before";
    auto kept = FilesStartingWith("NetAccountData.json.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(kept[0]), damaged);
    ASSERT_EQ(FilesStartingWith("LocalAccountData.json.unread-").size(), 1u);
    EXPECT_EQ(bytesInFolder(), before) << "not a byte copied";
}

// A save cut short between the two files (here by a disk that fills up, as a
// kill would cut it) leaves the net half new and the local half old; the next
// start finishes it from the journal, so a stamina recovery is not granted twice.
TEST_F(AccountSaveFilesTest, ASaveCutShortIsFinishedFromTheJournalAtTheNextStart)
{
    // The save writes the journal, then the net file, then the local file, so the number of writes
    // that succeed picks the point of the cut. A null netOnDisk means the net file was already
    // replaced and its text is not compared with the old one.
    struct Case {
        const char* name;
        int writesThatSucceed;
        const char* netOnDisk;
    };
    for (auto c : { Case { "after the journal", 1, SavedNet }, Case { "after the net file", 2, nullptr } }) {
        SCOPED_TRACE(c.name);
        // Puts the old files back, since the previous case ended with both of them new.
        WriteSavedAccount();
        AccountSystem running { Engine::BackgroundWriter::Mode::Inline };
        running.Init();
        auto bean = running.GetAccountData();
        bean->NetData->Physical = 112;
        // The stamina is in the net half and the time it was last recovered in the local half.
        // With 112 saved beside the old time, the next start would count the same interval again.
        bean->LocalData->LastRecoverPhysicalTime = 133579299000000000;
        bean->isDirty = true;
        {
            // The block ends the failing disk before the restart, which needs working writes to
            // finish the save.
            GameTests::FailingDisk disk(c.writesThatSucceed);
            Quietly([&] {
                running.Update();
                return 0;
            });
        }
        EXPECT_TRUE(running.IsSavingFailing());
        EXPECT_EQ(ReadText(LocalPath()), SavedLocal) << "the local file was not written";
        if (c.netOnDisk) {
            EXPECT_EQ(ReadText(NetPath()), c.netOnDisk);
        }

        // The positions checked below count from the restart's first line.
        log.clear();
        AccountSystem restarted;
        restarted.Init();
        auto loaded = restarted.GetAccountData();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->NetData->Physical, 112.0f);
        EXPECT_EQ(loaded->LocalData->LastRecoverPhysicalTime, 133579299000000000) << "both halves of one save";
        EXPECT_NE(ReadText(LocalPath()).find("133579299000000000"), std::string::npos);
        EXPECT_NE(ReadText(NetPath()).find(R"("Physical":112.0)"), std::string::npos);
        // The journal goes once both files hold its record; if it stayed, a later start would play
        // it over newer saves.
        EXPECT_FALSE(std::filesystem::exists(PathOf(AccountSystem::JournalFileName)));
        EXPECT_EQ(CountLines("A save was cut short"), 1);
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[1], "保存数据：" + NetPath().string() + ",Account.NetAccountData");
        EXPECT_EQ(log[2], "保存数据：" + LocalPath().string() + ",Account.LocalAccountData");
        // The dot at the end of the prefix leaves out the save file itself and catches a kept copy
        // whatever its suffix.
        EXPECT_TRUE(FilesStartingWith("NetAccountData.json.").empty()) << "the files were this run's to replace";
    }
}

TEST_F(AccountSaveFilesTest, ADamagedJournalIsMovedAsideAndTheFilesLoadAsTheyAre)
{
    WriteSavedAccount();
    // Cut off in the middle of the net half, so there is no whole record to play. The save files
    // are intact and win, and unlike damage to one of them this does not make Init throw.
    WriteText(PathOf(AccountSystem::JournalFileName), R"({"NetData":{"Gold":)");
    system.Init();
    ASSERT_TRUE(system.HasData());
    EXPECT_EQ(system.GetAccountData()->NetData->Gold, 245.5f);
    EXPECT_EQ(ReadText(NetPath()), SavedNet);
    EXPECT_FALSE(std::filesystem::exists(PathOf(AccountSystem::JournalFileName)));
    EXPECT_EQ(FilesStartingWith("AccountJournal.json.damaged-").size(), 1u);
    EXPECT_EQ(CountLines("保存数据："), 0);
    // A second damage within the same second keeps its own copy beside the first.
    WriteText(PathOf(AccountSystem::JournalFileName), R"({"NetData":{"Gold":1)");
    AccountSystem again;
    again.Init();
    EXPECT_EQ(FilesStartingWith("AccountJournal.json.damaged-").size(), 2u);
}

// A link in a save file's place is never read nor written through: it is set aside like damage.
TEST_F(AccountSaveFilesTest, ALinkInASaveFilePlaceIsSetAsideAndWhatItPointsAtStaysAsItIs)
{
    WriteSavedAccount();
    auto outside = folder / "outside";
    std::filesystem::create_directories(outside);
    // The target is a perfectly good record: had Init followed the link, it would have loaded it
    // and not thrown.
    WriteText(outside / "record.json", SavedNet);
    // create_symlink fails if the path exists, so the real file has to go first.
    std::filesystem::remove(NetPath());
    std::filesystem::create_symlink(outside / "record.json", NetPath());

    EXPECT_THROW(system.Init(), Engine::AssetError);
    EXPECT_FALSE(system.HasData()) << "nothing is read through the link";
    auto kept = FilesStartingWith("NetAccountData.json.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    // is_symlink looks at the entry itself, so this shows that the link was moved and not a copy
    // of its target's text.
    EXPECT_TRUE(std::filesystem::is_symlink(kept[0]));
    system.CreateAndSaveGameData();
    EXPECT_FALSE(std::filesystem::is_symlink(NetPath()));
    EXPECT_EQ(ReadText(NetPath()), NewNetText);
    // Had the new game been written through the link, its text would have landed here.
    EXPECT_EQ(ReadText(outside / "record.json"), SavedNet);
}

// A journal the disk will not take is the newest whole record: it stays, and the next start plays it again.
TEST_F(AccountSaveFilesTest, AJournalThatCannotBePlayedOnTheFilesStaysForTheNextStart)
{
    WriteSavedAccount();
    // Spelled just as the game writes it, with 300.0 rather than 300, so the file can be compared
    // with it byte for byte at the end.
    std::string journalNet = R"({"Gold":300.0,"Physical":12.0,"AchieveDatas":[]})";
    WriteText(PathOf(AccountSystem::JournalFileName),
        std::string(R"({"NetData":)") + journalNet + R"(,"LocalData":)" + SavedLocal + "}");
    {
        Account::AccountSaveFiles files { Engine::BackgroundWriter::Mode::Inline };
        // Declared after the files object, so it is destroyed first and the files object goes away
        // on a working disk. The checks after the block show that going away does not retry the
        // save.
        GameTests::FailingDisk disk;
        auto finished = Quietly([&] { return files.FinishInterruptedSave(); });
        // The record and the success of writing it are reported apart: the game can go on with the
        // journal's 300 gold even though the files still hold the old amount.
        ASSERT_TRUE(finished.record);
        EXPECT_EQ(finished.record->NetData->Gold, 300.0f);
        EXPECT_FALSE(finished.saved);
    }
    EXPECT_EQ(ReadText(NetPath()), SavedNet);
    EXPECT_TRUE(std::filesystem::exists(PathOf(AccountSystem::JournalFileName)));

    // A second object stands for the next start; it finds the journal still there and this time
    // can write both files and remove it.
    Account::AccountSaveFiles next { Engine::BackgroundWriter::Mode::Inline };
    auto finished = next.FinishInterruptedSave();
    ASSERT_TRUE(finished.record);
    EXPECT_TRUE(finished.saved);
    EXPECT_EQ(ReadText(NetPath()), journalNet);
    EXPECT_FALSE(std::filesystem::exists(PathOf(AccountSystem::JournalFileName)));
}
