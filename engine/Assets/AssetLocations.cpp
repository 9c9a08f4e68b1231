/*
 * Works out the folders for assets and built packages. Both go through the same steps: Candidates
 * lists the possible places from the override, the environment variable or the defaults, Search
 * takes the first that is a directory, and Searched joins the same list into text for messages.
 * Nothing but the overrides is kept, so each call looks again.
 */
#include "engine/Assets/AssetLocations.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#ifndef LR_DATA_DIR
#define LR_DATA_DIR ""
#endif

namespace Engine {

namespace {

constexpr std::string_view CompiledDataFolder = LR_DATA_DIR;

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
    // Linux gives the path of the running program through this link; when it cannot be read, the
    // current directory stands in.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

// Every folder that may hold `folder`, in the order they are tried.
std::vector<std::filesystem::path> Candidates(
    const std::filesystem::path& override, const char* variable, const char* folder)
{
    // A folder set in code is the sole candidate: if it does not exist, the search does not fall
    // back to the others. The same holds for a variable that is not empty.
    if (!override.empty())
        return { override };
    if (const char* value = std::getenv(variable); value && *value)
        return { value };
    std::vector<std::filesystem::path> candidates;
    if (!CompiledDataFolder.empty())
        candidates.push_back(std::filesystem::path(CompiledDataFolder) / folder);
    auto program = ProgramFolder();
    candidates.push_back(program / folder);
    candidates.push_back(program.parent_path() / "share" / "luckyreels" / folder);
    return candidates;
}

// When no candidate of several is a directory, the second from the end is returned, the one beside
// the program: index 0 of two, or 1 of three with a compiled-in folder. Callers must therefore
// expect a folder that does not exist.
std::filesystem::path Search(const std::filesystem::path& override, const char* variable, const char* folder)
{
    auto candidates = Candidates(override, variable, folder);
    std::error_code error;
    for (auto& candidate : candidates) {
        if (std::filesystem::is_directory(candidate, error))
            return candidate;
    }
    // None exists: the build tree's place, as before there was a compiled-in folder.
    return candidates.size() == 1 ? candidates[0] : candidates[candidates.size() - 2];
}

std::string Searched(const std::filesystem::path& override, const char* variable, const char* folder)
{
    std::string text;
    for (auto& candidate : Candidates(override, variable, folder))
        text += (text.empty() ? "" : ", ") + candidate.string();
    return text;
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

std::string AssetLocations::AssetsSearched()
{
    return Searched(Overrides().assets, "LUCKYREELS_ASSETS", "assets");
}

std::string AssetLocations::PackagesSearched()
{
    return Searched(Overrides().packages, "LUCKYREELS_PACKAGES", "packages");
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
