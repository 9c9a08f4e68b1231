/*
 * Builds a scene that a test fills, opens and then drives frame by frame with queued pointer
 * input. SetUp prepares the package, the UI root, the manager and a Main with empty configs, and
 * AddLevel and AddBanner append to those configs. Input waits in a queue until a frame runs, so
 * Click and Press run the frames they need. Menu and the accessors built on it start from the
 * pointer that LoadMenu stores, so they can't be used before the menu is loaded.
 */
#pragma once

#include "game/UI/TestPackage.h"
#include "Core/Asset/AssetManager.h"
#include "GameTypes.h"
#include "Main.h"
#include "UI/Carousel/CarouselController.h"
#include "UI/Carousel/CarouselScrollView.h"
#include "UI/UIComponent.h"
#include "UI/UIConfig.h"
#include "UI/UILevel.h"
#include "UI/UIMain.h"
#include "UI/UIManager.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetLocations.h"
#include "engine/Assets/PackageBuilder.h"
#include "engine/Assets/Packages.h"
#include "engine/Assets/Sprite.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Log.h"
#include "engine/Scene/Player.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/EngineTypes.h"
#include "engine/Serialization/SerializationFixture.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Input.h"
#include "engine/UI/RectTransform.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace MenuTests {

// The game's own menu form in a built package, beside a stand-in game screen
// and exchange form (tests/game/UI/MenuTestPackage) and the game's mask,
// message and exit forms; a scene with the UI root, an event system, a UI
// manager and a Main whose levels and banner entries each test sets before
// opening the menu. The log is captured and URLs go to a stand-in opener.
class MenuFixture : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::RegisterEngineTypes();
        RegisterGameTypes();
        Engine::Time::Reset();
        Engine::Input::Reset();
        // Registered before the package is prepared, so lines logged during the rest of the setup
        // land in `log` too.
        m_listener = Engine::Log::AddListener([this](std::string_view line) { log.emplace_back(line); });
        Engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });

        scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
        auto failure = UITests::PrepareTestPackage("MenuTestPackage",
            { UI::UIConfig::MenuUI, UI::UIConfig::MaskUI, UI::UIConfig::UIMessage,
                UI::UIConfig::ExitUI, std::string("Assets/Sprites/Banners/website.png") }, assets, output, scene, player, assetManager);
        // A failed package build stops SetUp here with its message. GoogleTest then skips the test
        // body but still runs TearDown, with main, uiRoot and manager still null.
        ASSERT_EQ(failure, "");

        main = scene.CreateGameObject("Main").AddComponent<Main>();
        // New config objects for each test let AddLevel and AddBanner push without a null check
        // and keep one test's entries out of the next.
        main->levelsConfig = std::make_shared<Level::LevelsConfig>();
        main->carouselDataConfig = std::make_shared<UI::Carousel::CarouselDataConfig>();
        uiRoot = &UITests::CreateUiRoot(scene, player);
        manager = scene.CreateGameObject("UIManager").AddComponent<UI::UIManager>();
    }

    // The URL opener and the log listener both capture this fixture, so they must be gone before
    // it is destroyed. Input is cleared again so that an event still queued doesn't reach the next
    // test.
    void TearDown() override
    {
        Engine::Application::SetUrlOpener({});
        Engine::Log::RemoveListener(m_listener);
        Engine::Input::Reset();
        UITests::ForgetTestPackage();
    }

    // Reads the image straight from the source tree, so it needn't be among the assets listed for
    // the test package.
    static std::shared_ptr<Engine::Sprite> Picture(const std::string& file)
    {
        return Engine::Sprite::Load(UITests::SourceRoot() / "assets/DefaultPackage/Assets/Sprites" / file, "test");
    }

    // Returns the same shared object that was appended, so a test can go on changing the level
    // afterwards.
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

    // The target goes into one field only: url for the Url click type, ui for any other. The other
    // field keeps its default.
    void AddBanner(const std::string& name, UI::Carousel::CarouseClickType type, const std::string& target)
    {
        UI::Carousel::CarouselItemData item;
        item.name = name;
        item.describe = name + "的说明";
        item.clickType = type;
        (type == UI::Carousel::CarouseClickType::Url ? item.url : item.ui) = target;
        main->carouselDataConfig->data.push_back(item);
    }
    // The index ends both the name and the address, so an entry in `opened` tells which banner was
    // clicked.
    void AddBanners(int count)
    {
        for (int i = 0; i < count; ++i)
            AddBanner("横幅" + std::to_string(i), UI::Carousel::CarouseClickType::Url,
                "https://luckyreels.example/" + std::to_string(i));
    }

    // Opens the menu as the game procedure does; its Start calls wait for the next frame.
    UI::UIComponent& LoadMenu()
    {
        // The result is dereferenced on the next line, so the form must exist when the call
        // returns, whatever Async suggests.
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

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            player.Tick(1.0 / 60);
    }
    // Rounds up to whole frames. The small subtraction keeps a product that lands just above a
    // whole number from costing an extra frame: 0.25 s gives 14.999999 and so 15 frames, 0.26 s
    // gives 16.
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }

    // The middle of `object` through the real raycast.
    void Click(const Engine::GameObject& object)
    {
        auto centre = Centre(object);
        Engine::Input::QueueClick(centre.x, centre.y);
        Frames(1);
    }
    // Holds the pointer on `object` for about `seconds` of frames, then lets go.
    void Press(const Engine::GameObject& object, double seconds)
    {
        // Measured once, so the release comes at the point of the press even if the object has
        // moved meanwhile. Holding for 0.5 s runs 30 frames, and one more handles the release.
        auto centre = Centre(object);
        Engine::Input::QueuePointerDown(centre.x, centre.y);
        Seconds(seconds);
        Engine::Input::QueuePointerUp(centre.x, centre.y);
        Frames(1);
    }
    static Engine::Vector2 Centre(const Engine::GameObject& object)
    {
        // The unchecked cast requires an object with a RectTransform.
        return static_cast<const Engine::RectTransform&>(object.transform()).WorldRect().Center();
    }

    UI::UIMain& Menu() const { return *menu->GetComponent<UI::UIMain>(); }
    UI::UILevel& Levels() const { return *Menu().level; }
    UI::Carousel::CarouselController& Carousel() const { return *Menu().carouselController; }
    UI::Carousel::CarouselScrollView& Strip() const { return *Carousel().scrollView; }
    Engine::GameObject& Banner() const { return Carousel().gameObject(); }

    std::vector<std::string> StackNames() const
    {
        std::vector<std::string> names;
        for (auto* form : manager->Stack())
            names.push_back(form->gameObject().Name());
        return names;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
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

    // Members are destroyed in reverse order, so the player goes before the scene it refers to,
    // and the folders go last.
    SerializationTest::TempFolder assets;
    SerializationTest::TempFolder output { "-output" };
    Engine::Scene scene;
    Engine::Player player { scene };
    Core::Asset::AssetManager assetManager;
    // This pointer and the three below are borrowed from objects made in the scene or by the
    // manager; the fixture doesn't delete them.
    Engine::GameObject* uiRoot { nullptr };
    UI::UIManager* manager { nullptr };
    Main* main { nullptr };
    UI::UIComponent* menu { nullptr };
    std::vector<std::string> log;
    std::vector<std::string> opened;

private:
    int m_listener { 0 };
};

}
