/*
 * Checks a tree of asset files by loading them, then copies one package out of it with a manifest
 * beside the files. Validate lists the usable paths first and hands them to an AssetDatabase,
 * gathering problems as text instead of stopping at the first. Build starts with that same check
 * and writes nothing if it reports anything. After that PackageManifest::Scan decides which files
 * are copied. An empty list from either method means success.
 */
#include "engine/Assets/PackageBuilder.h"

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/PackageManifest.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Serialization/AssetError.h"

#include <algorithm>

namespace Engine {

namespace {

namespace fs = std::filesystem;

// Tests each part of the path, not just the file name, so "UI/.cache/a.png" counts as hidden
// because of its middle part.
bool IsHidden(const fs::path& relative)
{
    return std::any_of(
        relative.begin(), relative.end(), [](const fs::path& part) { return part.string().starts_with('.'); });
}

}

std::vector<std::string> PackageBuilder::Validate(const fs::path& assetsFolder)
{
    std::vector<std::string> problems;
    std::error_code error;
    if (!fs::is_directory(assetsFolder, error))
        return { assetsFolder.string() + ": no such folder" };
    AssetDatabase database(assetsFolder);
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(assetsFolder); it != fs::recursive_directory_iterator(); ++it) {
        auto relative = fs::relative(it->path(), assetsFolder);
        if (IsHidden(relative)) {
            // Skipping a hidden folder also stops the walk from descending into it, so its
            // contents are never visited.
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        auto path = relative.generic_string();
        if (!PackageManifest::IsSafeRelativePath(path))
            problems.push_back(path + ": this name cannot be used in an asset path");
        else if (!PackageManifest::IsInsideFolder(it->path(), assetsFolder))
            problems.push_back(path + ": refused: it leads outside the assets folder");
        else if (it->is_regular_file())
            files.push_back(path);
    }
    // Directory order is unspecified; sorting makes the load problems come out in the same order
    // on each run.
    std::sort(files.begin(), files.end());
    for (auto& path : files) {
        auto extension = fs::path(path).extension().string();
        // The catch sits inside the loop, so one bad file adds its message and the remaining files
        // are still read. Files with other extensions are not loaded.
        try {
            if (extension == ".scene")
                database.LoadScene(path);
            else if (extension == ".prefab" || extension == ".asset" || extension == ".png")
                database.Load(path);
        } catch (const AssetError& e) {
            problems.push_back(e.what());
        }
    }
    return problems;
}

std::vector<std::string> PackageBuilder::Build(
    const fs::path& assetsFolder, const std::string& packageName, const fs::path& outputFolder)
{
    auto problems = Validate(assetsFolder);
    if (!problems.empty())
        return problems;
    PackageManifest manifest;
    try {
        manifest = PackageManifest::Scan(assetsFolder / packageName, packageName);
    } catch (const AssetError& e) {
        return { e.what() };
    }

    std::error_code error;
    if (fs::exists(outputFolder, error)) {
        // An existing folder qualifies for removal only with a manifest.json in it or with no
        // contents; anything else is left untouched, which protects a mistyped output path.
        bool earlierBuild = fs::exists(outputFolder / "manifest.json", error) || fs::is_empty(outputFolder, error);
        if (!earlierBuild)
            return { outputFolder.string() + ": exists and is not a package; refusing to replace it" };
        fs::remove_all(outputFolder, error);
        if (error)
            return { outputFolder.string() + ": cannot remove the earlier build: " + error.message() };
    }
    for (auto& entry : manifest.entries) {
        auto target = outputFolder / entry.path;
        fs::create_directories(target.parent_path(), error);
        // The copy is tried only when the folder was made, so the single check below reports
        // whichever of the two steps failed.
        if (!error)
            fs::copy_file(assetsFolder / packageName / entry.path, target, error);
        if (error)
            return { target.string() + ": cannot write: " + error.message() };
    }
    // With no entries the loop above created no folder, so it is made here before the manifest
    // goes in.
    fs::create_directories(outputFolder, error);
    if (auto written = AtomicFile::Write(outputFolder / "manifest.json", manifest.ToJson()); written.IsError())
        return { written.GetError().Message() };
    return {};
}

}
