#include "Account/AccountComponent.h"
#include "Account/AccountSystem.h"
#include "Core/CoreComponent.h"
#include "Game/GameBase.h"
#include "Main.h"
#include "UI/UIConfig.h"
#include "UI/UIGame.h"
#include "UI/UIManager.h"
#include "engine/Render/HeadlessRenderer.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/Time.h"
#include "game/GameHarness.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

using GameTests::GameHarness;

namespace {

// The real scene and package: a chosen level, the game screen opened as the
// level list opens it, rounds played by clicks through the raycast.
class UIGameSceneTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The asset manager's set-up and the first procedures.
        game.Frames(10);
        auto account = Core::CoreComponent::AccountComponent();
        ASSERT_TRUE(account);
        account->CreateAndSaveGameData();
        main = Main::Instance().Get();
        ASSERT_NE(main, nullptr);
        main->SetUserData(account->GetAccountData());
        main->UserData->Gold.SetValue(500);
        main->UserData->Physical.SetValue(20);
        ASSERT_TRUE(main->levelsConfig && !main->levelsConfig->levelConfigs.empty());
    }

    // Chooses the first level and opens the game screen as the level list does. The
    // rules seed their draw with the wall clock's millisecond, so the virtual clock's
    // start is moved to a millisecond whose first draw is three of a kind: the real
    // level, with all its symbols on the reels, wins its first round. Returns the prize.
    int32_t ChooseLevelWinningItsFirstRound()
    {
        auto level = main->levelsConfig->levelConfigs.front();
        auto elapsed = std::chrono::duration_cast<Engine::Time::WallClock::duration>(
            std::chrono::duration<double>(Engine::Time::RealtimeSinceStartupAsDouble()));
        auto start = Engine::Time::WallClockNow() - elapsed;
        int32_t prize = -1;
        for (int millisecond = 0; millisecond < 1000 && prize < 0; ++millisecond) {
            Engine::Time::SetWallClockStart(start + std::chrono::milliseconds(millisecond));
            Game::GameBase probe;
            probe.Init(level->itemsData->Items);
            auto result = probe.GetResult(3);
            if (result[0] == result[1] && result[1] == result[2])
                prize = level->itemsData->Items[static_cast<size_t>(result[0])].Gold;
        }
        EXPECT_GE(prize, 0) << "no millisecond draws three of a kind first";
        main->SetLevel(level);
        UI::UIManager::Instance()->LoadUIFormPathAsync(UI::UIConfig::GameUI, UI::LoadMode::Single);
        return prize;
    }

    nlohmann::json SavedNetData() const
    {
        // The saves are written on the writer thread.
        Engine::BackgroundWriter::WaitForAll();
        std::ifstream in(game.DataFolder() / Account::AccountSystem::NetFileName);
        return nlohmann::json::parse(
            std::string { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() });
    }

    // Set LR_UI_SCREENSHOTS to a folder to keep the pictures.
    void Screenshot(const std::string& name)
    {
        ASSERT_TRUE(renderer.IsReady());
        renderer.Render(game.scene());
        if (const char* folder = std::getenv("LR_UI_SCREENSHOTS"))
            (void)renderer.SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
    }

    GameHarness game;
    Main* main { nullptr };
    Engine::HeadlessRenderer renderer;
};

}

TEST_F(UIGameSceneTest, AWinningRoundClickedOnTheRealScreenPaysAnnouncesAndIsSaved)
{
    int32_t prize = ChooseLevelWinningItsFirstRound();
    game.Frames(1);
    game.Run("expect-text levelNameText " + main->GetLevel()->levelName);
    game.Run("expect-text textMesh X1");
    game.Run("click addButton\nexpect-text textMesh X10");
    game.Run("click spinButton");
    EXPECT_FLOAT_EQ(main->UserData->Gold.Value(), 490);
    EXPECT_FLOAT_EQ(main->UserData->Physical.Value(), 19);
    Screenshot("GameRound-0.0s");
    game.Wait(2.5);
    Screenshot("GameRound-2.5s");
    game.Wait(2.0);
    Screenshot("GameRound-4.5s");
    game.Run("expect-visible winLine\nexpect-hidden m_Messeage");
    game.Wait(1.1);
    Screenshot("GameRound-5.6s");
    float expected = 490 + 10.0f * static_cast<float>(prize);
    EXPECT_FLOAT_EQ(main->UserData->Gold.Value(), expected);
    // The dialog follows the celebration's count.
    game.Run("expect-hidden m_Messeage");
    game.Wait(1.0);
    game.Run("expect-text m_Messeage 获得金币:" + Engine::FormatGeneral(10.0f * static_cast<float>(prize)));
    game.Frames(1);
    auto saved = SavedNetData();
    EXPECT_FLOAT_EQ(saved.value("Gold", 0.0f), expected);
    EXPECT_FLOAT_EQ(saved.value("Physical", 0.0f), 19);

    game.Run("click closeButton\nclick promptButton");
    Screenshot("GamePrompt");
    game.Run("expect-visible m_Messeage");
}
