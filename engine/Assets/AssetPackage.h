#pragma once

#include "engine/Assets/PackageManifest.h"
#include "engine/Serialization/Asset.h"
#include "engine/Serialization/Fields.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Simulation: the package is the source folder assets/<name>/, listed by
// Packages::BuildSimulatedManifest, whose result goes here.
struct EditorSimulateModeParameters {
    std::string simulateManifestPath;
};

// Offline: the package that assetpack built, in PackagesFolder()/<name>/
// unless `packageFolder` names another.
struct OfflinePlayModeParameters {
    std::filesystem::path packageFolder;
};

// The package's initialisation, in progress. A routine may co_await it. It
// moves one step per frame as it is polled (read the manifest, then check the
// files), so it is never done before a later frame than the one it began in.
class InitializationOperation {
public:
    bool IsDone() const;
    bool Succeeded() const;
    // What failed, when done without success.
    const std::string& Error() const;

private:
    friend class AssetPackage;
    struct State {
        std::vector<std::function<void()>> steps;
        size_t nextStep { 0 };
        int64_t lastFrame { 0 };
        bool done { false };
        std::string error;
    };
    std::shared_ptr<State> m_state;
};

// What LoadAssetSync returns: the asset, or empty when it could not be loaded.
class AssetHandle {
public:
    AssetHandle() = default;
    AssetHandle(std::shared_ptr<Asset> asset, std::string error)
        : m_asset(std::move(asset))
        , m_error(std::move(error))
    {
    }

    const std::shared_ptr<Asset>& AssetObject() const { return m_asset; }
    template<typename T> std::shared_ptr<T> AssetObject() const { return std::dynamic_pointer_cast<T>(m_asset); }
    // Why the asset is empty.
    const std::string& Error() const { return m_error; }

private:
    std::shared_ptr<Asset> m_asset;
    std::string m_error;
};

// One asset package ("DefaultPackage"). Its paths are relative to the
// package folder: "Assets/UI/StartUI.prefab" is assets/DefaultPackage/Assets/UI/StartUI.prefab
// in simulation, and that file of the built package offline.
class AssetPackage {
public:
    explicit AssetPackage(std::string name);

    const std::string& Name() const { return m_name; }
    bool IsInitialized() const { return m_initialized; }

    InitializationOperation InitializeAsync(const EditorSimulateModeParameters& parameters);
    InitializationOperation InitializeAsync(const OfflinePlayModeParameters& parameters);

    // Loads the asset at `path`, which the manifest must list, as `type`. The
    // handle is empty, with a log line, when it cannot be loaded.
    AssetHandle LoadAssetSync(std::string_view path, const Fields::AssetReferenceType& type);
    template<typename T> AssetHandle LoadAssetSync(std::string_view path)
    {
        return LoadAssetSync(path, Fields::AssetTypeOf<T>());
    }

private:
    InitializationOperation Begin(std::vector<std::function<void()>> steps);
    void VerifyFiles(const std::filesystem::path& folder);

    std::string m_name;
    PackageManifest m_manifest;
    bool m_initialized { false };
};

}
