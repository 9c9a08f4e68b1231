/*
 * Brings an asset package into use and loads assets from it. Either InitializeAsync hands its work
 * to Begin as steps, which fill the manifest and set the initialised flag last; the offline one
 * also verifies each listed file and mounts the folder in the main AssetDatabase. LoadAssetSync
 * then checks the flag and the manifest before it asks that database, so an operation's steps must
 * have finished before assets can be loaded.
 */
#include "engine/Assets/AssetPackage.h"

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetLocations.h"
#include "engine/Assets/Packages.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/Time.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/JsonText.h"

#include <fmt/format.h>

namespace Engine {

AssetPackage::AssetPackage(std::string name)
    : m_name(std::move(name))
{
}

// Returns the package to its uninitialised state at once, while the steps are merely stored in the
// operation. They capture `this`, so the package must stay alive and in place until they have run.
InitializationOperation AssetPackage::Begin(std::vector<std::function<void()>> steps)
{
    m_initialized = false;
    m_manifest = {};
    AssetDatabase::Main().Unmount(m_name);
    InitializationOperation operation;
    operation.m_state = std::make_shared<InitializationOperation::State>();
    operation.m_state->steps = std::move(steps);
    operation.m_state->lastFrame = Time::FrameCount();
    return operation;
}

InitializationOperation AssetPackage::InitializeAsync(const EditorSimulateModeParameters& parameters)
{
    std::string manifestPath = parameters.simulateManifestPath;
    return Begin({ [this, manifestPath] {
        try {
            m_manifest = Packages::SimulatedManifest(manifestPath);
        } catch (const AssetError& e) {
            Log::Warn(fmt::format("Package {} failed to initialise: {}", m_name, e.what()));
            throw;
        }
        m_initialized = true;
    } });
}

InitializationOperation AssetPackage::InitializeAsync(const OfflinePlayModeParameters& parameters)
{
    auto folder
        = parameters.packageFolder.empty() ? AssetLocations::PackagesFolder() / m_name : parameters.packageFolder;
    // A package the search found nowhere names the folders it was looked for in.
    std::string searched = parameters.packageFolder.empty()
        ? " (packages looked for in " + AssetLocations::PackagesSearched() + ")"
        : std::string();
    // Holds its text by value, as the steps that use it outlive this call.
    auto fail = [this, searched](const std::exception& e) {
        Log::Warn(fmt::format("Package {} failed to initialise: {}{}", m_name, e.what(), searched));
    };
    // Two steps, in this order, because the second walks the entries that the first one reads. If
    // either throws, the flag stays false and loads are refused.
    return Begin({
        [this, folder, fail] {
            try {
                auto manifestFile = folder / "manifest.json";
                std::string context = manifestFile.string() + ": ";
                m_manifest = PackageManifest::FromJson(ReadTextFile(manifestFile, context), context);
                if (m_manifest.packageName != m_name)
                    throw AssetError(context + "the manifest is of package " + m_manifest.packageName);
            } catch (const std::exception& e) {
                fail(e);
                throw;
            }
        },
        [this, folder, fail] {
            try {
                VerifyFiles(folder);
            } catch (const std::exception& e) {
                fail(e);
                throw;
            }
            m_initialized = true;
        },
    });
}

namespace {

void VerifyEntry(const PackageManifest::Entry& entry, const std::filesystem::path& folder)
{
    std::string context = fmt::format("refused {}: ", entry.path);
    auto file = folder / entry.path;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw AssetError(context + "the file is missing");
    if (!PackageManifest::IsInsideFolder(file, folder))
        throw AssetError(context + "it leads outside the package folder");
    auto bytes = ReadTextFile(file, context);
    // Compared before the hash, so a truncated file is reported with both sizes.
    if (bytes.size() != entry.size)
        throw AssetError(
            fmt::format("{}its size is {} bytes, the manifest says {}", context, bytes.size(), entry.size));
    if (PackageManifest::Hash(bytes) != entry.hash)
        throw AssetError(context + "its contents do not match the manifest's hash");
}

}

void AssetPackage::VerifyFiles(const std::filesystem::path& folder)
{
    // One bad entry throws before the mount below, so a package is mounted whole or not at all.
    for (auto& entry : m_manifest.entries)
        VerifyEntry(entry, folder);
    // The files were checked; each is checked again when it is first loaded,
    // in case it changed since.
    auto manifest = std::make_shared<PackageManifest>(m_manifest);
    // The locator shares ownership of its own copy of the manifest, so a later Begin that clears
    // m_manifest does not touch it.
    AssetDatabase::Main().Mount(m_name, [manifest, folder](std::string_view path, const std::string& context) {
        auto* entry = manifest->Find(path);
        if (!entry)
            throw AssetError(context + "not in the package");
        VerifyEntry(*entry, folder);
        return folder / entry->path;
    });
}

// An AssetError ends up as text in the empty handle; other exceptions pass through to the caller.
AssetHandle AssetPackage::LoadAssetSync(std::string_view path, const Fields::AssetReferenceType& type)
{
    std::string error;
    if (!m_initialized)
        error = "the package is not initialised";
    else if (!m_manifest.Find(path))
        error = "not in the package";
    if (error.empty()) {
        try {
            // The package name leads the path to the mount offline, or to the source folder in
            // simulation: "Assets/A.png" becomes "DefaultPackage/Assets/A.png".
            auto asset = AssetDatabase::Main().Load(m_name + "/" + std::string(path));
            if (type.accepts(asset.get()))
                return AssetHandle(std::move(asset), {});
            error = "not an asset of the requested kind";
        } catch (const AssetError& e) {
            error = e.what();
        }
    }
    error = fmt::format("{} {}: {}", m_name, path, error);
    Log::Warn("Cannot load " + error);
    // The text is moved away last, since the log line above still needs it.
    return AssetHandle(nullptr, std::move(error));
}

}
