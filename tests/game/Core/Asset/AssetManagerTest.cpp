/*
 * Runs the asset manager's Init coroutine against a package built from a temporary folder, and
 * checks for each load mode when the callback fires and what can be loaded afterwards. The fixture
 * writes one prefab, builds it into a second folder and starts Init on a behaviour in a scene,
 * with the player's ticks moving the coroutine on. Asset folders, the main database and the
 * packages are process-wide state, so setup and teardown bracket each test.
 */
#include "Core/Asset/AssetManager.h"

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetLocations.h"
#include "engine/Assets/PackageBuilder.h"
#include "engine/Assets/Packages.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/SerializationFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Core::Asset::AssetLoadType;
using Core::Asset::AssetManager;
using namespace SerializationTest;

namespace {

// Has no behaviour of its own; it exists so that the tests have a component to start coroutines
// on.
class Host : public Engine::Behaviour {
    ENGINE_COMPONENT(Host, "Tests.AssetHost")
};

class AssetManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestTypes();
        Engine::Time::Reset();
        // The prefab carries a Tests.Clicker component, so the same path can be loaded both as a
        // Clicker and as an Engine::Prefab.
        assets.Write("DefaultPackage/Assets/UI/Form.prefab",
            R"({ "name": "Form", "components": [ { "type": "Tests.Clicker" } ] })");
        Engine::AssetLocations::SetAssetsFolder(assets.Path() / "");
        Engine::AssetLocations::SetPackagesFolder(output.Path());
        Engine::AssetDatabase::ResetMain();
        auto problems
            = Engine::PackageBuilder::Build(assets.Path(), "DefaultPackage", output.Path() / "DefaultPackage");
        // A fatal failure here makes gtest skip the test body, so host is never used while still
        // null; TearDown runs all the same.
        ASSERT_TRUE(problems.empty());
        host = scene.CreateGameObject("Host").AddComponent<Host>();
    }
    void TearDown() override
    {
        // AssetManager::Package() is static, so a package left over here would break the test that
        // expects none before Init.
        Engine::Packages::Shutdown();
        Engine::AssetLocations::SetAssetsFolder({});
        Engine::AssetLocations::SetPackagesFolder({});
        Engine::AssetDatabase::ResetMain();
    }

    // Frames until the action ran (at most 10); -1 if it ran inside the first step.
    int StartAndCount(AssetLoadType mode)
    {
        bool done = false;
        host->StartCoroutine(manager.Init([&] { done = true; }, mode));
        // StartCoroutine runs the first step before it returns, so an action that has already run
        // needed no frame at all; -1 keeps that apart from the frame counts, which start at 1.
        if (done)
            return -1;
        int frames = 0;
        while (!done && frames < 10) {
            player.Tick();
            ++frames;
        }
        return frames;
    }

    TempFolder assets;
    TempFolder output { "-output" };
    Engine::Scene scene;
    // Built from scene, so it has to stay declared after it.
    Engine::Player player { scene };
    Host* host { nullptr };
    AssetManager manager;
};

}

TEST_F(AssetManagerTest, OfflineModeCallsBackOnlyAfterThePackageIsReady)
{
    int frames = StartAndCount(AssetLoadType::OfflinePlayMode);
    // The result -1 would fail here as well, so this also rules out a callback from inside the
    // first step.
    EXPECT_GE(frames, 2);
    ASSERT_NE(AssetManager::Package(), nullptr);
    EXPECT_TRUE(AssetManager::Package()->IsInitialized());
    EXPECT_NE(AssetManager::LoadAssetSync<Clicker>("Assets/UI/Form.prefab"), nullptr);
}

TEST_F(AssetManagerTest, SimulateModeReadsTheSourceFolder)
{
    // One frame is enough in this mode, whereas the offline mode needs at least two.
    EXPECT_GE(StartAndCount(AssetLoadType::EditorSimulateMode), 1);
    EXPECT_TRUE(AssetManager::Package()->IsInitialized());
    EXPECT_EQ(AssetManager::LoadAssetSync<Engine::Prefab>("Assets/UI/Form.prefab")->Root().Name(), "Form");
}

TEST_F(AssetManagerTest, HostModeCallsBackAtOnceAndPreparesNothing)
{
    EXPECT_EQ(StartAndCount(AssetLoadType::HostPlayMode), -1);
    ASSERT_NE(AssetManager::Package(), nullptr);
    // The action has run although the package is not initialised: in this mode the callback does
    // not mean that assets can be loaded.
    EXPECT_FALSE(AssetManager::Package()->IsInitialized());

    std::vector<std::string> lines;
    int listener = Engine::Log::AddListener([&](std::string_view line) { lines.emplace_back(line); });
    // Without an action, Init must still finish within its first step and log nothing; the
    // listener is attached only around this call.
    auto withoutAction = host->StartCoroutine(manager.Init(nullptr, AssetLoadType::HostPlayMode));
    Engine::Log::RemoveListener(listener);
    EXPECT_FALSE(scene.Routines().IsRunning(withoutAction)) << "finished within its first step";
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
    EXPECT_TRUE(lines.empty());
}

TEST_F(AssetManagerTest, PackageIsNoneBeforeInitAndTheCreatedPackageAfterItsFirstStep)
{
    EXPECT_EQ(AssetManager::Package(), nullptr);
    bool done = false;
    host->StartCoroutine(manager.Init([&] { done = true; }, AssetLoadType::OfflinePlayMode));
    ASSERT_FALSE(done);
    auto* created = Engine::Packages::GetPackage(AssetManager::PackageName);
    ASSERT_NE(created, nullptr);
    // Both lookups must give the same object, the one registered under PackageName.
    EXPECT_EQ(AssetManager::Package(), created);
    EXPECT_FALSE(created->IsInitialized()) << "the first step creates the package and does not wait";
}

TEST_F(AssetManagerTest, MissingAssetFailsWithTypeAndPath)
{
    // The frame count does not matter here; the call only brings the package to the point where a
    // load can fail for the asset itself.
    StartAndCount(AssetLoadType::OfflinePlayMode);
    try {
        AssetManager::LoadAssetSync<Clicker>("Assets/UI/Other/UIMask.prefab");
        FAIL();
    } catch (const std::exception& e) {
        // The whole text is compared: the component's declared name, a colon, the path as it was
        // passed and a fixed ending.
        EXPECT_STREQ(e.what(), "Tests.Clicker:Assets/UI/Other/UIMask.prefab加载失败！");
    }
}
