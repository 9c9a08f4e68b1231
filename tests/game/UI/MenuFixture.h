#pragma once

#include "Level/LevelConfig.h"
#include "Level/LevelsConfig.h"
#include "Main.h"
#include "UI/Carousel/CarouselController.h"
#include "UI/Carousel/CarouselDataConfig.h"
#include "UI/Carousel/CarouselScrollView.h"
#include "UI/UIComponent.h"
#include "UI/UIConfig.h"
#include "UI/UILevel.h"
#include "UI/UIMain.h"
#include "UI/UIManager.h"
#include "engine/Assets/Sprite.h"
#include "engine/Runtime/Application.h"
#include "engine/UI/Input.h"
#include "game/UI/TestPackage.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace MenuTests {

// The game's own menu form in a built package, beside a stand-in game screen
// and exchange form (tests/game/UI/MenuTestPackage) and the game's mask,
// message and exit forms, on the shared UI scene with a Main whose levels
// and banner entries each test sets before opening the menu. URLs go to a
// stand-in opener.
class MenuFixture : public UITests::PackageFixture {
protected:
    MenuFixture()
        : PackageFixture("MenuTestPackage",
            { UI::UIConfig::MenuUI, UI::UIConfig::MaskUI, UI::UIConfig::UIMessage, UI::UIConfig::ExitUI,
                std::string("Assets/Sprites/Banners/website.png") })
    {
    }

    void SetUp() override
    {
        Engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        PackageFixture::SetUp();
        if (HasFatalFailure())
            return;
        main = scene.CreateGameObject("Main").AddComponent<Main>();
        main->levelsConfig = std::make_shared<Level::LevelsConfig>();
        main->carouselDataConfig = std::make_shared<UI::Carousel::CarouselDataConfig>();
    }

    void TearDown() override
    {
        Engine::Application::SetUrlOpener({});
        PackageFixture::TearDown();
    }

    static std::shared_ptr<Engine::Sprite> Picture(const std::string& file)
    {
        return Engine::Sprite::Load(UITests::SourceRoot() / "assets/DefaultPackage/Assets/Sprites" / file, "test");
    }

    std::shared_ptr<Level::LevelConfig> AddLevel(const std::string& name, const std::string& picture)
    {
        auto level = std::make_shared<Level::LevelConfig>();
        level->levelName = name;
        level->describe = name + "的说明";
        level->img = Picture("Levels/" + picture);
        level->itemsData = std::make_shared<Game::ItemsData>();
        main->levelsConfig->levelConfigs.push_back(level);
        return level;
    }

    void AddBanner(const std::string& name, UI::Carousel::CarouseClickType type, const std::string& target)
    {
        UI::Carousel::CarouselItemData item;
        item.name = name;
        item.describe = name + "的说明";
        item.clickType = type;
        (type == UI::Carousel::CarouseClickType::Url ? item.url : item.ui) = target;
        main->carouselDataConfig->data.push_back(item);
    }
    void AddBanners(int count)
    {
        for (int i = 0; i < count; ++i)
            AddBanner("横幅" + std::to_string(i), UI::Carousel::CarouseClickType::Url,
                "https://luckyreels.example/" + std::to_string(i));
    }

    // Opens the menu as the game procedure does; its Start calls wait for the next frame.
    UI::UIComponent& LoadMenu()
    {
        menu = manager->LoadUIFormPathAsync<UI::UIComponent>(UI::UIConfig::MenuUI, UI::LoadMode::Single);
        return *menu;
    }
    // The same, and runs the menu's first frame.
    UI::UIComponent& OpenMenu()
    {
        LoadMenu();
        Frames(1);
        return *menu;
    }

    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }

    // Holds the pointer on `object` for about `seconds` of frames, then lets go.
    void Press(const Engine::GameObject& object, double seconds)
    {
        auto centre = Centre(object);
        Engine::Input::QueuePointerDown(centre.x, centre.y);
        Seconds(seconds);
        Engine::Input::QueuePointerUp(centre.x, centre.y);
        Frames(1);
    }

    UI::UIMain& Menu() const { return *menu->GetComponent<UI::UIMain>(); }
    UI::UILevel& Levels() const { return *Menu().level; }
    UI::Carousel::CarouselController& Carousel() const { return *Menu().carouselController; }
    UI::Carousel::CarouselScrollView& Strip() const { return *Carousel().scrollView; }
    Engine::GameObject& Banner() const { return Carousel().gameObject(); }

    int LinesContaining(std::string_view text) const
    {
        int count = 0;
        for (auto& line : log)
            count += line.find(text) != std::string::npos;
        return count;
    }
    int LinesEqualTo(std::string_view text) const
    {
        int count = 0;
        for (auto& line : log)
            count += line == text;
        return count;
    }

    Main* main { nullptr };
    UI::UIComponent* menu { nullptr };
    std::vector<std::string> opened;
};
}
