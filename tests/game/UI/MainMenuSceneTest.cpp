/*
 * Runs the real game scene through GameHarness and checks the main menu: its entries, its look
 * when drawn, the way into a level and back, and its texts after a change of language. SetUp steps
 * frames until the login procedure is current, then opens the menu itself and keeps pointers to
 * the menu, Main and the level list for the tests. Drawing goes through RenderProbe, whose pixels
 * are read after a Render.
 */
#include "Core/Procedure/ProcedureComponent.h"
#include "Main.h"
#include "Procedure/LoginProcedure.h"
#include "UI/Carousel/CarouselCell.h"
#include "UI/Carousel/CarouselController.h"
#include "UI/Carousel/CarouselPageDots.h"
#include "UI/Carousel/CarouselScrollView.h"
#include "UI/TarqUI/ScrollView.h"
#include "UI/UIConfig.h"
#include "UI/UILevel.h"
#include "UI/UIMain.h"
#include "UI/UIManager.h"
#include "engine/Assets/Language.h"
#include "engine/UI/Text.h"
#include "game/GameHarness.h"
#include "game/UI/RenderProbe.h"

#include <filesystem>
#include <functional>
#include <string>

using GameTests::GameHarness;
using UITests::RenderProbe;

namespace {

// The real scene and package, past the asset set-up, with the menu opened as
// the game procedure opens it.
class MainMenuSceneTest : public testing::Test, protected RenderProbe {
protected:
    void SetUp() override
    {
        // Stops as soon as the procedure is reached, and after 30 frames at the latest, so a start
        // that hangs fails instead of looping for ever.
        for (int frame = 0; frame < 30 && !IsReady(); ++frame)
            game.Frames(1);
        // A fatal failure in SetUp keeps the test body from running, so no test meets the pointers
        // below unset.
        ASSERT_TRUE(IsReady());
        menu = UI::UIManager::Instance()->LoadUIFormPathAsync<UI::UIComponent>(
            UI::UIConfig::MenuUI, UI::LoadMode::Single);
        game.Frames(1);
        main = Main::Instance().Get();
        level = menu->GetComponent<UI::UIMain>()->level.Get();
    }

    // Any missing link, be it the component, its state machine or a current state, counts as not
    // ready yet, so this can be asked from the first frame on.
    bool IsReady()
    {
        auto* host = game.scene().FindObjectOfType<Core::Procedure::ProcedureComponent>();
        auto* fsm
            = host ? dynamic_cast<const Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>*>(host->GetFsm()) : nullptr;
        return fsm && fsm->CurrentState()
            && fsm->CurrentState()->GetStateType() == Core::Fsm::StateType::Of<Procedure::LoginProcedure>();
    }

    void Render(const std::string& name) { ASSERT_TRUE(Draw(game.scene(), name)); }

    std::vector<std::string> EntryNames() const
    {
        std::vector<std::string> names;
        for (auto& item : level->levels)
            names.push_back(item.Name->GetText());
        return names;
    }

    GameHarness game;
    UI::UIComponent* menu { nullptr };
    Main* main { nullptr };
    UI::UILevel* level { nullptr };
};

}

TEST_F(MainMenuSceneTest, TheMenuListsEveryLevelInOrderUnderTheBanner)
{
    std::vector<std::string> expected;
    for (auto& config : main->levelsConfig->levelConfigs)
        expected.push_back(config->levelName);
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(EntryNames(), expected);

    game.Wait(1);
    auto* carousel = game.Get<UI::Carousel::CarouselController>("carouselController");
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->scrollView->SelectedIndex(), 1);
    EXPECT_EQ(game.Find("Preview"), nullptr);
    EXPECT_EQ(game.Get<UI::Carousel::CarouselPageDots>("Dots")->Dots().size(), 3u);
    ASSERT_NE(game.Find("ResourceBar"), nullptr);
    ASSERT_NE(game.Find("exitButton"), nullptr);

    Render("Main");
    auto banner = RectOf(carousel->gameObject());
    auto card = RectOf(*level->levelGameObject);
    // The y axis points up: this point lies 120 below the banner's top edge, at 30% of its width.
    auto bannerPixel = PixelAt({ banner.x + banner.width * 0.3f, banner.Top() - 120 });
    EXPECT_GT(bannerPixel.g, 150) << "the exchange banner's green shows in the middle";
    // Taken 40 in from the card's lower right corner.
    auto cardPixel = PixelAt({ card.Right() - 40, card.y + 40 });
    EXPECT_GT(cardPixel.r, 230) << "level entries are light cards";
    EXPECT_GT(cardPixel.g, 200);
    // Below means that the button's top edge is lower than the bottom edge of the list's viewport.
    EXPECT_LT(RectOf(*game.Find("exitButton")).Top(), level->scrollRect->viewport->WorldRect().y)
        << "the exit button sits below the list";
}

TEST_F(MainMenuSceneTest, LevelTwoOpensTheGameScreenWithItsSymbolsAndBackShowsTheSameMenu)
{
    ASSERT_TRUE(
        std::filesystem::exists(std::filesystem::path(LR_SOURCE_ASSETS) / "DefaultPackage" / UI::UIConfig::GameUI))
        << "the package has no game screen";
    // Kept to compare with the entries after the way back.
    auto before = EntryNames();
    level->scrollRect->SetVerticalNormalizedPosition(0);
    game.Frames(2);
    game.Run("click levelGameObject2");
    // The number in the object's name counts from zero, as the configs do, so this is the third of
    // the four levels.
    auto levelTwo = main->levelsConfig->levelConfigs[2];
    EXPECT_EQ(main->GetLevel(), levelTwo);
    auto* manager = UI::UIManager::Instance();
    ASSERT_EQ(manager->Stack().size(), 1u);
    auto* screen = manager->Stack().front();
    EXPECT_EQ(screen->Path(), UI::UIConfig::GameUI);
    game.Frames(2);

    // The symbols in config order; each reel must hold the same sprite objects in the same order.
    std::vector<Engine::Sprite*> symbols;
    for (auto& item : levelTwo->itemsData->Items)
        symbols.push_back(item.Img.get());
    int reels = 0;
    // A std::function because the lambda calls itself to go down through the children.
    std::function<void(Engine::GameObject&)> visit = [&](Engine::GameObject& object) {
        if (auto* reel = object.GetComponent<UI::TarqUI::ScrollView>()) {
            ++reels;
            std::vector<Engine::Sprite*> shown;
            for (auto& item : reel->Items())
                shown.push_back(item.Img.get());
            EXPECT_EQ(shown, symbols) << object.Path();
        }
        for (size_t i = 0; i < object.ChildCount(); ++i)
            visit(object.GetChild(i));
    };
    visit(screen->gameObject());
    // The comparison above runs only where a reel is found, so the count makes sure that there
    // were some.
    EXPECT_EQ(reels, 3);

    game.Run("key-release 27");
    ASSERT_EQ(manager->Stack().size(), 1u);
    // The same pointer as before shows that the menu was kept and not built anew.
    EXPECT_EQ(manager->Stack().front(), menu);
    EXPECT_EQ(EntryNames(), before);
    game.Run("expect-visible levelGameObject3");
}

// Texts the menu formats in code follow a switch at once, as the forms' texts do.
TEST_F(MainMenuSceneTest, ASwitchOfLanguageShowsTheMenusComputedTextsInTheNewOneAtOnce)
{
    const std::string returnRate = "/UI/Main/level/scrollRect/Viewport/Content/levelGameObject/ReturnRate";
    // A missing label gives a text naming its path, so the comparison fails with a readable
    // message instead of following a null pointer.
    auto shown = [this](const std::string& path) {
        auto* label = game.Get<Engine::Text>(path);
        return label ? label->DisplayedText() : "(no label " + path + ")";
    };
    EXPECT_EQ(shown(returnRate), "返奖率 93.8%");

    // No frame is run between the switch and the checks, which is what "at once" demands.
    Engine::Language::Use(Engine::LanguageCode::English);
    EXPECT_EQ(shown(returnRate), "Return 93.8%");
    EXPECT_EQ(level->levels.front().Name->DisplayedText(), "Fruit Garden");
    game.Run("expect-no-chinese");

    Engine::Language::Use(Engine::LanguageCode::Chinese);
    EXPECT_EQ(shown(returnRate), "返奖率 93.8%");
}
