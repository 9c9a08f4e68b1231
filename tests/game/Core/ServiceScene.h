/*
 * Base fixture for tests that need the game's services together in one scene. Build creates the
 * components under an inactive root and fills the pointers; Load then activates the root. A test
 * can add objects or set fields between the two calls, and drives frames through player
 * afterwards.
 */
#pragma once

#include "Account/AccountComponent.h"
#include "Core/Asset/AssetComponent.h"
#include "Core/CoreComponent.h"
#include "Core/MusicAndSound/SoundComponent.h"
#include "Core/Procedure/ProcedureComponent.h"
#include "Resource/GameResourceComponent.h"
#include "UI/UIManager.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"

#include <gtest/gtest.h>

namespace Tests {

// The scene's start-up objects: the registry first, then one object per
// service, all made under a hidden root and shown at once, as a scene load does.
struct ServiceScene : testing::Test {
    ServiceScene() { Engine::Time::Reset(); }

    template<typename T> T* AddService(const char* name)
    {
        return scene.CreateGameObject(name, &root).AddComponent<T>();
    }

    void Build()
    {
        // Must come before the first AddService: under an active root each service would wake up
        // as it is added, before the later ones exist.
        root.SetActive(false);
        core = AddService<Core::CoreComponent>("Core");
        asset = AddService<Core::Asset::AssetComponent>("AssetComponent");
        procedure = AddService<Core::Procedure::ProcedureComponent>("ProcedureComponent");
        sound = AddService<Core::MusicAndSound::SoundComponent>("SoundComponent");
        uiManager = AddService<UI::UIManager>("UIManager");
        account = AddService<Account::AccountComponent>("AccountComponent");
        resource = AddService<Resource::GameResourceComponent>("GameResourceComponent");
    }
    void Load() { root.SetActive(true); }

    // The order of these members matters: player and root are both initialised from scene, so it
    // has to be declared before them.
    Engine::Scene scene;
    Engine::Player player { scene };
    Engine::GameObject& root { scene.CreateGameObject("Scene") };
    // The service pointers stay null until Build has run.
    Core::CoreComponent* core {};
    Core::Asset::AssetComponent* asset {};
    Core::Procedure::ProcedureComponent* procedure {};
    Core::MusicAndSound::SoundComponent* sound {};
    UI::UIManager* uiManager {};
    Account::AccountComponent* account {};
    Resource::GameResourceComponent* resource {};
};

}
