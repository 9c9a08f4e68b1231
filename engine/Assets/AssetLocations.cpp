/*
 * Works out the assets and packages folders anew on each call, through one search shared by both.
 * Nothing found is remembered, so a changed override or environment variable counts from the next
 * call.
 */
#include "engine/Assets/AssetLocations.h"

#include <cstdlib>
#include <system_error>

namespace Engine {

namespace {

struct Locations {
    std::filesystem::path assets;
    std::filesystem::path packages;
};

Locations& Overrides()
{
    static Locations locations;
    return locations;
}

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the current folder stands in for the program's.
    return error ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path Search(const std::filesystem::path& override, const char* variable, const char* folder)
{
    if (!override.empty())
        return override;
    if (const char* value = std::getenv(variable); value && *value)
        return value;
    auto program = ProgramFolder();
    auto local = program / folder;
    std::error_code error;
    if (std::filesystem::is_directory(local, error))
        return local;
    // For a program in /usr/bin this gives /usr/share/luckyreels/assets.
    auto installed = program.parent_path() / "share" / "luckyreels" / folder;
    if (std::filesystem::is_directory(installed, error))
        return installed;
    // Neither folder exists, so the result may name a missing folder; callers find out when they
    // open a file.
    return local;
}

}

std::filesystem::path AssetLocations::AssetsFolder()
{
    return Search(Overrides().assets, "LUCKYREELS_ASSETS", "assets");
}

std::filesystem::path AssetLocations::PackagesFolder()
{
    return Search(Overrides().packages, "LUCKYREELS_PACKAGES", "packages");
}

void AssetLocations::SetAssetsFolder(std::filesystem::path folder)
{
    Overrides().assets = std::move(folder);
}

void AssetLocations::SetPackagesFolder(std::filesystem::path folder)
{
    Overrides().packages = std::move(folder);
}

}
