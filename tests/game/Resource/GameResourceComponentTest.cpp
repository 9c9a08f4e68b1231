/*
 * Checks that the component's tuning values, set before EnterGame calls Init, reach the system
 * that Init creates, and that a further Init replaces the system while the account record carries
 * the recovery on.
 */
#include "game/Resource/EconomyScene.h"
#include "game/Resource/FieldNames.h"

namespace {

struct GameResourceComponentTest : Tests::EconomyScene { };

}

TEST_F(GameResourceComponentTest, TuningValuesHaveTheirDefaultsAndSceneNames)
{
    EXPECT_EQ(resource->goldToPhysicalMultiplying, 0.05f);
    EXPECT_EQ(resource->physicalToGoldMultiplying, 20.0f);
    EXPECT_EQ(resource->cycleTime, 300);
    EXPECT_EQ(resource->recoverPhysical, 100);
    EXPECT_EQ(resource->maxRecoverPhysical, 5000);
    EXPECT_EQ(resource->enterGameRewardGold, 200);
    EXPECT_EQ(Tests::FieldNames::Of(*resource),
        (std::vector<std::string> { "goldToPhysicalMultiplying", "physicalToGoldMultiplying", "cycleTime",
            "recoverPhysical", "maxRecoverPhysical", "enterGameRewardGold" }));
}

TEST_F(GameResourceComponentTest, InitCreatesASystemWithTheSceneValuesAndALaterInitAFreshOne)
{
    EXPECT_FALSE(resource->GetResourceSystem());
    // No system exists yet, so these 1000 s must add nothing to the result below.
    player.Tick(1000.0);

    resource->cycleTime = 60;
    resource->recoverPhysical = 7;
    EnterGame(NewAccount());
    auto first = resource->GetResourceSystem();
    ASSERT_TRUE(first);
    // 60.5 s pass one cycle of 60 s: 1000 + 7.
    player.Tick(60.5);
    EXPECT_EQ(Stamina(), 1007);

    resource->Init();
    EXPECT_NE(resource->GetResourceSystem(), first);
    // A fresh account would report a whole cycle here.
    EXPECT_EQ(resource->GetResourceSystem()->GetUpdatePhysicalLastTime(), 0) << "picks up the stored instant";
}
