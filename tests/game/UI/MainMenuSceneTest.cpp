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
#include "engine/Render/HeadlessRenderer.h"
#include "game/GameHarness.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

using GameTests::GameHarness;

namespace {

// The real scene and package, past the asset set-up, with the menu opened as
// the game procedure opens it. Set LR_UI_SCREENSHOTS to a folder to keep the pictures.
class MainMenuSceneTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int frame = 0; frame < 30 && !IsReady(); ++frame)
            game.Frames(1);
        ASSERT_TRUE(IsReady());
        menu = UI::UIManager::Instance()->LoadUIFormPathAsync<UI::UIComponent>(
            UI::UIConfig::MenuUI, UI::LoadMode::Single);
        game.Frames(1);
        main = Main::Instance().Get();
        level = menu->GetComponent<UI::UIMain>()->level.Get();
    }

    bool IsReady()
    {
        auto* host = game.scene().FindObjectOfType<Core::Procedure::ProcedureComponent>();
        auto* fsm
            = host ? dynamic_cast<const Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>*>(host->GetFsm()) : nullptr;
        return fsm && fsm->CurrentState()
            && fsm->CurrentState()->GetStateType() == Core::Fsm::StateType::Of<Procedure::LoginProcedure>();
    }

    void Render(const std::string& name)
    {
        ASSERT_TRUE(renderer.Render(game.scene()));
        if (const char* folder = std::getenv("LR_UI_SCREENSHOTS"))
            (void)renderer.SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
    }
    // The rendered pixel at a point of the canvas (y up), as red, green, blue.
    std::array<int, 3> PixelAt(Engine::Vector2 point) const
    {
        uint32_t argb = renderer.PixelAt(static_cast<int>(point.x), 1920 - 1 - static_cast<int>(point.y));
        return { static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff) };
    }
    static Engine::Rect RectOf(const Engine::GameObject& object)
    {
        return static_cast<const Engine::RectTransform&>(object.transform()).WorldRect();
    }

    std::vector<std::string> EntryNames() const
    {
        std::vector<std::string> names;
        for (auto& item : level->levels)
            names.push_back(item.Name->GetText());
        return names;
    }

    GameHarness game;
    Engine::HeadlessRenderer renderer;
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
    auto bannerPixel = PixelAt({ banner.x + banner.width * 0.3f, banner.Top() - 120 });
    EXPECT_GT(bannerPixel[1], 150) << "the exchange banner's green shows in the middle";
    auto cardPixel = PixelAt({ card.Right() - 40, card.y + 40 });
    EXPECT_GT(cardPixel[0], 230) << "level entries are light cards";
    EXPECT_GT(cardPixel[1], 200);
    EXPECT_LT(RectOf(*game.Find("exitButton")).Top(), level->scrollRect->viewport->WorldRect().y)
        << "the exit button sits below the list";
}

TEST_F(MainMenuSceneTest, LevelTwoOpensTheGameScreenWithItsSymbolsAndBackShowsTheSameMenu)
{
    ASSERT_TRUE(
        std::filesystem::exists(std::filesystem::path(LR_SOURCE_ASSETS) / "DefaultPackage" / UI::UIConfig::GameUI))
        << "the package has no game screen";
    auto before = EntryNames();
    level->scrollRect->SetVerticalNormalizedPosition(0);
    game.Frames(2);
    game.Run("click levelGameObject2");
    auto levelTwo = main->levelsConfig->levelConfigs[2];
    EXPECT_EQ(main->GetLevel(), levelTwo);
    auto* manager = UI::UIManager::Instance();
    ASSERT_EQ(manager->Stack().size(), 1u);
    auto* screen = manager->Stack().front();
    EXPECT_EQ(screen->Path(), UI::UIConfig::GameUI);
    game.Frames(2);

    std::vector<Engine::Sprite*> symbols;
    for (auto& item : levelTwo->itemsData->Items)
        symbols.push_back(item.Img.get());
    int reels = 0;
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
    EXPECT_EQ(reels, 3);

    game.Run("key-release 27");
    ASSERT_EQ(manager->Stack().size(), 1u);
    EXPECT_EQ(manager->Stack().front(), menu);
    EXPECT_EQ(EntryNames(), before);
    game.Run("expect-visible levelGameObject3");
}
