#include "Account/AccountComponent.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/PersistentStorage.h"
#include "engine/UI/Text.h"
#include "game/FailingDisk.h"
#include "game/GameHarness.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

using GameTests::FailingDisk;
using GameTests::GameHarness;

namespace {

constexpr const char* Notice = "进度未能保存";

std::string ShownMessage(const GameHarness& game)
{
    // A message that is absent or hidden gives an empty string, so text left in a closed dialog
    // does not count as shown.
    auto* text = game.Get<Engine::Text>("m_Messeage");
    return text && text->gameObject().ActiveInHierarchy() ? text->GetText() : std::string();
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

float PhysicalInMemory(GameHarness& game)
{
    // Without a component or account data the result is -1, which no expected amount here can
    // match.
    auto* account = game.scene().FindObjectOfType<Account::AccountComponent>();
    return account && account->GetAccountData() ? account->GetAccountData()->NetData->Physical : -1.0f;
}

int CountLines(const GameHarness& game, std::string_view text)
{
    // Each comparison adds 0 or 1, so a line that holds the text twice still counts once.
    int count = 0;
    for (auto& line : game.log)
        count += line.find(text) != std::string::npos;
    return count;
}

const char* LogIn = "platform login-as 小明\nplatform age 30\nclick loginAccountButton\nwait 1\n";
// One round; a win message left by the round before is closed first.
void Spin(GameHarness& game)
{
    if (auto* dialog = game.Find("MessageUI"); dialog && dialog->ActiveInHierarchy())
        game.Run("click closeButton");
    game.Run("click spinButton\nwait 1\n");
}

}

// A disk that fills up during play: the player is told once, play goes on
// with the record in memory, and the next change after the disk has room saves it.
TEST(SavingFails, ThePlayerIsToldOnceAndTheNextChangeSavesWhenTheDiskHasRoom)
{
    GameHarness game;
    game.Run(std::string("frames 5\n") + LogIn + "expect-hidden MessageUI\n");
    {
        FailingDisk disk;
        game.Run("click newGameButton\nframes 3\nexpect-visible /UI/Main\nexpect-visible MessageUI\n");
        EXPECT_NE(ShownMessage(game).find(Notice), std::string::npos)
            << "the notice outlasts the change to the menu: " << ShownMessage(game);
        game.Run("click closeButton\nexpect-hidden MessageUI\nclick levelGameObject\nframes 2\nclick skipAnimToggle\n");
        Spin(game);
        Spin(game);
        EXPECT_EQ(PhysicalInMemory(game), 998.0f) << "two rounds played, kept in memory";
        EXPECT_EQ(ShownMessage(game).find(Notice), std::string::npos) << "told once a run";
        EXPECT_EQ(CountLines(game, "Told the player that progress is not being saved"), 1);
        EXPECT_FALSE(std::filesystem::exists(game.DataFolder() / "NetAccountData.json"));
    }
    Spin(game);
    EXPECT_EQ(PhysicalInMemory(game), 997.0f);
    // The save is written on the writer thread.
    Engine::BackgroundWriter::WaitForAll();
    EXPECT_NE(ReadText(game.DataFolder() / "NetAccountData.json").find(R"("Physical":997.0)"), std::string::npos);
    EXPECT_EQ(CountLines(game, "Told the player that progress is not being saved"), 1);
}

TEST(SavingFails, AnUnwritableDataDirectoryAtStartIsShownTheSameWay)
{
    std::string shown;
    {
        // Declared before the game, it is destroyed after it, so writes go on failing while the
        // game shuts down.
        FailingDisk disk;
        GameHarness game;
        game.Run("frames 5\nexpect-visible MessageUI\nexpect-visible loginAccountButton\n");
        // Copied out because the dialog is closed next and the game is gone by the time the text
        // is checked.
        shown = ShownMessage(game);
        game.Run(
            std::string("click closeButton\n") + LogIn + "click newGameButton\nframes 3\nexpect-visible /UI/Main\n");
        EXPECT_EQ(ShownMessage(game).find(Notice), std::string::npos) << "told once a run";
        EXPECT_EQ(CountLines(game, "The data directory"), 1);
    }
    EXPECT_NE(shown.find(Notice), std::string::npos) << shown;
}

namespace {

// The storage behind the data directory fails (the browser's, as its page reports) while this lives.
class FailingStorage {
public:
    FailingStorage() { Engine::PersistentStorage::SetFailing(true); }
    ~FailingStorage() { Engine::PersistentStorage::SetFailing(false); }
    FailingStorage(const FailingStorage&) = delete;
    FailingStorage& operator=(const FailingStorage&) = delete;
};

}

// The files are written, but the storage that keeps them across runs refuses them: the same notice,
// from the account's load on, once while the failures go on, and again when they start anew.
TEST(SavingFails, AStorageThatFailsBehindTheFilesIsToldOnceARunOfFailures)
{
    GameHarness game;
    std::optional<FailingStorage> storage;
    storage.emplace();
    game.Run("frames 5\n");
    EXPECT_EQ(CountLines(game, "Told the player that progress is not being saved"), 1)
        << "told as soon as the account loads";
    EXPECT_NE(ShownMessage(game).find(Notice), std::string::npos) << ShownMessage(game);
    game.Run(std::string("click closeButton\n") + LogIn + "click newGameButton\nframes 3\nexpect-visible /UI/Main\n");
    game.Run("click levelGameObject\nframes 2\nclick skipAnimToggle\n");
    Spin(game);
    EXPECT_EQ(ShownMessage(game).find(Notice), std::string::npos) << "told once while it goes on";
    EXPECT_EQ(CountLines(game, "Told the player that progress is not being saved"), 1);

    storage.reset();
    Spin(game);
    EXPECT_EQ(CountLines(game, "Told the player that progress is not being saved"), 1) << "nothing said when it works";
    storage.emplace();
    game.Run("frames 2\n");
    EXPECT_NE(ShownMessage(game).find(Notice), std::string::npos) << "a new run of failures is told again";
    EXPECT_EQ(CountLines(game, "Told the player that progress is not being saved"), 2);
}
