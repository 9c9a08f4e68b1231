/*
 * Checks the content validator by writing small asset folders and reading the problems it reports.
 * SoundContent supplies a set of files that passes; Validate lays a case's changes over it, writes
 * the result with its pictures and runs the validator on the folder. The table test expects a
 * fixed number of problems per case and compares the start of the first one. The remaining tests
 * cover the unchanged set, files that cannot be read, and the shipped assets.
 */
#include "Content/ValidateGameContent.h"

#include "GameTypes.h"
#include "engine/Serialization/SerializationFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using SerializationTest::TempFolder;

// A small content folder that passes every check; each case breaks one file.
std::map<std::string, std::string> SoundContent()
{
    // The files depend on each other: the level names the item set, and both conditions name keys
    // listed in Keys.asset. The prizes add up to 60, and 60 / 4³ = 93.75 %, inside the allowed 90
    // % to 98 %. Changing one file can therefore raise a problem in another.
    return {
        { "Data/Items/fruit.asset", R"({ "type": "Game.ItemsData", "Items": [
            { "ID": 1, "Img": "asset:Sprites/cherry.png", "Gold": 8 },
            { "ID": 2, "Img": "asset:Sprites/lemon.png", "Gold": 12 },
            { "ID": 3, "Img": "asset:Sprites/grapes.png", "Gold": 16 },
            { "ID": 4, "Img": "asset:Sprites/melon.png", "Gold": 24 } ] })" },
        { "Data/Levels/fruit.asset", R"({ "type": "Level.LevelConfig", "levelName": "水果",
            "img": "asset:Sprites/fruit.png", "itemsData": "asset:Data/Items/fruit.asset", "magnification": 1 })" },
        { "Data/Keys.asset", R"({ "type": "Achieve.AchieveListenDataScriptableObject", "AchieveListenDatas": [
            { "Key": "Spin", "Describe": "玩了一局" }, { "Key": "Win", "Describe": "赢了一局" } ] })" },
        { "Data/Achievements.asset", R"({ "type": "Achieve.AchievesScriptableObject", "AchieveBeans": [
            { "Name": "初试", "ID": 1, "Condition": [ { "Name": "Spin", "Value": 10 } ] },
            { "Name": "开门红", "ID": 2, "Condition": [ { "Name": "Win", "Value": 1 } ] } ] })" },
        { "Data/Banners.asset", R"({ "type": "UI.Carousel.CarouselDataConfig", "data": [
            { "name": "官网", "clickType": "Url", "url": "https://luckyreels.example/" },
            { "name": "兑换", "clickType": "UI", "ui": "Assets/UI/TransformUI.prefab" } ] })" },
    };
}

// Four symbols on the four pictures of the sound content, with the given prizes.
std::string FourSymbols(int first, int second, int third, int fourth)
{
    // The return is the sum of the prizes over 4³ = 64. So 8, 12, 16, 21 give 57/64 = 89.1 %, just
    // below the band, and 8, 12, 16, 27 give 63/64 = 98.4 %, just above it. IDs and pictures stay
    // distinct so that no other rule is broken.
    return R"({ "type": "Game.ItemsData", "Items": [
        { "ID": 1, "Img": "asset:Sprites/cherry.png", "Gold": )"
        + std::to_string(first) + R"( }, { "ID": 2, "Img": "asset:Sprites/lemon.png", "Gold": )"
        + std::to_string(second) + R"( }, { "ID": 3, "Img": "asset:Sprites/grapes.png", "Gold": )"
        + std::to_string(third) + R"( }, { "ID": 4, "Img": "asset:Sprites/melon.png", "Gold": )"
        + std::to_string(fourth) + " } ] }";
}

// Eight symbols whose prizes return 93.75 % of the bet, so only their number is at fault.
std::string EightSymbols()
{
    // Eight prizes of 60 make 480, and 480 / 8³ is the 93.75 %. Each symbol has its own picture,
    // p0 to p7, because a shared one would be reported as a second problem.
    std::string items;
    for (int i = 0; i < 8; ++i)
        items += std::string(i ? ", " : "") + "{ \"ID\": " + std::to_string(i + 1) + ", \"Img\": \"asset:Sprites/p"
            + std::to_string(i) + ".png\", \"Gold\": 60 }";
    return R"({ "type": "Game.ItemsData", "Items": [ )" + items + " ] }";
}

// gtest makes a new fixture, and with it a new folder, for each test. The cases inside one test
// share that folder.
class ValidateGameContentTest : public testing::Test {
protected:
    void SetUp() override { RegisterGameTypes(); }

    // Takes changes as path and text: a known path replaces that file, a new path adds one, and an
    // empty text leaves the file unwritten. Nothing is deleted here, so a caller that validates
    // more than once has to clear the Data folder in between.
    std::vector<std::string> Validate(const std::map<std::string, std::string>& changes)
    {
        auto files = SoundContent();
        for (auto& [path, text] : changes)
            files[path] = text;
        for (auto& [path, text] : files) {
            // An empty text leaves the file out.
            if (!text.empty())
                folder.Write(path, text);
        }
        // The pictures of the sound content and of EightSymbols are written for every case, so a
        // missing image file cannot add a problem of its own.
        for (auto* picture :
            { "cherry", "lemon", "grapes", "melon", "fruit", "p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7" })
            folder.WritePng(std::string("Sprites/") + picture + ".png", 256, 256);
        return Content::ValidateGameContent(folder.Path());
    }

    TempFolder folder;
};

TEST_F(ValidateGameContentTest, SoundContentHasNoProblems)
{
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the problems found.
    EXPECT_EQ(Validate({}), std::vector<std::string> {});
}

TEST_F(ValidateGameContentTest, EachBrokenFileIsReportedByName)
{
    // The expected text is a prefix, so a case may leave out the end of a message. The count is 1
    // unless a case sets it, which also shows that one fault is not reported twice.
    struct Case {
        const char* what;
        std::map<std::string, std::string> changes;
        std::string expected;
        size_t count { 1 };
    };
    // Each case breaks one rule and keeps the others. The three-symbol set, for example, has
    // prizes of 8, 8 and 9, and 25/27 = 92.6 % is an allowed return, so its size is the one thing
    // reported. Problems name the file to be changed: a missing symbol picture is reported on the
    // item file, a wrong number of symbols on the level. Without Keys.asset both conditions of the
    // sound content fail, hence the count of 2 there.
    const Case cases[] = {
        { "a level with an empty item set",
            { { "Data/Items/fruit.asset", R"({ "type": "Game.ItemsData", "Items": [] })" } },
            "Data/Levels/fruit.asset: level \"水果\" has an empty item set, Data/Items/fruit.asset" },
        { "a level without an item set",
            { { "Data/Levels/fruit.asset",
                R"({ "type": "Level.LevelConfig", "levelName": "水果", "img": "asset:Sprites/fruit.png" })" } },
            "Data/Levels/fruit.asset: level \"水果\" has no item set (itemsData)" },
        { "a level without a picture", { { "Data/Levels/fruit.asset", R"({ "type": "Level.LevelConfig",
                  "levelName": "水果", "itemsData": "asset:Data/Items/fruit.asset" })" } },
            "Data/Levels/fruit.asset: level \"水果\" has no picture (img)" },
        { "a symbol without a picture", { { "Data/Items/fruit.asset", R"({ "type": "Game.ItemsData", "Items": [
                  { "ID": 1, "Img": "asset:Sprites/cherry.png", "Gold": 8 }, { "ID": 2, "Gold": 12 },
                  { "ID": 3, "Img": "asset:Sprites/grapes.png", "Gold": 16 },
                  { "ID": 4, "Img": "asset:Sprites/melon.png", "Gold": 24 } ] })" } },
            "Data/Items/fruit.asset: symbol Items[1] (ID 2) has no picture (Img)" },
        { "a level of three symbols (a match every ninth round)",
            { { "Data/Items/fruit.asset", R"({ "type": "Game.ItemsData", "Items": [
                  { "ID": 1, "Img": "asset:Sprites/cherry.png", "Gold": 8 },
                  { "ID": 2, "Img": "asset:Sprites/lemon.png", "Gold": 8 },
                  { "ID": 3, "Img": "asset:Sprites/grapes.png", "Gold": 9 } ] })" } },
            "Data/Levels/fruit.asset: level \"水果\" has 3 symbols in Data/Items/fruit.asset (Items)" },
        { "a level of eight symbols", { { "Data/Items/fruit.asset", EightSymbols() } },
            "Data/Levels/fruit.asset: level \"水果\" has 8 symbols in Data/Items/fruit.asset (Items)" },
        { "a level that returns 89.1 % of the bet", { { "Data/Items/fruit.asset", FourSymbols(8, 12, 16, 21) } },
            "Data/Levels/fruit.asset: level \"水果\" returns 89.1% of the bet, by the Gold of Data/Items/fruit.asset "
            "(Items); a level returns 90% to 98%" },
        { "a level that returns 98.4 % of the bet", { { "Data/Items/fruit.asset", FourSymbols(8, 12, 16, 27) } },
            "Data/Levels/fruit.asset: level \"水果\" returns 98.4% of the bet" },
        { "two symbols of a level with one picture",
            { { "Data/Items/fruit.asset", R"({ "type": "Game.ItemsData", "Items": [
                  { "ID": 1, "Img": "asset:Sprites/cherry.png", "Gold": 8 },
                  { "ID": 2, "Img": "asset:Sprites/lemon.png", "Gold": 12 },
                  { "ID": 3, "Img": "asset:Sprites/grapes.png", "Gold": 16 },
                  { "ID": 4, "Img": "asset:Sprites/lemon.png", "Gold": 24 } ] })" } },
            "Data/Items/fruit.asset: symbols Items[1] and Items[3] share the picture Sprites/lemon.png (Img)" },
        { "a level that states its paytable in words",
            { { "Data/Levels/fruit.asset", R"({ "type": "Level.LevelConfig", "levelName": "水果",
                  "describe": "鲜果满园\n三个樱桃 ×8", "img": "asset:Sprites/fruit.png",
                  "itemsData": "asset:Data/Items/fruit.asset" })" } },
            "Data/Levels/fruit.asset: level \"水果\" states prizes or its return in its description (describe)" },
        { "a level that states its return in words",
            { { "Data/Levels/fruit.asset", R"({ "type": "Level.LevelConfig", "levelName": "水果",
                  "describe": "鲜果满园 · 返奖率 93.8%", "img": "asset:Sprites/fruit.png",
                  "itemsData": "asset:Data/Items/fruit.asset" })" } },
            "Data/Levels/fruit.asset: level \"水果\" states prizes or its return in its description (describe)" },
        { "a condition on a key no asset lists (keys are case-sensitive)",
            { { "Data/Achievements.asset", R"({ "type": "Achieve.AchievesScriptableObject", "AchieveBeans": [
                  { "Name": "初试", "ID": 1, "Condition": [ { "Name": "spin", "Value": 10 } ] } ] })" } },
            "Data/Achievements.asset: achievement AchieveBeans[0] \"初试\": condition \"spin\" names no event key; "
            "it is not listed in Data/Keys.asset" },
        { "conditions without any event-key asset", { { "Data/Keys.asset", "" } },
            "Data/Achievements.asset: achievement AchieveBeans[0] \"初试\": condition \"Spin\" names no event key; "
            "no event-key asset (Achieve.AchieveListenDataScriptableObject) lists it",
            2 },
        { "an event key listed twice",
            { { "Data/Keys.asset", R"({ "type": "Achieve.AchieveListenDataScriptableObject", "AchieveListenDatas": [
                  { "Key": "Spin" }, { "Key": "Win" }, { "Key": "Spin" } ] })" } },
            "Data/Keys.asset: event key \"Spin\" is listed twice" },
        { "two achievements with one ID",
            { { "Data/Achievements.asset", R"({ "type": "Achieve.AchievesScriptableObject", "AchieveBeans": [
                  { "Name": "初试", "ID": 1 }, { "Name": "开门红", "ID": 1 } ] })" } },
            "Data/Achievements.asset: achievement AchieveBeans[1] \"开门红\": has ID 1, like \"初试\"" },
        { "a Url banner whose address is not http or https",
            { { "Data/Banners.asset", R"({ "type": "UI.Carousel.CarouselDataConfig", "data": [
                  { "name": "官网", "clickType": "Url", "url": "file:///etc/passwd" } ] })" } },
            "Data/Banners.asset: banner data[0] \"官网\": an entry of kind Url needs an http or https address" },
        { "a UI banner without a form",
            { { "Data/Banners.asset", R"({ "type": "UI.Carousel.CarouselDataConfig", "data": [
                  { "name": "兑换", "clickType": "UI" } ] })" } },
            "Data/Banners.asset: banner data[0] \"兑换\": an entry of kind UI needs the path of a form" },
        { "a UI banner naming a form that needs its own opener's set-up",
            { { "Data/Banners.asset", R"({ "type": "UI.Carousel.CarouselDataConfig", "data": [
                  { "name": "消息", "clickType": "UI", "ui": "Assets/UI/MessageUI.prefab" } ] })" } },
            "Data/Banners.asset: banner data[0] \"消息\": \"Assets/UI/MessageUI.prefab\" is not a form a banner can "
            "open whole" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto problems = Validate(c.changes);
        // This has to be an ASSERT, because the next line reads problems[0]. The message tests for
        // an empty list for the same reason.
        ASSERT_EQ(problems.size(), c.count) << (problems.empty() ? "" : problems[0]);
        EXPECT_TRUE(problems[0].starts_with(c.expected)) << problems[0];
        // Without this, files of one case would remain for the next. The case that leaves out
        // Keys.asset would then still find the one written before it.
        std::filesystem::remove_all(folder.Path() / "Data");
    }
}

TEST_F(ValidateGameContentTest, FilesTheEngineCannotReadAreLeftToTheEngine)
{
    // The first file has a misspelt field name and the second is not JSON; the second path is not
    // in the sound content, so it is added to it. The validator reports neither, and it does not
    // complain that the unreadable level lacks an item set or a picture.
    auto problems = Validate({ { "Data/Levels/fruit.asset", R"({ "type": "Level.LevelConfig", "levelNam": "x" })" },
        { "Data/Items/broken.asset", "{ not json" } });
    EXPECT_EQ(problems, std::vector<std::string> {});
}

TEST_F(ValidateGameContentTest, TheGamesOwnContentPasses)
{
    // Runs the same rules over the shipped assets, so a change to a prize, key or banner that
    // breaks one fails here with the validator's message.
    EXPECT_EQ(Content::ValidateGameContent(LR_SOURCE_ASSETS), std::vector<std::string> {});
}

}
