/*
 * Starts the game on data folders holding broken files and drives it by script as far as a new
 * game. Each save case plants one bad file beside a good one, then follows the same path: the
 * message on screen, the copy on disk, the login and the first screen of the new game. Settings
 * and platform login get a second test, which counts the copies set aside.
 */
#include "engine/UI/Text.h"
#include "game/GameHarness.h"

#include <filesystem>

using GameTests::GameHarness;

namespace {

// Matches on the prefix, since more may follow .damaged or .unread. Returns an empty string when
// there is no copy; with several, the directory order decides which one comes back.
std::string FirstCopyBeside(const std::filesystem::path& folder, const std::string& name)
{
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        auto file = entry.path().filename().string();
        if (file.starts_with(name + ".damaged") || file.starts_with(name + ".unread"))
            return file;
    }
    return {};
}

bool HasCopyBeside(const std::filesystem::path& folder, const std::string& name)
{
    return !FirstCopyBeside(folder, name).empty();
}

}

// Whatever a previous run or a disk left behind, the game starts, says what it
// found in one log line, tells the player before a new game can be chosen,
// and never replaces an unreadable save without a copy.
TEST(BadFilesAtStart, TheGameStartsSaysSoAndKeepsACopy)
{
    struct Case {
        const char* name;
        std::string file;
        std::string contents;
        bool folder;
    };
    const std::string net = "NetAccountData.json";
    const std::string local
        = R"({"SoundVolume":1,"MusicActive":true,"LastRecoverPhysicalTime":0,"GetEnterGameRewardTime":0})";
    // Some of these are not valid JSON, NaN included, while others are well-formed with unusable
    // values: a string for a number, or 1e39, which fits a double but exceeds a float. The 10 MB
    // entry is no syntax error, because JSON allows leading spaces.
    const Case cases[] = {
        { "truncated", net, R"({"Gold":5)", false },
        { "empty", net, "", false },
        { "not JSON", net, "gold: lots", false },
        { "wrong types", net, R"({"Gold":"lots","Physical":[1]})", false },
        { "NaN", net, R"({"Gold":NaN})", false },
        { "huge number", net, R"({"Gold":1e39,"Physical":1000})", false },
        { "10 MB", net, std::string(10 * 1024 * 1024, ' ') + R"({"Gold":5})", false },
        { "a folder in its place", net, "", true },
        { "damaged local half", "LocalAccountData.json", R"({"SoundVolume":)", false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness::Options options;
        if (c.folder) {
            // The copy checks below are skipped for this case, as there is no file content to
            // keep.
            options.folders.push_back(c.file);
        } else {
            options.files.emplace_back(c.file, c.contents);
        }
        // The other half of the save is valid, so the outcome can be put down to the file under
        // test.
        if (c.file != "LocalAccountData.json")
            options.files.emplace_back("LocalAccountData.json", local);
        else
            options.files.emplace_back(net, R"({"Gold":5,"Physical":6,"AchieveDatas":[]})");
        GameHarness game(options);
        game.Run("frames 10\nexpect-visible MessageUI\n");
        auto* message = game.Get<Engine::Text>("m_Messeage");
        ASSERT_NE(message, nullptr);
        EXPECT_NE(message->GetText().find("存档无法读取"), std::string::npos) << message->GetText();
        if (!c.folder) {
            // Looked up by its full name, because the message has to contain that very name.
            auto copy = FirstCopyBeside(game.DataFolder(), c.file);
            EXPECT_FALSE(copy.empty()) << "kept before the player is told";
            EXPECT_NE(message->GetText().find(copy), std::string::npos) << "the message names the copy";
        }
        // A readable half is not enough: with just one of the two files damaged, no saved game is
        // offered for continuing.
        game.Run("click closeButton\n"
                 "expect-hidden MessageUI\n"
                 "platform login-as 测试\n"
                 "platform age 30\n"
                 "click loginAccountButton\n"
                 "wait 1\n"
                 "expect-visible newGameButton\n"
                 "expect-hidden continueButton\n");
        EXPECT_TRUE(game.LogContains(c.file)) << "one line names the file";
        game.Run("click newGameButton\nframes 3\nexpect-visible /UI/Main\n");
        if (!c.folder) {
            // Asked again now that a new game has begun, which must not cost the player the copy.
            EXPECT_TRUE(HasCopyBeside(game.DataFolder(), c.file)) << "the unreadable save is kept";
        }
    }
}

TEST(BadFilesAtStart, DamagedSettingsAndPlatformStorageStartFreshAndAreKeptAside)
{
    GameHarness game({ .privacyAccepted = false,
        .files = { { "StoredSettings.json", R"({"Accept":)" }, { "platform/login.json", "\x01\x02 not json" } } });
    game.Run("frames 5\nexpect-visible acceptButton\n");
    // Counts entries by prefix, adding each true as 1, so a second copy of the same file fails the
    // checks just as a lost one does.
    auto keptAs = [&game](const std::filesystem::path& folder, const std::string& prefix) {
        int found = 0;
        for (auto& entry : std::filesystem::directory_iterator(game.DataFolder() / folder))
            found += entry.path().filename().string().starts_with(prefix);
        return found;
    };
    EXPECT_EQ(keptAs(".", "StoredSettings.json.damaged-"), 1);
    game.Run("click acceptButton\nframes 3\n"
             "platform login-as 测试\nplatform age 30\nclick loginAccountButton\nwait 1\n"
             "expect-visible newGameButton\n");
    // Counted after the login, which succeeds despite the unreadable platform file.
    EXPECT_EQ(keptAs("platform", "login.json.damaged-"), 1);
}
