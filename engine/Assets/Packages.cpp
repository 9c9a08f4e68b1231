/*
 * Keeps the registry of packages and of manifests listed in memory, both in one static
 * PackageSystem that Shutdown empties again. CreatePackage makes a package once per name, and
 * later calls hand out the same pointer, which stays good until Shutdown. BuildSimulatedManifest
 * stores either a scan or its error under a path string, and SimulatedManifest later returns the
 * one or throws the other.
 */
#include "engine/Assets/Packages.h"

#include "engine/Assets/AssetDatabase.h"
#include "engine/Runtime/Log.h"
#include "engine/Serialization/AssetError.h"

#include <cassert>
#include <map>
#include <memory>
#include <variant>

namespace Engine {

namespace {

struct PackageSystem {
    bool initialized { false };
    std::map<std::string, std::unique_ptr<AssetPackage>, std::less<>> packages;
    // Borrowed: SetDefaultPackage stores the pointer as given, and Shutdown clears it along with
    // the packages.
    AssetPackage* defaultPackage { nullptr };
    // A manifest, or why the folder could not be listed.
    std::map<std::string, std::variant<PackageManifest, std::string>> simulated;
};

PackageSystem& State()
{
    static PackageSystem system;
    return system;
}

}

void Packages::Initialize()
{
    State().initialized = true;
}

bool Packages::IsInitialized()
{
    return State().initialized;
}

void Packages::Shutdown()
{
    auto& state = State();
    // Unmounted by name while the map still holds the names and the packages are still alive.
    for (auto& [name, package] : state.packages)
        AssetDatabase::Main().Unmount(name);
    state.packages.clear();
    state.simulated.clear();
    state.defaultPackage = nullptr;
    state.initialized = false;
}

AssetPackage* Packages::CreatePackage(const std::string& name)
{
    auto& state = State();
    assert(state.initialized && "Packages::Initialize must run before a package is created");
    // A new name gets a null entry here, which the next lines fill; a known name gives the
    // existing package.
    auto& package = state.packages[name];
    if (!package)
        package = std::make_unique<AssetPackage>(name);
    return package.get();
}

AssetPackage* Packages::GetPackage(std::string_view name)
{
    auto& packages = State().packages;
    auto it = packages.find(name);
    return it == packages.end() ? nullptr : it->second.get();
}

void Packages::SetDefaultPackage(AssetPackage* package)
{
    State().defaultPackage = package;
}

AssetPackage* Packages::DefaultPackage()
{
    return State().defaultPackage;
}

std::string Packages::BuildSimulatedManifest(std::string_view packageName)
{
    auto folder = AssetDatabase::Main().Folder() / std::string(packageName);
    std::string path = (folder / "manifest.json").string() + " (simulated)";
    // One slot per path: building again replaces the earlier result, be it a list or an error.
    auto& entry = State().simulated[path];
    try {
        entry = PackageManifest::Scan(folder, std::string(packageName));
    } catch (const AssetError& e) {
        // Initialising with this path fails with the same message.
        Log::Warn(e.what());
        entry = std::string(e.what());
    }
    return path;
}

const PackageManifest& Packages::SimulatedManifest(const std::string& manifestPath)
{
    auto& simulated = State().simulated;
    auto it = simulated.find(manifestPath);
    if (it == simulated.end())
        throw AssetError(manifestPath + ": no simulated manifest of that path was built");
    if (auto* error = std::get_if<std::string>(&it->second))
        throw AssetError(*error);
    return std::get<PackageManifest>(it->second);
}

}
