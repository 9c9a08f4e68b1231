/*
 * Holds an asset manager together with one load mode for the editor and one for the running game.
 * Both modes are reflected; AssetManager::Init takes a mode as its argument.
 */
#pragma once

#include "Core/Asset/AssetLoadType.h"
#include "Core/Asset/AssetManager.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"

#include <memory>

namespace Core::Asset {

// The service that owns the asset manager; the scene picks the load mode.
class AssetComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(AssetComponent, "Core.Asset.AssetComponent")
public:
    AssetLoadType editorLoadType { AssetLoadType::EditorSimulateMode };
    AssetLoadType runtimeLoadType { AssetLoadType::OfflinePlayMode };
    // Made and destroyed with the component, and left out of Reflect.
    std::unique_ptr<AssetManager> assetManager { std::make_unique<AssetManager>() };

    void Reflect(Engine::Fields& f)
    {
        f("editorLoadType", editorLoadType);
        f("runtimeLoadType", runtimeLoadType);
    }
};

}
