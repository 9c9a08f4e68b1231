#include "Account/AccountComponent.h"
#include "Core/CoreComponent.h"
#include "Resource/GameResourceComponent.h"
#include "engine/LocalTime.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/Time.h"
#include "engine/UI/Text.h"
#include "game/UI/MenuFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// The game's own menu form over an entered account: the registry, the
// account and resource components and Main, on a clock that starts at noon
// in Berlin (10:00 UTC).
class DailyRewardTest : public MenuTests::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        if (HasFatalFailure())
            return;
        Engine::Time::SetWallClockStart(Tests::UtcInstant(2024, 6, 15, 10, 0, 0));
        // The account component saves the record each frame it is dirty, into the session's folder.
        account = scene.CreateGameObject("AccountComponent").AddComponent<Account::AccountComponent>();
        resource = scene.CreateGameObject("GameResourceComponent").AddComponent<Resource::GameResourceComponent>();
        scene.CreateGameObject("Core").AddComponent<Core::CoreComponent>();
        record = std::make_shared<Account::AccountBean>();
        record->LocalData = std::make_shared<Account::LocalAccountData>();
        record->NetData = std::make_shared<Account::NetAccountData>();
        account->accountSystem.AdoptAccountData(record);
        main->SetUserData(record);
    }

    Engine::GameObject& Button() const { return Menu().dailyRewardButton->gameObject(); }
    std::string Label() const { return Button().Find("Text")->GetComponent<Engine::Text>()->GetText(); }
    bool DueMarkShown() const { return Button().Find("DueMark")->ActiveSelf(); }
    float Gold() const { return main->UserData->Gold.Value(); }

    std::string SavedFile(const char* name) const
    {
        Engine::BackgroundWriter::WaitForAll();
        std::ifstream file(session.DataFolder() / name);
        return { std::istreambuf_iterator<char>(file), {} };
    }

    Tests::ScopedTimeZone timeZone { "Europe/Berlin" };
    Account::AccountComponent* account { nullptr };
    Resource::GameResourceComponent* resource { nullptr };
    std::shared_ptr<Account::AccountBean> record;
};

}

TEST_F(DailyRewardTest, TheMenuOffersTheRewardOncePerLocalDayAndFollowsMidnightWhileOpen)
{
    // The game procedure opens the menu first and starts the resource system after it.
    OpenMenu();
    EXPECT_TRUE(Button().ActiveInHierarchy());
    EXPECT_EQ(Label(), "每日奖励");
    EXPECT_FALSE(DueMarkShown());
    Click(Button());
    EXPECT_EQ(Gold(), 1000) << "nothing to pay before the resource system exists";

    resource->Init();
    Frames(1);
    EXPECT_TRUE(DueMarkShown());
    EXPECT_EQ(Label(), "每日奖励");

    Click(Button());
    EXPECT_EQ(Gold(), 1200);
    EXPECT_EQ(record->NetData->Gold, 1200);
    EXPECT_NE(record->LocalData->GetEnterGameRewardTime, 0);
    // Saved in the frame of the tap, the gold with the day.
    EXPECT_NE(SavedFile("NetAccountData.json").find("\"Gold\":1200.0"), std::string::npos);
    EXPECT_NE(SavedFile("LocalAccountData.json")
                  .find("\"GetEnterGameRewardTime\":" + std::to_string(record->LocalData->GetEnterGameRewardTime)),
        std::string::npos);
    EXPECT_EQ(StackNames().back(), "MessageUI");
    EXPECT_EQ(manager->Stack().back()->gameObject().Find("Panel/m_Messeage")->GetComponent<Engine::Text>()->GetText(),
        "获得金币:200");
    EXPECT_EQ(Label(), "今日已领取");
    EXPECT_FALSE(DueMarkShown());

    manager->Stack().back()->Close();
    Frames(1);
    Click(Button());
    Click(Button());
    EXPECT_EQ(Gold(), 1200) << "a tap when nothing is due does nothing";
    EXPECT_EQ(StackNames().back(), "Main");

    // 23:59 and then midnight in Berlin, with the menu open all the while.
    Engine::Time::SetWallClockStart(Tests::UtcInstant(2024, 6, 15, 21, 59, 0));
    Frames(1);
    EXPECT_EQ(Label(), "今日已领取");
    Engine::Time::SetWallClockStart(Tests::UtcInstant(2024, 6, 15, 22, 0, 0));
    Frames(1);
    EXPECT_TRUE(DueMarkShown());
    EXPECT_EQ(Label(), "每日奖励");
    Click(Button());
    EXPECT_EQ(Gold(), 1400);
}

TEST_F(DailyRewardTest, TheRewardsGoldIsTheResourceComponentsSceneValue)
{
    resource->enterGameRewardGold = 35;
    OpenMenu();
    resource->Init();
    Frames(1);
    Click(Button());
    EXPECT_EQ(Gold(), 1035);
    EXPECT_EQ(LinesContaining("the first-entry reward of the day paid 35 gold"), 1);
}
