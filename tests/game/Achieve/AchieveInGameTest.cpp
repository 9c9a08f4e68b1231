/*
 * Raises round events in the real scene and checks that achievement progress reaches both the
 * achievement form and the saved JSON file. The account component creates the game data, then
 * EnterGame hands that data and Main's events to the achievement component; the rounds are raised
 * after this so that they are counted. A frame runs before their effects are read, and the file is
 * opened once WaitForSaves has returned. The second test carries on to the claim button and checks
 * that gold, labels, medal marks and file agree.
 */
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
    // The five rounds are raised with no frame between them. This frame lets the components'
    // updates run, which is what saves the record checked below.
    game.Frames(1);
    EXPECT_TRUE(game.LogContains("广播监听事件：Spin:1"));

    // The save is written on the writer thread.
    accounts->accountSystem.WaitForSaves();
    std::ifstream file(game.DataFolder() / Account::AccountSystem::NetFileName);
    // The first stored record has id 1 and asks for ten rounds, so a CurrentValue of 5 here is the
    // same progress that the panel later shows as 5/10.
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

    // Closing through the button turns the form inactive and keeps the object, which is why its
    // pointer can still be read on the next line.
    game.Run("click " + form->transform().Find("closeButton")->gameObject().Path());
    EXPECT_FALSE(form->gameObject().ActiveSelf());
}

// Ten rounds fill the first achievement; its claim button on the real form pays once, and the saved file holds
// the payment and the mark together.
TEST(AchieveInGame, TenRoundsThenAClaimPaysOnceAndIsSavedWithItsMark)
{
    GameHarness game;
    game.Frames(30);
    auto ui = Core::CoreComponent::UIManager();
    auto* accounts = game.scene().FindObjectOfType<Account::AccountComponent>();
    auto* achieve = game.scene().FindObjectOfType<Achieve::AchieveComponent>();
    ASSERT_TRUE(ui && accounts && achieve && Main::Instance());
    accounts->CreateAndSaveGameData();
    // The claim is checked against Main's user data, so that is bound to the same account data the
    // achievements count into.
    Main::Instance()->SetUserData(accounts->GetAccountData());
    auto& events = Main::Instance()->gameEvents;
    achieve->EnterGame(accounts->GetAccountData(), events);
    for (int round = 0; round < 10; ++round)
        events.onRoundPlayed.Invoke();
    game.Frames(1);

    auto* form = ui->LoadUIFormPathAsync<UI::UIComponent>("Assets/UI/AchieveUI.prefab", UI::LoadMode::Additive);
    ASSERT_NE(form, nullptr);
    game.Frames(1);
    auto* screen = form->GetComponent<UI::UIAchieve>();
    ASSERT_TRUE(screen && screen->claimButton);
    // These references are used again after the form is closed and reopened, so the test relies on
    // the second load showing the same objects.
    auto& claim = screen->claimButton->gameObject();
    auto* claimLabel = claim.Find("Text")->GetComponent<Engine::Text>();
    auto* panelLabel = screen->uiAchieveMessageTemp->Find("Text")->GetComponent<Engine::Text>();
    auto& medal = *screen->_achieveItems.at(0)->_target;
    EXPECT_TRUE(claim.ActiveInHierarchy());
    EXPECT_EQ(claimLabel->GetText(), "领取奖励");
    EXPECT_TRUE(medal.Find("DoneMark")->ActiveSelf());
    EXPECT_FALSE(medal.Find("ClaimedMark")->ActiveSelf());

    // The second medal (200 rounds) is not done: no button for it.
    game.Run("click " + screen->_achieveItems.at(1)->_target->Path());
    EXPECT_FALSE(claim.ActiveInHierarchy());
    // Going back to the first medal must bring the button back, as the claim below clicks it.
    game.Run("click " + medal.Path());
    ASSERT_TRUE(claim.ActiveInHierarchy());

    game.Run("click " + claim.Path());
    game.Frames(1);
    // The reward is 100 gold, so 1100 means a new account's 1000 plus one payment.
    EXPECT_EQ(Main::Instance()->UserData->Gold.Value(), 1100);
    EXPECT_EQ(claimLabel->GetText(), "已领取");
    EXPECT_EQ(panelLabel->GetText(), "玩满 10 局\n奖励：100*金币\n进度：10/10") << "the panel's text stays as written";
    EXPECT_TRUE(medal.Find("ClaimedMark")->ActiveSelf());
    EXPECT_FALSE(medal.Find("DoneMark")->ActiveSelf());
    // The claim tells what it paid; the dialog covers the screen until it is closed.
    game.Run("expect-visible MessageUI\nexpect-text m_Messeage 获得金币:100\nclick /UI/MessageUI/Panel/closeButton\n"
             "expect-hidden MessageUI");
    {
        accounts->accountSystem.WaitForSaves();
        std::ifstream file(game.DataFolder() / Account::AccountSystem::NetFileName);
        // Gold and mark come from one parse of one file, so a save holding the payment without the
        // mark would fail here.
        auto stored = nlohmann::json::parse(file);
        EXPECT_EQ(stored["Gold"], 1100.0);
        EXPECT_EQ(stored["AchieveDatas"][0]["id"], 1);
        EXPECT_EQ(stored["AchieveDatas"][0]["isGetReward"], true);
    }

    // If either of these clicks paid again, the balance would read 1200 or 1300.
    game.Run("click " + claim.Path());
    game.Run("click " + claim.Path());
    EXPECT_EQ(Main::Instance()->UserData->Gold.Value(), 1100) << "a second and a double tap pay nothing";

    // Choosing another medal and returning makes the panel work out the button's state for the
    // first medal again, instead of showing what the claim left behind.
    game.Run("click " + screen->_achieveItems.at(2)->_target->Path());
    game.Run("click " + medal.Path());
    EXPECT_FALSE(claim.ActiveInHierarchy()) << "an achievement already collected shows no button";
    form->Close();
    game.Frames(1);
    ui->LoadUIFormPathAsync<UI::UIComponent>("Assets/UI/AchieveUI.prefab", UI::LoadMode::Additive);
    game.Frames(1);
    EXPECT_FALSE(claim.ActiveInHierarchy()) << "nor after the screen was opened again";
    EXPECT_TRUE(medal.Find("ClaimedMark")->ActiveSelf());
    EXPECT_EQ(Main::Instance()->UserData->Gold.Value(), 1100);
}
