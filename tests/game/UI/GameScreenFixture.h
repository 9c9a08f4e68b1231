/*
 * Sets up a scene in which the game screen can be played by a test without a window or a real
 * clock. SetUp resets the static engine state, builds and opens the package, then adds the UI
 * root, manager and Main. A test picks a level and balance through OpenGame, acts through Click
 * and PressBack, and reads the outcome from the balance, the form stack and the dialog texts.
 * Queued input and game time advance only when the player ticks, so the acting helpers run their
 * own frames.
 */
#pragma once

#include "game/UI/TestPackage.h"
#include "Core/Asset/AssetManager.h"
#include "GameTypes.h"
#include "Level/LevelConfig.h"
#include "Main.h"
#include "UI/UIComponent.h"
#include "UI/UIConfig.h"
#include "UI/UIGame.h"
#include "UI/UIManager.h"
#include "UI/UIMessage.h"
#include "UI/UITransform.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetLocations.h"
#include "engine/Assets/PackageBuilder.h"
#include "engine/Assets/Packages.h"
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

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace GameScreenTests {

// The game's own game screen, animation block, mask and dialogs in a built
// package, with a stand-in menu (tests/game/UI/GameScreenPackage), on a
// scene with the UI root, an event system, the UI manager and Main, driven
// by a manual clock at 60 frames a second.
class GameScreenFixture : public testing::Test {
protected:
    static constexpr double FrameTime = 1.0 / 60;

    void SetUp() override
    {
        Engine::RegisterEngineTypes();
        RegisterGameTypes();
        // Time, input and the quit flag are static and outlive a test, so they are reset before
        // any object of this test can read them.
        Engine::Time::Reset();
        Engine::Input::Reset();
        Engine::Application::ResetQuit();
        // The listener captures this fixture, so TearDown must remove it before the fixture is
        // destroyed. Each line is copied into a string because the view is only lent for the call.
        m_listener = Engine::Log::AddListener([this](std::string_view line) { log.emplace_back(line); });

        scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
        auto failure = UITests::PrepareTestPackage("GameScreenPackage",
            { UI::UIConfig::GameUI, UI::UIGame::AnimBlockPath, UI::UIConfig::MaskUI,
                UI::UIConfig::UIMessage, UI::UIConfig::ExitUI, UI::UIConfig::TransformUI }, assets, output, scene,
            player, assetManager);
        // An empty text means success. A fatal failure here skips the test body but still runs
        // TearDown, which for that reason uses none of the pointers set below.
        ASSERT_EQ(failure, "");

        uiRoot = &UITests::CreateUiRoot(scene, player);
        manager = scene.CreateGameObject("UIManager").AddComponent<UI::UIManager>();
        main = scene.CreateGameObject("Main").AddComponent<Main>();
    }

    void TearDown() override
    {
        Engine::Log::RemoveListener(m_listener);
        Engine::Input::Reset();
        Engine::Application::ResetQuit();
        UITests::ForgetTestPackage();
    }

    // A level of the given prizes, one item each; a single item makes every round a win.
    static std::shared_ptr<Level::LevelConfig> Level(std::vector<int32_t> prizes, float multiplier = 1,
        std::string name = "果园", std::string describe = "三个相同即中奖")
    {
        auto items = std::make_shared<Game::ItemsData>();
        // Item ids count from 1 in the order of the prizes, so prizes { 10, 50 } give item 1 with
        // prize 10 and item 2 with prize 50, both without a picture.
        for (size_t i = 0; i < prizes.size(); ++i)
            items->Items.push_back({ static_cast<int32_t>(i + 1), nullptr, prizes[i] });
        // Before :: the compiler looks only for namespaces and types, so Level still means the
        // namespace here although this function has the same name.
        auto level = std::make_shared<Level::LevelConfig>();
        level->levelName = std::move(name);
        level->describe = std::move(describe);
        level->itemsData = items;
        level->magnification = multiplier;
        return level;
    }

    // Chooses `level`, sets gold and stamina and opens the game screen as the level list does.
    UI::UIGame& OpenGame(std::shared_ptr<Level::LevelConfig> level, float gold = 1000, float physical = 1000)
    {
        // A null level leaves the one Main already holds. Level and balance are set before the
        // screen opens, so its first frame already sees them.
        if (level)
            main->SetLevel(std::move(level));
        main->UserData->Gold.SetValue(gold);
        main->UserData->Physical.SetValue(physical);
        return ShowGame();
    }
    // Opens the screen with the level and balance as they stand, which lets a test return to it
    // without resetting either. The extra frame lets the new screen start before the caller uses
    // it.
    UI::UIGame& ShowGame()
    {
        game = manager->LoadUIFormPathAsync<UI::UIGame>(UI::UIConfig::GameUI, UI::LoadMode::Single);
        EXPECT_NE(game, nullptr);
        Frames(1);
        return *game;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            player.Tick(FrameTime);
    }
    // Runs frames until `seconds` of game time have passed since `start`.
    void RunUntil(double start, double seconds)
    {
        // Sums of 1/60 are not exact, so after 60 ticks the clock may read just under one second;
        // the small margin keeps that from costing a 61st tick. Time counts from `start`, not from
        // the call, so a moment already past runs no frame.
        while (Engine::Time::GameTimeAsDouble() < start + seconds - 1e-6)
            player.Tick(FrameTime);
    }
    static double Now() { return Engine::Time::GameTimeAsDouble(); }

    Engine::GameObject* FindInForms(const std::string& path) const
    {
        auto* found = uiRoot->transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    // Clicks the middle of `object` through the real raycast.
    void Click(const Engine::GameObject& object)
    {
        // The cast is unchecked, so the object must have a RectTransform.
        auto centre = static_cast<const Engine::RectTransform&>(object.transform()).WorldRect().Center();
        Engine::Input::QueueClick(centre.x, centre.y);
        Frames(1);
    }
    void Click(const std::string& path)
    {
        auto* object = FindInForms(path);
        // A wrong path fails the test, but the assertion leaves only this helper and the caller
        // goes on without a click.
        ASSERT_NE(object, nullptr) << path;
        Click(*object);
    }
    // Press and release fall in separate frames, so code that waits for either one sees it, and
    // the key is up again afterwards.
    void PressBack()
    {
        Engine::Input::QueueKeyDown(Engine::Input::EscapeKey);
        Frames(1);
        Engine::Input::QueueKeyUp(Engine::Input::EscapeKey);
        Frames(1);
    }

    float Gold() const { return main->UserData->Gold.Value(); }
    float Physical() const { return main->UserData->Physical.Value(); }
    bool IsBlockShown() const
    {
        // The manager can hold a form that is hidden, so being cached is not enough and the
        // object's active flag decides.
        auto* block = manager->CachedForm(UI::UIGame::AnimBlockPath);
        return block && block->gameObject().ActiveSelf();
    }
    // The message dialog's text while it is shown, else empty.
    std::string ShownMessage() const
    {
        auto* form = manager->CachedForm(UI::UIConfig::UIMessage);
        if (!form || !form->gameObject().ActiveSelf())
            return {};
        return form->GetComponent<UI::UIMessage>()->m_Messeage->GetText();
    }
    UI::UITransform* Exchange() const
    {
        auto* form = manager->CachedForm(UI::UIConfig::TransformUI);
        return form && form->gameObject().ActiveSelf() ? form->GetComponent<UI::UITransform>() : nullptr;
    }
    std::vector<std::string> StackNames() const
    {
        std::vector<std::string> names;
        for (auto* form : manager->Stack())
            names.push_back(form->gameObject().Name());
        return names;
    }

    SerializationTest::TempFolder assets;
    SerializationTest::TempFolder output { "-output" };
    // The player keeps to this scene, so the scene is declared before it and destroyed after it.
    // The plain pointers below refer to objects the scene owns.
    Engine::Scene scene;
    Engine::Player player { scene };
    Core::Asset::AssetManager assetManager;
    Engine::GameObject* uiRoot { nullptr };
    UI::UIManager* manager { nullptr };
    Main* main { nullptr };
    UI::UIGame* game { nullptr };
    std::vector<std::string> log;

private:
    int m_listener { 0 };
};

}
