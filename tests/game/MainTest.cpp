/*
 * Checks how Main behaves as a singleton and as the holder of the player's values, the current
 * level and the play time. Each test adds Main components to a bare scene and reads the effects
 * back from Main::Instance, from the bound account record or from the scene tree. Frames advance
 * just where a test ticks the player, so anything checked before a tick must already have happened
 * inside the call itself. Time is static state, which is why the fixture resets it before the
 * scene is used.
 */
#include "Main.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "game/Resource/FieldNames.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct MainTest : testing::Test {
    MainTest() { Engine::Time::Reset(); }

    // An active Main claims the singleton, or destroys its own object, before this returns. Under
    // an inactive parent it does neither, which is how a test gets two Mains side by side.
    Main* AddMain(const char* name, Engine::GameObject* parent = nullptr)
    {
        return scene.CreateGameObject(name, parent).AddComponent<Main>();
    }

    // The items table is a fresh object, so a test can tell by its pointer that SetLevel took it
    // over.
    static std::shared_ptr<Level::LevelConfig> Level(float magnification)
    {
        auto level = std::make_shared<Level::LevelConfig>();
        level->itemsData = std::make_shared<Game::ItemsData>();
        level->magnification = magnification;
        return level;
    }

    Engine::Scene scene;
    Engine::Player player { scene };
};

}

TEST_F(MainTest, TheFirstMainIsTheSingletonAndASecondDestroysItsOwnObject)
{
    EXPECT_FALSE(Main::Instance()) << "Instance never creates one";
    Main* first = AddMain("Main");
    EXPECT_EQ(Main::Instance().Get(), first);

    // Held in a Ref because the object is destroyed while it is being added: the Ref turns false,
    // where a raw pointer would still look set.
    Engine::Ref<Main> second = AddMain("SecondMain");
    EXPECT_FALSE(second);
    EXPECT_EQ(scene.Find("/SecondMain"), nullptr);
    EXPECT_EQ(Main::Instance().Get(), first);
    // A whole frame passes so that the duplicate's removal is finished; it must not clear the
    // singleton held by the first.
    player.Tick();
    EXPECT_EQ(Main::Instance().Get(), first);
}

TEST_F(MainTest, EachMainStartsWithItsOwnUnboundPlayerData)
{
    Main* main = AddMain("Main");
    ASSERT_TRUE(main->UserData);
    EXPECT_EQ(main->UserData->Gold.Value(), 1000);
    EXPECT_EQ(main->UserData->Physical.Value(), 1000);
    EXPECT_EQ(main->magnification, 1);
    EXPECT_FALSE(main->GetLevel());

    auto& hidden = scene.CreateGameObject("Hidden");
    hidden.SetActive(false);
    Main* waiting = AddMain("Main", &hidden);
    EXPECT_NE(waiting->UserData, main->UserData);
}

TEST_F(MainTest, SetUserDataBindsNewValuesAndLeavesTheOldOnesBehind)
{
    Main* main = AddMain("Main");
    // Kept alive past the swap, so that a later write to it can be shown to reach no record.
    auto old = main->UserData;
    auto bean = std::make_shared<Account::AccountBean>();
    bean->NetData = std::make_shared<Account::NetAccountData>();
    bean->NetData->Gold = 250;
    bean->NetData->Physical = 40;

    main->SetUserData(bean);
    EXPECT_EQ(main->UserData->Gold.Value(), 250);
    EXPECT_EQ(main->UserData->Physical.Value(), 40);
    old->Gold.SetValue(7);
    EXPECT_EQ(bean->NetData->Gold, 250);
    // Neither binding the record nor the stray write of 7 may mark it as changed.
    EXPECT_FALSE(bean->isDirty);
    main->UserData->Gold.SetValue(245);
    EXPECT_EQ(bean->NetData->Gold, 245);
}

TEST_F(MainTest, SetUserDataAnnouncesTheNewValuesOnceTheyAreInPlaceWhileTheOldOnesStillLive)
{
    Main* main = AddMain("Main");
    // Weak, so that the test itself does not keep the old values alive and the last check can see
    // them go.
    std::weak_ptr<Game::UserData> old = main->UserData;
    int announced = 0;
    auto replaced = main->onUserDataReplaced.Subscribe([&] {
        ++announced;
        EXPECT_EQ(main->UserData->Gold.Value(), 250);
        EXPECT_FALSE(old.expired()) << "a listener may still be leaving the old values";
    });
    auto bean = std::make_shared<Account::AccountBean>();
    bean->NetData = std::make_shared<Account::NetAccountData>();
    bean->NetData->Gold = 250;
    main->SetUserData(bean);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(old.expired());
}

TEST_F(MainTest, SetLevelWritesToTheSingletonWhicheverMainItIsCalledOn)
{
    Main* main = AddMain("Main");
    auto& hidden = scene.CreateGameObject("Hidden");
    hidden.SetActive(false);
    Main* other = AddMain("Main", &hidden);

    auto level = Level(10);
    // Called on the inactive Main, yet the 10 lands in the singleton; the callee keeps its default
    // of 1.
    other->SetLevel(level);
    EXPECT_EQ(main->magnification, 10);
    EXPECT_EQ(main->itemData, level->itemsData);
    EXPECT_EQ(main->GetLevel(), level);
    EXPECT_EQ(other->magnification, 1);
    EXPECT_FALSE(other->GetLevel());

    main->SetLevel(nullptr);
    EXPECT_EQ(main->GetLevel(), level) << "no level is no change";
}

TEST_F(MainTest, OnceTheSingletonIsDestroyedTheNextMainTakesItsPlace)
{
    Main* first = AddMain("Main");
    Engine::Destroy(&first->gameObject());
    // No tick comes in between: Instance must be empty as soon as Destroy returns.
    EXPECT_FALSE(Main::Instance());
    Main* next = AddMain("NextMain");
    EXPECT_EQ(Main::Instance().Get(), next);
}

TEST_F(MainTest, TheSceneSetsTheDataAssetsAndTheDefaultBetByName)
{
    Main* main = AddMain("Main");
    EXPECT_EQ(Tests::FieldNames::Of(*main),
        (std::vector<std::string> { "itemData", "levelsConfig", "carouselDataConfig", "magnification" }));
}

TEST_F(MainTest, PlayTimeFollowsTheGameClockIntoTheRecordWithoutASaveUntilTheEnd)
{
    Main* main = AddMain("Main");
    auto record = std::make_shared<Account::AccountBean>();
    record->NetData = std::make_shared<Account::NetAccountData>();
    main->SetUserData(record);
    record->isDirty = false;
    // 120 steps of 0.25 make exactly 30 seconds, and 0.25 has no rounding error in binary, so the
    // sum can be compared closely.
    for (int i = 0; i < 120; ++i)
        player.Tick(0.25);
    EXPECT_DOUBLE_EQ(record->StatisticsData->PlaySeconds, 30);
    EXPECT_DOUBLE_EQ(main->UserData->Session().PlaySeconds, 30);
    EXPECT_FALSE(record->isDirty) << "time alone changes every frame: it rides with the next save";

    // A frame after the machine slept counts no more than the longest step the game simulates.
    player.Tick(3600);
    // The 3600-second step may add less than one second to the 30 already counted.
    EXPECT_LT(record->StatisticsData->PlaySeconds, 31);

    Engine::Destroy(&main->gameObject());
    player.Tick();
    EXPECT_TRUE(record->isDirty) << "the exit's save carries the time since the last one";
}
