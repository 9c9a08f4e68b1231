#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// Where the program finds its assets. The first that applies:
//   a folder set in code (tests, tools),
//   $LUCKYREELS_ASSETS / $LUCKYREELS_PACKAGES,
//   the data folder compiled in by the packager (CMake's LR_DATA_DIR), /assets
//     and /packages, when it exists,
//   <folder of the program>/assets and /packages (the build tree: CMake links
//     build/assets to the sources and assetpack writes build/packages),
//   <folder of the program>/../share/luckyreels/assets and /packages (installed).
class AssetLocations {
public:
    // The assets folder: the scene, Resources/, Data/ and the package sources.
    static std::filesystem::path AssetsFolder();
    // The folder holding built packages, one subfolder each ("DefaultPackage").
    static std::filesystem::path PackagesFolder();

    // The folders looked in, in order, for a message about a failed load:
    // "/a/assets, /b/assets".
    static std::string AssetsSearched();
    static std::string PackagesSearched();

    // An empty path returns to the search above.
    static void SetAssetsFolder(std::filesystem::path folder);
    static void SetPackagesFolder(std::filesystem::path folder);
};

}
