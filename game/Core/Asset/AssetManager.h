#pragma once

#include "Core/Asset/AssetLoadType.h"
#include "Core/Asset/IAssetManager.h"
#include "engine/Assets/AssetPackage.h"
#include "engine/Assets/Packages.h"
#include "engine/Assets/Prefab.h"
#include "engine/Assets/Sprite.h"
#include "engine/Runtime/Routine.h"
#include "engine/Scene/Component.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Core::Asset {

// Prepares the one asset package the forms come from, and loads assets from it.
class AssetManager : public IAssetManager {
public:
    static constexpr const char* PackageName = "DefaultPackage";

    // The package, once Init's first step has run (looked up, so it never
    // outlives the package system).
    static Engine::AssetPackage* Package() { return m_created ? Engine::Packages::GetPackage(PackageName) : nullptr; }

    // A timed routine: sets the package up at once, then waits for its
    // initialisation (offline or simulated) and calls `afterInitAction`,
    // whether or not the initialisation succeeded.
    Engine::Routine Init(std::function<void()> afterInitAction, AssetLoadType loadType);

    // The asset at `path`: a data asset or prefab as std::shared_ptr<T>, or,
    // for a component type, that component on the prefab's root (the template,
    // to be instantiated). Throws "<dotted type>:<path>加载失败！" when it cannot be loaded.
    template<typename T> static auto LoadAssetSync(const std::string& path)
    {
        if constexpr (std::is_base_of_v<Engine::Component, T>) {
            auto prefab = LoadFromPackage<Engine::Prefab>(path, T::StaticType().name);
            auto* component = prefab->Root().template GetComponent<T>();
            if (!component)
                throw std::runtime_error(Failure(T::StaticType().name, path));
            return static_cast<const T*>(component);
        } else {
            return LoadFromPackage<T>(path, TypeNameOf<T>());
        }
    }

private:
    template<typename T> static std::string TypeNameOf()
    {
        if constexpr (requires { T::TypeName; })
            return T::TypeName;
        else if constexpr (std::is_same_v<T, Engine::Prefab>)
            return "Engine.Prefab";
        else if constexpr (std::is_same_v<T, Engine::Sprite>)
            return "Engine.Sprite";
        else
            return "Engine.Asset";
    }
    static std::string Failure(const std::string& typeName, const std::string& path)
    {
        return typeName + ":" + path + "加载失败！";
    }

    template<typename T> static std::shared_ptr<T> LoadFromPackage(const std::string& path, const std::string& typeName)
    {
        std::shared_ptr<T> asset;
        if (auto* package = Package())
            asset = package->LoadAssetSync<T>(path).template AssetObject<T>();
        if (!asset)
            throw std::runtime_error(Failure(typeName, path));
        return asset;
    }

    // The initialisations to wait on, started with their mode's parameters.
    Engine::InitializationOperation SetOfflinePlayMode();
    Engine::InitializationOperation SetEditorSimulateMode();

    static inline bool m_created { false };
};

}
