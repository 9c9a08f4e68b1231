#pragma once

#include "Core/Asset/AssetManager.h"
#include "game/UI/TestPackage.h"
#include "GameTypes.h"
#include "UI/UIComponent.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetLocations.h"
#include "engine/Assets/PackageBuilder.h"
#include "engine/Assets/Packages.h"
#include "engine/Runtime/Application.h"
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
#include <string>
#include <vector>

namespace UITests {

// A built package made of the game's own mask, message and exit forms and the
// stand-in forms of tests/game/UI/TestPackage (menu, game, start, exchange,
// settings, a shop), and a scene with the UI root, an event system and a manager.
class UiPackageFixture : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::RegisterEngineTypes();
        RegisterGameTypes();
        Engine::Time::Reset();
        Engine::Input::Reset();
        Engine::Application::ResetQuit();

        scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
        auto failure = PrepareTestPackage("TestPackage",
            { UI::UIConfig::MaskUI, UI::UIConfig::UIMessage, UI::UIConfig::ExitUI }, assets, output, scene, player,
            assetManager);
        ASSERT_EQ(failure, "");
        uiRoot = &CreateUiRoot(scene, player);
        manager = scene.CreateGameObject("UIManager").AddComponent<UI::UIManager>();
    }

    void TearDown() override
    {
        Engine::Input::Reset();
        Engine::Application::ResetQuit();
        ForgetTestPackage();
    }

    UI::UIComponent* Open(const std::string& path, UI::LoadMode loadMode = UI::LoadMode::Additive)
    {
        return manager->LoadUIFormPathAsync<UI::UIComponent>(path, loadMode);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            player.Tick(1.0 / 60);
    }

    // Clicks the middle of `object` through the real raycast.
    void Click(const Engine::GameObject& object)
    {
        auto centre = static_cast<const Engine::RectTransform&>(object.transform()).WorldRect().Center();
        Engine::Input::QueueClick(centre.x, centre.y);
        Frames(1);
    }

    // The stacked forms' names, bottom first.
    std::vector<std::string> StackNames() const
    {
        std::vector<std::string> names;
        for (auto* form : manager->Stack())
            names.push_back(form->gameObject().Name());
        return names;
    }

    // The sorting orders of the stacked forms, bottom first.
    std::vector<int> StackOrders() const
    {
        std::vector<int> orders;
        for (auto* form : manager->Stack())
            orders.push_back(form->SortingOrder());
        return orders;
    }

    static bool IsShown(const UI::UIComponent* form) { return form && form->gameObject().ActiveSelf(); }

    SerializationTest::TempFolder assets;
    SerializationTest::TempFolder output { "-output" };
    Engine::Scene scene;
    Engine::Player player { scene };
    Core::Asset::AssetManager assetManager;
    Engine::GameObject* uiRoot { nullptr };
    UI::UIManager* manager { nullptr };
};

}
