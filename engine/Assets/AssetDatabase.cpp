/*
 * Turns asset paths into loaded objects that are shared through a cache. A request goes through
 * Load, which answers from the cache or calls Read; Read has Locate find the file, under a mount
 * or in the folder, and picks the reader by extension. The prefab and data readers get this
 * database as their resolver, so references inside an asset come back through ResolveAsset into
 * Load. The list of paths being loaded spans these nested calls and exposes cycles. No lock is
 * taken here, so calls must not overlap on several threads.
 */
#include "engine/Assets/AssetDatabase.h"

#include "engine/Assets/AssetLocations.h"
#include "engine/Assets/PackageManifest.h"
#include "engine/Assets/Prefab.h"
#include "engine/Assets/Sprite.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/DataAssetReader.h"
#include "engine/Serialization/JsonText.h"
#include "engine/Serialization/PrefabReader.h"

#include <algorithm>

namespace Engine {

namespace {

std::unique_ptr<AssetDatabase>& MainDatabase()
{
    static std::unique_ptr<AssetDatabase> database;
    return database;
}

}

AssetDatabase::AssetDatabase(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
}

AssetDatabase& AssetDatabase::Main()
{
    auto& database = MainDatabase();
    if (!database)
        database = std::make_unique<AssetDatabase>(AssetLocations::AssetsFolder());
    return *database;
}

// The mounts and cached assets go with the database, and references taken from Main() before this
// dangle. The next Main() looks the assets folder up again.
void AssetDatabase::ResetMain()
{
    MainDatabase().reset();
}

void AssetDatabase::ThrowWrongType(std::string_view path)
{
    throw AssetError(std::string(path) + ": not an asset of the expected kind");
}

void AssetDatabase::Mount(const std::string& prefix, FileLocator locator)
{
    // Drops what was cached from the former source, so the next load goes through the new locator.
    Unmount(prefix);
    m_mounts[prefix] = std::move(locator);
}

void AssetDatabase::Unmount(const std::string& prefix)
{
    m_mounts.erase(prefix);
    // The slash keeps neighbours apart: unmounting "UI" drops "UI/A.png" but leaves "UI2/A.png".
    // Holders of a dropped asset keep it alive through their own pointer.
    std::erase_if(m_cache, [&](auto& item) { return item.first.starts_with(prefix + "/"); });
}

std::filesystem::path AssetDatabase::Locate(std::string_view path, const std::string& context) const
{
    if (!PackageManifest::IsSafeRelativePath(path))
        throw AssetError(context + "refused: the path leaves the assets folder");
    for (auto& [prefix, locator] : m_mounts) {
        // With the prefix "DefaultPackage", "DefaultPackage/Assets/A.png" reaches the locator as
        // "Assets/A.png". The size test comes first so that there is a character after the prefix
        // to look at.
        if (path.size() > prefix.size() && path.starts_with(prefix) && path[prefix.size()] == '/')
            return locator(path.substr(prefix.size() + 1), context);
    }
    auto file = m_folder / std::filesystem::path(std::string(path));
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        // An install keeps a package's files once, built: a path under the package's name that the
        // assets folder lacks reads the built file, the one the mounted package reads later.
        auto packages = AssetLocations::PackagesFolder();
        auto built = packages / std::filesystem::path(std::string(path));
        if (std::filesystem::is_regular_file(built, error) && PackageManifest::IsInsideFolder(built, packages))
            return built;
        throw AssetError(context + "no such asset");
    }
    if (!PackageManifest::IsInsideFolder(file, m_folder))
        throw AssetError(context + "refused: it leads outside the assets folder");
    return file;
}

std::shared_ptr<Asset> AssetDatabase::Load(std::string_view path)
{
    std::string key(path);
    if (auto it = m_cache.find(key); it != m_cache.end())
        return it->second;
    // A path still being read is asked for again: if A refers to B and B to A, the message ends in
    // "A -> B -> A".
    if (std::find(m_loading.begin(), m_loading.end(), key) != m_loading.end()) {
        std::string chain;
        for (auto& loading : m_loading)
            chain += loading + " -> ";
        throw AssetError(key + ": assets refer to each other in a cycle: " + chain + key);
    }
    m_loading.push_back(key);
    std::shared_ptr<Asset> asset;
    try {
        asset = Read(key);
    } catch (...) {
        // Without this a later load of the same path would be reported as a cycle instead of being
        // tried again.
        m_loading.pop_back();
        throw;
    }
    m_loading.pop_back();
    asset->SetAssetPath(key);
    m_cache.emplace(key, asset);
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::Read(const std::string& path)
{
    std::string context = path + ": ";
    auto file = Locate(path, context);
    auto extension = std::filesystem::path(path).extension().string();
    if (extension == ".png")
        return Sprite::Load(file, context);
    if (extension == ".prefab")
        return std::make_shared<Prefab>(PrefabReader::ReadPrefab(ReadTextFile(file, context), path, this));
    if (extension == ".asset")
        return DataAssetReader::Read(ReadTextFile(file, context), path, this);
    throw AssetError(context + "unknown kind of asset (expected .prefab, .asset or .png)");
}

std::vector<std::unique_ptr<GameObject>> AssetDatabase::LoadScene(std::string_view path)
{
    std::string context = std::string(path) + ": ";
    auto file = Locate(path, context);
    return PrefabReader::ReadScene(ReadTextFile(file, context), std::string(path), this);
}

std::shared_ptr<Asset> AssetDatabase::ResolveAsset(std::string_view path, const Fields::AssetReferenceType& type)
{
    auto asset = Load(path);
    if (!type.accepts(asset.get()))
        throw AssetError("asset:" + std::string(path) + " is not of the kind this field holds");
    return asset;
}

}
