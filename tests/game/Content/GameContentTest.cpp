/*
 * Holds the project's assets to what their texts tell the player. The tests load the level, banner
 * and achievement assets by type and compare them with each other: prizes with the description,
 * banners with the places they should lead to, and achievement conditions with the listed event
 * keys. A change to one of these can therefore need a matching change in another.
 */
#include "Achieve/AchieveListenDataScriptableObject.h"
#include "Achieve/AchievesScriptableObject.h"
#include "Content/ValidateGameContent.h"
#include "GameTypes.h"
#include "Level/LevelsConfig.h"
#include "UI/Carousel/CarouselDataConfig.h"
#include "engine/Assets/AssetDatabase.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <regex>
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

struct PaytableLine {
    std::string symbol;
    int gold;
};

// "三个樱桃 ×8" entries, in the order the description lists them.
std::vector<PaytableLine> Paytable(const std::string& describe)
{
    // The name is the run of non-space bytes up to " ×" and the digits: "三个樱桃 ×8" gives 樱桃 and 8.
    // Text in another form is skipped without an error, and the size check in the test then shows
    // the gap.
    static const std::regex entry(R"(三个(\S+?) ×(\d+))");
    std::vector<PaytableLine> lines;
    for (auto it = std::sregex_iterator(describe.begin(), describe.end(), entry); it != std::sregex_iterator(); ++it)
        lines.push_back({ (*it)[1].str(), std::stoi((*it)[2].str()) });
    return lines;
}

// How many symbols a level holds, what it returns and that its pictures differ are the validator's rules
// (ValidateGameContentTest); here the description tells the player the same numbers.
TEST_F(GameContentTest, EveryLevelStatesItsReturnAndItsPaytable)
{
    auto levels = database.Load<Level::LevelsConfig>("Data/Levels.asset");
    ASSERT_GE(levels->levelConfigs.size(), 4u);
    EXPECT_EQ(Content::ValidateGameContent(LR_SOURCE_ASSETS), std::vector<std::string> {});
    for (auto& level : levels->levelConfigs) {
        ASSERT_TRUE(level);
        SCOPED_TRACE(level->AssetPath());
        ASSERT_TRUE(level->itemsData);
        auto& items = level->itemsData->Items;
        double returnPerBet = Content::ReturnPerBet(items);
        // The text has to carry the figure rounded to one decimal: five prizes adding up to 118
        // over 125 outcomes give 0.944 and so "返奖率 94.4%".
        EXPECT_NE(level->describe.find(fmt::format("返奖率 {:.1f}%", returnPerBet * 100)), std::string::npos)
            << level->describe;

        auto paytable = Paytable(level->describe);
        // Stops on a mismatch, because the loop reads both lists by the same index. Entry i of the
        // description has to state the prize of symbol i, so reordering the items means reordering
        // the text.
        ASSERT_EQ(paytable.size(), items.size()) << level->describe;
        std::set<std::string> names;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(paytable[i].gold, items[i].Gold) << "symbol " << i << " (" << paytable[i].symbol << ")";
            names.insert(paytable[i].symbol);
        }
        // The set drops repeats, so it comes out smaller than the list when a name is used twice.
        EXPECT_EQ(names.size(), items.size()) << "two symbols share a name";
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
