#pragma once

#include "engine/Scene/GameObject.h"
#include "engine/Serialization/Asset.h"
#include "engine/Serialization/AssetResolver.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Loads assets by their path under the assets folder ("Data/Levels.asset",
// "DefaultPackage/Assets/UI/StartUI.prefab") and keeps each one once. The kind
// follows the extension: .prefab → Prefab, .asset → the data asset its "type"
// names, .png → Sprite. A path that could leave the folder is refused, and so
// is a chain of assets that leads back to itself.
class AssetDatabase : public AssetResolver {
public:
    // Finds the real file of a path under a mounted prefix, or throws AssetError.
    using FileLocator = std::function<std::filesystem::path(std::string_view relativePath, const std::string& context)>;

    explicit AssetDatabase(std::filesystem::path folder);

    // The database of the assets folder (AssetLocations), made on first use.
    static AssetDatabase& Main();
    // Forgets the main database (after the assets folder changed).
    static void ResetMain();

    const std::filesystem::path& Folder() const { return m_folder; }

    // Throws AssetError naming the file (and the object and field) on failure.
    std::shared_ptr<Asset> Load(std::string_view path);
    template<typename T> std::shared_ptr<T> Load(std::string_view path)
    {
        auto asset = std::dynamic_pointer_cast<T>(Load(path));
        if (!asset)
            ThrowWrongType(path);
        return asset;
    }
    // The root objects of a scene file, detached, for Scene::Adopt.
    std::vector<std::unique_ptr<GameObject>> LoadScene(std::string_view path);

    std::shared_ptr<Asset> ResolveAsset(std::string_view path, const Fields::AssetReferenceType& type) override;

    // Paths that start with "<prefix>/" are read through `locator` (a built
    // package) instead of the folder. Cached assets under the prefix are dropped.
    void Mount(const std::string& prefix, FileLocator locator);
    void Unmount(const std::string& prefix);

private:
    std::filesystem::path Locate(std::string_view path, const std::string& context) const;
    std::shared_ptr<Asset> Read(const std::string& path);
    [[noreturn]] static void ThrowWrongType(std::string_view path);

    std::filesystem::path m_folder;
    std::map<std::string, std::shared_ptr<Asset>> m_cache;
    std::vector<std::string> m_loading;
    std::map<std::string, FileLocator> m_mounts;
};

}
