/*
 * Checks what the static accessors of CoreComponent return as services appear, vanish or get
 * replaced. Build puts the services into the scene and Load fills the registry from them, so
 * whatever a test changes between the two calls decides what the registry finds.
 */
#include "engine/Runtime/Log.h"
#include "game/Core/ServiceScene.h"

#include <string>
#include <vector>

using Core::CoreComponent;

namespace {

struct CoreComponentTest : Tests::ServiceScene { };

}

TEST_F(CoreComponentTest, AccessorsReturnTheSixServiceComponentsOnceTheRegistryIsCreated)
{
    Build();
    Load();
    EXPECT_EQ(CoreComponent::AssetComponent().Get(), asset);
    EXPECT_EQ(CoreComponent::ProcedureComponent().Get(), procedure);
    EXPECT_EQ(CoreComponent::SoundComponent().Get(), sound);
    EXPECT_EQ(CoreComponent::UIManager().Get(), uiManager);
    EXPECT_EQ(CoreComponent::AccountComponent().Get(), account);
    EXPECT_EQ(CoreComponent::GameResourceComponent().Get(), resource);
}

TEST_F(CoreComponentTest, AMissingOrHiddenServiceReadsAsNoneWithoutALogLine)
{
    // Listening starts before Build, so a line logged while building or loading would be caught
    // too.
    std::vector<std::string> lines;
    int listener = Engine::Log::AddListener([&](std::string_view line) { lines.emplace_back(line); });
    Build();
    // The service pointers are valid after Build, and both changes must come before Load to affect
    // the lookup: one service is destroyed, the other sits on an inactive object.
    Engine::Destroy(&sound->gameObject());
    account->gameObject().SetActive(false);
    Load();
    Engine::Log::RemoveListener(listener);
    EXPECT_FALSE(CoreComponent::SoundComponent());
    EXPECT_FALSE(CoreComponent::AccountComponent());
    EXPECT_EQ(CoreComponent::UIManager().Get(), uiManager);
    EXPECT_TRUE(lines.empty());
}

TEST_F(CoreComponentTest, TheRegistryOutlivesItsComponentAndIsNeverRefreshed)
{
    Build();
    Load();
    Engine::Destroy(&core->gameObject());
    // With the original gone, only a registry that looks again could find the late one.
    Engine::Destroy(&asset->gameObject());
    auto* lateAsset = scene.CreateGameObject("LateAsset").AddComponent<Core::Asset::AssetComponent>();
    player.Tick();
    // Proves that a fresh search would find the late component, so the empty accessor below can
    // only mean that no search took place.
    ASSERT_EQ(scene.FindObjectOfType<Core::Asset::AssetComponent>(), lateAsset);
    EXPECT_EQ(CoreComponent::UIManager().Get(), uiManager);
    EXPECT_FALSE(CoreComponent::AssetComponent());
}

TEST_F(CoreComponentTest, ASecondRegistryOverwritesTheWholeRegistry)
{
    Build();
    Load();
    Engine::Destroy(&resource->gameObject());
    auto* newResource = scene.CreateGameObject("NewResource").AddComponent<Resource::GameResourceComponent>();
    player.Tick();
    // No tick follows, so adding the component is enough to fill the registry again.
    scene.CreateGameObject("SecondCore").AddComponent<CoreComponent>();
    EXPECT_EQ(CoreComponent::GameResourceComponent().Get(), newResource);
    // This service was not replaced, so the second pass arrives at the same component.
    EXPECT_EQ(CoreComponent::AssetComponent().Get(), asset);
}
