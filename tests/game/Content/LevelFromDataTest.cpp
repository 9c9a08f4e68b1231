/*
 * Adds a fifth level to a temporary copy of the project's assets, as data files alone, and follows
 * it through validation, packaging, the art plan and play. The fixture owns the copy and points
 * the engine's asset folders at it, which has to happen before the harness starts the game. The
 * first test then finds the level in the menu, opens it and looks at its reel. The second damages
 * the art block of one file at a time and compares the whole error message from
 * ContentArt::ReadLevels.
 */
#include "Content/ValidateGameContent.h"
#include "ContentArt.h"
#include "Core/Procedure/ProcedureComponent.h"
#include "Main.h"
#include "Procedure/LoginProcedure.h"
#include "UI/TarqUI/ScrollView.h"
#include "UI/UIConfig.h"
#include "UI/UILevel.h"
#include "UI/UIMain.h"
#include "UI/UIManager.h"
#include "engine/Assets/AssetLocations.h"
#include "engine/Assets/PackageBuilder.h"
#include "engine/Serialization/SerializationFixture.h"
#include "engine/UI/Text.h"
#include "game/GameHarness.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A copy of the project's assets that a designer extends with a level: data
// files only, reusing pictures already drawn.
class LevelFromDataTest : public testing::Test {
protected:
    // The tests write into the copy, so the project's own assets stay as they are. Types are
    // registered here because the validators and ReadLevels run before any GameHarness exists.
    void SetUp() override
    {
        fs::copy(LR_SOURCE_ASSETS, assets, fs::copy_options::recursive);
        Engine::RegisterEngineTypes();
        RegisterGameTypes();
    }
    // The folders and the main database are static state shared by the whole test program. They
    // are cleared so that a later test does not look for assets in this fixture's temporary
    // folder.
    void TearDown() override
    {
        Engine::AssetLocations::SetAssetsFolder({});
        Engine::AssetLocations::SetPackagesFolder({});
        Engine::AssetDatabase::ResetMain();
    }

    // Writes the two new assets and appends the level to Levels.asset. In both new files "art" is
    // the last key, and the refusal test depends on that when it cuts the text from there to the
    // end. A second call without restoring Levels.asset would list the level twice.
    void AddNightSkyLevel() const
    {
        folder.Write("assets/Data/Items/night_sky.asset", R"({
  "type": "Game.ItemsData",
  "Items": [
    { "ID": 501, "Img": "asset:DefaultPackage/Assets/Sprites/moon.png", "Gold": 10 },
    { "ID": 502, "Img": "asset:DefaultPackage/Assets/Sprites/star.png", "Gold": 15 },
    { "ID": 503, "Img": "asset:DefaultPackage/Assets/Sprites/ufo.png", "Gold": 20 },
    { "ID": 504, "Img": "asset:DefaultPackage/Assets/Sprites/bell.png", "Gold": 28 },
    { "ID": 505, "Img": "asset:DefaultPackage/Assets/Sprites/crown.png", "Gold": 45 }
  ],
  "art": { "colors": ["#26215C", "#0B0A24", "#F5D76E"], "glyphs": ["🌙", "⭐", "🛸", "🔔", "👑"] }
})");
        folder.Write("assets/Data/Levels/night_sky.asset", R"({
  "type": "Level.LevelConfig",
  "levelName": "夜空寻梦",
  "describe": "数星星，等好运",
  "img": "asset:DefaultPackage/Assets/Sprites/Levels/star_voyage.png",
  "itemsData": "asset:Data/Items/night_sky.asset",
  "magnification": 3,
  "art": { "colors": ["#141E30", "#243B55", "#F5D76E"], "featured": [4, 0, 2] }
})");
        // Listed last, as a designer appends it.
        std::ifstream file(assets / "Data/Levels.asset");
        std::stringstream text;
        text << file.rdbuf();
        auto levels = text.str();
        // The entry goes in after the last quote before the final bracket, so ["a"] becomes ["a",
        // "asset:Data/Levels/night_sky.asset"]. This needs a list that already has an entry,
        // because the inserted text begins with a comma.
        auto end = levels.rfind(']');
        ASSERT_NE(end, std::string::npos);
        auto last = levels.rfind('"', end);
        levels.insert(last + 1, ",\n    \"asset:Data/Levels/night_sky.asset\"");
        folder.Write("assets/Data/Levels.asset", levels);
    }

    // True while the procedure state machine is in LoginProcedure. A missing component, a machine
    // of another type or one without a current state gives false, so it can be asked from the
    // first frame on.
    bool IsPastTheAssetSetUp(GameTests::GameHarness& game) const
    {
        auto* host = game.scene().FindObjectOfType<Core::Procedure::ProcedureComponent>();
        auto* fsm
            = host ? dynamic_cast<const Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>*>(host->GetFsm()) : nullptr;
        return fsm && fsm->CurrentState()
            && fsm->CurrentState()->GetStateType() == Core::Fsm::StateType::Of<Procedure::LoginProcedure>();
    }

    // The two paths below are built from this folder, and members are initialised in order of
    // declaration, so it has to stay first.
    SerializationTest::TempFolder folder;
    fs::path assets = folder.Path() / "assets";
    fs::path packages = folder.Path() / "packages";
};

}

TEST_F(LevelFromDataTest, ALevelAddedAsDataAloneIsCheckedPackedPaintedListedAndPlayed)
{
    AddNightSkyLevel();

    // What assetpack does at build time.
    EXPECT_EQ(Engine::PackageBuilder::Validate(assets), std::vector<std::string> {});
    EXPECT_EQ(Content::ValidateGameContent(assets), std::vector<std::string> {});
    ASSERT_EQ(Engine::PackageBuilder::Build(assets, "DefaultPackage", packages / "DefaultPackage"),
        std::vector<std::string> {});

    // What artgen would paint for it.
    auto plan = ContentArt::ReadLevels(assets);
    EXPECT_EQ(plan.skipped, std::vector<std::string> {});
    // Four shipped levels and the added one. The new level was appended, so back() is the one
    // under test.
    ASSERT_EQ(plan.levels.size(), 5u);
    auto& art = plan.levels.back();
    EXPECT_EQ(art.asset, "Data/Levels/night_sky.asset");
    EXPECT_EQ(art.card, "DefaultPackage/Assets/Sprites/Levels/star_voyage.png");
    // Both badges take their number from the level's magnification of 3.
    EXPECT_EQ(art.badge, "倍率 ×3");
    EXPECT_EQ(art.englishBadge, "Bet ×3");
    EXPECT_EQ(art.cardColors, (ContentArt::Colors { "#141E30", "#243B55", "#F5D76E" }));
    EXPECT_EQ(art.symbolColors, (ContentArt::Colors { "#26215C", "#0B0A24", "#F5D76E" }));
    ASSERT_EQ(art.symbols.size(), 5u);
    EXPECT_EQ(art.symbols[2].picture, "DefaultPackage/Assets/Sprites/ufo.png");
    // Glyphs are matched to Items by position: index 2 is the ufo in both lists.
    EXPECT_EQ(art.symbols[2].glyph, "🛸");
    // The indexes keep the order of the file: 4, 0, 2 stand for crown, moon and ufo.
    EXPECT_EQ(art.featured, (std::vector<size_t> { 4, 0, 2 }));

    // The game, from that copy and the package built from it.
    Engine::AssetLocations::SetAssetsFolder(assets);
    // Both folders are set and the main database is dropped before the harness is made, so the
    // game starts from the copy and its package.
    Engine::AssetLocations::SetPackagesFolder(packages);
    Engine::AssetDatabase::ResetMain();
    GameTests::GameHarness game;
    // The state is tested before each frame and the loop ends as soon as it is reached. The limit
    // of 30 frames turns a start-up that hangs into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 30 && !IsPastTheAssetSetUp(game); ++frame)
        game.Frames(1);
    ASSERT_TRUE(IsPastTheAssetSetUp(game));
    auto* menu
        = UI::UIManager::Instance()->LoadUIFormPathAsync<UI::UIComponent>(UI::UIConfig::MenuUI, UI::LoadMode::Single);
    game.Frames(1);
    auto* list = menu->GetComponent<UI::UIMain>()->level.Get();
    ASSERT_EQ(list->levels.size(), 5u);
    EXPECT_EQ(list->levels[4].Name->GetText(), "夜空寻梦");

    // The new level is the last entry, so the list is scrolled to its end before the click. The 4
    // in levelGameObject4 is the same index as levels[4] above.
    list->scrollRect->SetVerticalNormalizedPosition(0);
    game.Frames(2);
    game.Run("click levelGameObject4");
    auto* main = Main::Instance().Get();
    ASSERT_NE(main->GetLevel(), nullptr);
    EXPECT_EQ(main->GetLevel()->AssetPath(), "Data/Levels/night_sky.asset");
    game.Frames(2);
    game.Run("expect-text levelNameText 夜空寻梦");
    auto* reel = game.Get<UI::TarqUI::ScrollView>("Reel1");
    ASSERT_NE(reel, nullptr);
    ASSERT_EQ(reel->Items().size(), 5u);
    // The reel keeps the order of the item file, so index 2 is again the ufo, now loaded through
    // the built package.
    EXPECT_EQ(reel->Items()[2].Img->AssetPath(), "DefaultPackage/Assets/Sprites/ufo.png");
}

TEST_F(LevelFromDataTest, ArtThatDoesNotFitTheDataIsRefusedNamingTheFileAndTheField)
{
    // One damaged file: art replaces the value of its "art" key, and a null art removes the key
    // altogether. The expected text is the complete message.
    struct Case {
        const char* what;
        const char* file;
        const char* art;
        std::string expected;
    };
    // The item set has five symbols, so featured indexes run from 0 to 4 and the 5 used below is
    // the first one outside.
    const Case cases[] = {
        { "an emoji short", "Data/Items/night_sky.asset",
            R"({ "colors": ["#26215C", "#0B0A24", "#F5D76E"], "glyphs": ["🌙", "⭐", "🛸", "🔔"] })",
            "Data/Items/night_sky.asset: art.glyphs: one emoji for each of the 5 Items" },
        { "a card showing a symbol the level does not have", "Data/Levels/night_sky.asset",
            R"({ "colors": ["#141E30", "#243B55", "#F5D76E"], "featured": [5] })",
            "Data/Levels/night_sky.asset: art.featured: one to three indexes into the Items of "
            "Data/Items/night_sky.asset" },
        { "a colour by name", "Data/Levels/night_sky.asset",
            R"({ "colors": ["#141E30", "navy", "#F5D76E"], "featured": [0] })",
            "Data/Levels/night_sky.asset: art.colors[1]: a colour is written \"#RRGGBB\"" },
        { "a level with art whose item set has none", "Data/Items/night_sky.asset", nullptr,
            "Data/Items/night_sky.asset: art: missing; it says how the symbols of Data/Levels/night_sky.asset are "
            "painted" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        AddNightSkyLevel();
        std::ifstream file(assets / c.file);
        std::stringstream text;
        text << file.rdbuf();
        auto data = text.str();
        auto art = data.find("\"art\": ");
        ASSERT_NE(art, std::string::npos);
        // The search text is 7 characters long, so art + 7 is where the value starts; what follows
        // is replaced by the case's value and a closing brace. To remove the key, the text is cut
        // at the comma before it, which would otherwise be left dangling.
        data = c.art ? data.substr(0, art + 7) + c.art + "\n}\n" : data.substr(0, data.rfind(',', art)) + "\n}\n";
        folder.Write("assets/" + std::string(c.file), data);
        try {
            ContentArt::ReadLevels(assets);
            // Reached when ReadLevels returns normally, so a case that is accepted fails the test
            // instead of passing unnoticed.
            ADD_FAILURE() << "read without an error";
        } catch (const ContentArt::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
        // The next case calls AddNightSkyLevel again, which appends to Levels.asset, so the
        // shipped list is put back first. The other two files are rewritten whole by that call.
        fs::copy_file(fs::path(LR_SOURCE_ASSETS) / "Data/Levels.asset", assets / "Data/Levels.asset",
            fs::copy_options::overwrite_existing);
    }
}
