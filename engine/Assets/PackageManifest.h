#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The list of a package's files: each path (relative to the package folder,
// "Assets/UI/StartUI.prefab") with its size and 64-bit FNV-1a hash.
// Written by assetpack as "manifest.json" beside the files.
class PackageManifest {
public:
    struct Entry {
        std::string path;
        uint64_t size { 0 };
        uint64_t hash { 0 };
    };

    std::string packageName;
    std::vector<Entry> entries;

    const Entry* Find(std::string_view path) const;

    std::string ToJson() const;
    // Throws AssetError, after `context`, on bad text or an entry whose path
    // could leave the package folder.
    static PackageManifest FromJson(std::string_view text, const std::string& context);

    // Lists every regular file under `folder`, hashed; throws AssetError on a
    // path that cannot be packaged (see IsSafeRelativePath) or a link that
    // leads out of the folder.
    static PackageManifest Scan(const std::filesystem::path& folder, std::string packageName);

    static uint64_t Hash(std::string_view bytes);

    // A relative path of plain names: not absolute, no "." or "..", no
    // backslashes or empty parts. Such a path cannot name anything outside
    // the folder it is joined to, links aside.
    static bool IsSafeRelativePath(std::string_view path);
    // True when `file`, with every link followed, lies inside `folder`.
    static bool IsInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder);
};

}
