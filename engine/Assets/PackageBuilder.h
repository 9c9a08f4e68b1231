#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// What assetpack does: checks the assets folder and writes a built package.
// Each problem is one line naming the file (and, for scene files, the object
// and the field).
class PackageBuilder {
public:
    // Reads every scene, prefab, data asset and picture under `assetsFolder`:
    // every type and field must be known and every reference must resolve.
    static std::vector<std::string> Validate(const std::filesystem::path& assetsFolder);

    // Validates, then writes `outputFolder`: the files of assets/<packageName>/
    // and "manifest.json", written last. An existing output folder is replaced
    // only if it holds a manifest (it is an earlier build) or nothing at all.
    static std::vector<std::string> Build(const std::filesystem::path& assetsFolder, const std::string& packageName,
        const std::filesystem::path& outputFolder);
};

}
