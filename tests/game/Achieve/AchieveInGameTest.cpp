#include "Account/AccountComponent.h"
#include "Achieve/AchieveComponent.h"
#include "Core/CoreComponent.h"
#include "Main.h"
#include "UI/UIAchieve.h"
#include "UI/UIManager.h"
#include "engine/UI/Text.h"
#include "game/GameHarness.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using GameTests::GameHarness;

// The real scene and package: entering a new game, five rounds, then the
// achievement form opened through the UI manager.
TEST(AchieveInGame, FiveRoundsOfANewGameShowOnTheAchievementScreenAndInTheSavedFile)
{
    GameHarness game;
    game.Frames(30);
    auto ui = Core::CoreComponent::UIManager();
    ASSERT_TRUE(ui);
    auto* accounts = game.scene().FindObjectOfType<Account::AccountComponent>();
    auto* achieve = game.scene().FindObjectOfType<Achieve::AchieveComponent>();
    ASSERT_NE(accounts, nullptr);
    ASSERT_NE(achieve, nullptr);

    accounts->CreateAndSaveGameData();
    ASSERT_TRUE(Main::Instance());
    auto& events = Main::Instance()->gameEvents;
    achieve->EnterGame(accounts->GetAccountData(), events);
    for (int round = 0; round < 5; ++round)
        events.onRoundPlayed.Invoke();
    game.Frames(1);
    EXPECT_TRUE(game.LogContains("广播监听事件：Spin:1"));

    // The save is written on the writer thread.
    accounts->accountSystem.WaitForSaves();
    std::ifstream file(game.DataFolder() / Account::AccountSystem::NetFileName);
    auto stored = nlohmann::json::parse(file)["AchieveDatas"];
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0]["id"], 1);
    EXPECT_EQ(stored[0]["progress"][0]["CurrentValue"], 5) << "the account component's update saved the record";

    auto* form = ui->LoadUIFormPathAsync<UI::UIComponent>("Assets/UI/AchieveUI.prefab", UI::LoadMode::Additive);
    ASSERT_NE(form, nullptr);
    game.Frames(1);
    auto* screen = form->GetComponent<UI::UIAchieve>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_achieveItems.size(), achieve->achieveListenSystem.achieveBeans.size());
    auto* label = screen->uiAchieveMessageTemp->Find("Text")->GetComponent<Engine::Text>();
    EXPECT_EQ(label->GetText(), "玩满 10 局\n奖励：100*金币\n进度：5/10");

    game.Run("click " + form->transform().Find("closeButton")->gameObject().Path());
    EXPECT_FALSE(form->gameObject().ActiveSelf());
}
