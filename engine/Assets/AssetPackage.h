#pragma once

#include "engine/Assets/AssetHandle.h"
#include "engine/Assets/InitializationOperation.h"
#include "engine/Assets/PackageManifest.h"
#include "engine/Serialization/Fields.h"

#include <filesystem>
#include <functional>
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
