#include "Achieve/AchieveListenDataScriptableObject.h"
#include "Achieve/AchievesScriptableObject.h"
#include "Content/ValidateGameContent.h"
#include "GameTypes.h"
#include "Level/LevelsConfig.h"
#include "UI/Carousel/CarouselDataConfig.h"
#include "engine/Assets/AssetDatabase.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <set>

// The content a player sees, read from the project's own assets folder the way the game reads it.
namespace {

class GameContentTest : public testing::Test {
protected:
    // Runs after database is constructed and before a test loads its first asset, so the game's
    // types are registered by then.
    void SetUp() override { RegisterGameTypes(); }

    Engine::AssetDatabase database { LR_SOURCE_ASSETS };
};

// How many symbols a level holds, what it returns, that its pictures differ and that its description leaves the
// prizes to the items are the validator's rules (ValidateGameContentTest); here they hold for the shipped levels.
TEST_F(GameContentTest, EveryLevelIsPlayableAndDescribedInAFlavourLine)
{
    auto levels = database.Load<Level::LevelsConfig>("Data/Levels.asset");
    ASSERT_GE(levels->levelConfigs.size(), 4u);
    EXPECT_EQ(Content::ValidateGameContent(LR_SOURCE_ASSETS), std::vector<std::string> {});
    for (auto& level : levels->levelConfigs) {
        ASSERT_TRUE(level);
        SCOPED_TRACE(level->AssetPath());
        ASSERT_TRUE(level->itemsData);
        EXPECT_FALSE(level->describe.empty());
        EXPECT_EQ(level->describe.find('\n'), std::string::npos) << level->describe;
        EXPECT_NE(level->levelName, "default");
    }
}

TEST_F(GameContentTest, BannersOpenTheSiteAndTheExchangeScreen)
{
    auto banners = database.Load<UI::Carousel::CarouselDataConfig>("Data/Banners.asset");
    ASSERT_EQ(banners->data.size(), 3u);
    bool opensSite = false;
    bool opensExchange = false;
    for (auto& entry : banners->data) {
        EXPECT_TRUE(entry.img) << entry.name;
        EXPECT_FALSE(entry.name.empty());
        EXPECT_FALSE(entry.describe.empty()) << entry.name;
        // A kind other than Url is taken to open a form. One matching banner of each sort is
        // enough; the third may lead elsewhere.
        if (entry.clickType == UI::Carousel::CarouseClickType::Url)
            opensSite = opensSite || entry.url.starts_with("https://luckyreels.example/");
        else
            opensExchange = opensExchange || entry.ui == "Assets/UI/TransformUI.prefab";
    }
    EXPECT_TRUE(opensSite);
    EXPECT_TRUE(opensExchange);
}

TEST_F(GameContentTest, AchievementsCountTheKeysTheGameBroadcastsAndStartWithoutProgress)
{
    auto keys = database.Load<Achieve::AchieveListenDataScriptableObject>("Data/AchieveKeys.asset");
    std::set<std::string> listed;
    for (auto& listenData : keys->AchieveListenDatas)
        listed.insert(listenData.Key);
    // The rounds, wins and exchanges raise exactly these keys.
    EXPECT_EQ(listed, (std::set<std::string> { "Spin", "Win", "WinGold", "Exchange" }));

    auto achievements = database.Load<Achieve::AchievesScriptableObject>("Data/Achievements.asset");
    ASSERT_GE(achievements->AchieveBeans.size(), 6u);
    std::set<std::string> counted;
    for (auto& bean : achievements->AchieveBeans) {
        SCOPED_TRACE(bean->Name);
        EXPECT_TRUE(bean->Img);
        EXPECT_FALSE(bean->Describe.empty());
        EXPECT_FALSE(bean->Condition.empty());
        EXPECT_FALSE(bean->Rewards.empty());
        // An achievement in the asset is a starting point, so it holds neither counters nor a
        // claimed reward.
        EXPECT_TRUE(bean->Progress.empty());
        EXPECT_FALSE(bean->IsGetReward);
        for (auto& condition : bean->Condition)
            counted.insert(condition.Name);
    }
    // Equality works both ways: a condition on an unlisted key fails, and so does a listed key
    // that no achievement counts.
    EXPECT_EQ(counted, listed) << "every key is worth some achievement";
}

}
