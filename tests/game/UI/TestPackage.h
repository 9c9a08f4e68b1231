#pragma once

#include "Core/Asset/AssetManager.h"
#include "UI/UIComponent.h"
#include "UI/UIManager.h"
#include "app/ScratchSession.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetLocations.h"
#include "engine/Assets/PackageBuilder.h"
#include "engine/Assets/Packages.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/SerializationFixture.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EngineTypes.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Input.h"
#include "engine/UI/RectTransform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace UITests {

// Runs the asset manager's set-up routine.
class PackageHost : public Engine::Behaviour {
    ENGINE_COMPONENT(PackageHost, "Tests.PackageHost")
};

inline std::filesystem::path SourceRoot()
{
    return std::filesystem::weakly_canonical(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

// A package of a test's own: the stand-in forms of `standIns` (a folder under
// tests/game/UI) and the game's own `gameFiles` (paths in DefaultPackage),
// built into `output` with the engine pointed at both, then readied by the
// asset manager in `scene`. Returns the problems of the build, or the failure.
inline std::string PrepareTestPackage(const std::string& standIns, const std::vector<std::string>& gameFiles,
    const SerializationTest::TempFolder& assets, const SerializationTest::TempFolder& output, Engine::Scene& scene,
    Engine::Player& player, Core::Asset::AssetManager& assetManager)
{
    namespace fs = std::filesystem;
    fs::copy(SourceRoot() / "tests/game/UI" / standIns, assets.Path(), fs::copy_options::recursive);
    for (const auto& path : gameFiles) {
        fs::path target = assets.Path() / "DefaultPackage" / path;
        fs::create_directories(target.parent_path());
        fs::copy_file(SourceRoot() / "assets/DefaultPackage" / path, target);
    }
    Engine::AssetLocations::SetAssetsFolder(assets.Path() / "");
    Engine::AssetLocations::SetPackagesFolder(output.Path());
    Engine::AssetDatabase::ResetMain();
    auto problems = Engine::PackageBuilder::Build(assets.Path(), "DefaultPackage", output.Path() / "DefaultPackage");
    if (!problems.empty())
        return problems.front();
    bool ready = false;
    scene.CreateGameObject("PackageHost")
        .AddComponent<PackageHost>()
        ->StartCoroutine(assetManager.Init([&] { ready = true; }, Core::Asset::AssetLoadType::OfflinePlayMode));
    for (int frame = 0; frame < 10 && !ready; ++frame)
        player.Tick(1.0 / 60);
    return ready ? std::string() : "the package did not get ready";
}

// The UI root "UI" with its canvas, and input dispatched in the input phase.
inline Engine::GameObject& CreateUiRoot(Engine::Scene& scene, Engine::Player& player)
{
    auto& root = Engine::RectTransform::CreateObject(scene, "UI");
    root.AddComponent<Engine::Canvas>();
    root.AddComponent<Engine::CanvasScaler>();
    player.SetInputPhase([&scene] { Engine::Input::ProcessFrame(scene); });
    return root;
}

// What every test package set-up undoes.
inline void ForgetTestPackage()
{
    Engine::Packages::Shutdown();
    Engine::AssetLocations::SetAssetsFolder({});
    Engine::AssetLocations::SetPackagesFolder({});
    Engine::AssetDatabase::ResetMain();
}

// What the UI fixtures share: the package of PrepareTestPackage readied on the
// scene of a game session with an event system, the UI root and a UI manager, a manual clock
// at 60 frames a second, and the log captured. Each fixture names its
// stand-ins and game files and adds what its screens need after SetUp.
class PackageFixture : public testing::Test {
protected:
    static constexpr double FrameTime = 1.0 / 60;

    PackageFixture(std::string standIns, std::vector<std::string> gameFiles)
        : m_standIns(std::move(standIns))
        , m_gameFiles(std::move(gameFiles))
    {
    }

    void SetUp() override
    {
        m_listener = Engine::Log::AddListener([this](std::string_view line) { log.emplace_back(line); });

        scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
        auto failure = PrepareTestPackage(m_standIns, m_gameFiles, assets, output, scene, player, assetManager);
        ASSERT_EQ(failure, "");
        uiRoot = &CreateUiRoot(scene, player);
        manager = scene.CreateGameObject("UIManager").AddComponent<UI::UIManager>();
    }

    void TearDown() override
    {
        Engine::Log::RemoveListener(m_listener);
        ForgetTestPackage();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            player.Tick(FrameTime);
    }

    static Engine::Vector2 Centre(const Engine::GameObject& object)
    {
        return static_cast<const Engine::RectTransform&>(object.transform()).WorldRect().Center();
    }
    // Clicks the middle of `object` through the real raycast.
    void Click(const Engine::GameObject& object)
    {
        auto centre = Centre(object);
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

    SerializationTest::TempFolder assets;
    SerializationTest::TempFolder output { "-output" };
    ScratchSession session;
    Engine::Scene& scene { session.Scene() };
    Engine::Player& player { session.Player() };
    Core::Asset::AssetManager assetManager;
    Engine::GameObject* uiRoot { nullptr };
    UI::UIManager* manager { nullptr };
    std::vector<std::string> log;

private:
    std::string m_standIns;
    std::vector<std::string> m_gameFiles;
    int m_listener { 0 };
};
}
