#include "engine/Assets/AssetLocations.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using Engine::AssetLocations;

namespace {

std::filesystem::path ProgramFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

}

// The order the program tries, and the same list in a failed load's message: a folder set in code, else
// the variable, else the packager's compiled-in folder, the program's own folder and then the installed
// place beside it.
TEST(AssetLocations, SearchesTheFoldersInOrderAndNamesThem)
{
    unsetenv("LUCKYREELS_ASSETS");
    unsetenv("LUCKYREELS_PACKAGES");
    auto program = ProgramFolder();
    // A packager's build names its compiled-in folder first.
    EXPECT_TRUE(AssetLocations::AssetsSearched().ends_with(
        (program / "assets").string() + ", " + (program.parent_path() / "share/luckyreels/assets").string()))
        << AssetLocations::AssetsSearched();
    EXPECT_TRUE(AssetLocations::PackagesSearched().ends_with(
        (program / "packages").string() + ", " + (program.parent_path() / "share/luckyreels/packages").string()))
        << AssetLocations::PackagesSearched();

    setenv("LUCKYREELS_ASSETS", "/from/variable", 1);
    EXPECT_EQ(AssetLocations::AssetsFolder(), "/from/variable");
    EXPECT_EQ(AssetLocations::AssetsSearched(), "/from/variable");

    AssetLocations::SetAssetsFolder("/from/code");
    EXPECT_EQ(AssetLocations::AssetsFolder(), "/from/code");
    EXPECT_EQ(AssetLocations::AssetsSearched(), "/from/code");
    AssetLocations::SetAssetsFolder({});
    unsetenv("LUCKYREELS_ASSETS");
}
