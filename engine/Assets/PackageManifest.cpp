/*
 * Describes a package folder as a list of paths, sizes and hashes, and moves that list to and from
 * JSON. Scan builds it from the files on disk and FromJson from text; both put each path through
 * IsSafeRelativePath, and Scan, which has the real files at hand, also follows links with
 * IsInsideFolder. A refused entry ends either one with an AssetError that starts with the context.
 */
#include "engine/Assets/PackageManifest.h"

#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/JsonExcerpt.h"
#include "engine/Serialization/JsonText.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>

namespace Engine {

const PackageManifest::Entry* PackageManifest::Find(std::string_view path) const
{
    for (auto& entry : entries) {
        if (entry.path == path)
            return &entry;
    }
    return nullptr;
}

uint64_t PackageManifest::Hash(std::string_view bytes)
{
    // The byte is mixed in before the multiplication, which is what sets FNV-1a apart from FNV-1.
    // The product wraps modulo 2^64, as the hash expects, and empty input returns this starting
    // value.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool PackageManifest::IsSafeRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos
        || path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The `<=` lets a trailing slash yield one last empty part: "a/" has size 2, the second turn
    // starts at 2, finds nothing and refuses the path.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        auto part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool PackageManifest::IsInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    std::error_code error;
    // Canonical paths need existing files, so a missing file or a broken link counts as outside.
    auto realFile = std::filesystem::canonical(file, error);
    if (error)
        return false;
    auto realFolder = std::filesystem::canonical(folder, error);
    if (error)
        return false;
    // Compares whole path components, not characters: /a/bc is not inside /a/b, as "bc" differs
    // from "b". The second test below refuses the folder itself.
    auto [folderEnd, fileIt] = std::mismatch(realFolder.begin(), realFolder.end(), realFile.begin(), realFile.end());
    return folderEnd == realFolder.end() && fileIt != realFile.end();
}

std::string PackageManifest::ToJson() const
{
    auto list = nlohmann::ordered_json::array();
    // The hash goes out as 16 zero-padded digits of text, since many JSON readers lose precision
    // in numbers above 2^53.
    for (auto& entry : entries)
        list.push_back(
            { { "path", entry.path }, { "size", entry.size }, { "hash", fmt::format("{:016x}", entry.hash) } });
    nlohmann::ordered_json document { { "package", packageName }, { "assets", std::move(list) } };
    return document.dump(1, '\t') + "\n";
}

PackageManifest PackageManifest::FromJson(std::string_view text, const std::string& context)
{
    auto document = ParseJsonText(text, context);
    auto fail = [&](const std::string& message) { throw AssetError(context + message); };
    if (!document.is_object() || !document.contains("package") || !document["package"].is_string()
        || !document.contains("assets") || !document["assets"].is_array())
        fail("a manifest is { \"package\": NAME, \"assets\": [ ... ] }");
    PackageManifest manifest;
    manifest.packageName = document["package"].get<std::string>();
    for (auto& item : document["assets"]) {
        if (!item.is_object() || !item.contains("path") || !item["path"].is_string() || !item.contains("size")
            || !item["size"].is_number_unsigned() || !item.contains("hash") || !item["hash"].is_string())
            fail("each asset is { \"path\": ..., \"size\": ..., \"hash\": ... }");
        Entry entry;
        entry.path = item["path"].get<std::string>();
        if (!IsSafeRelativePath(entry.path))
            fail("refused entry \"" + TextExcerpt(entry.path, 80) + "\": its path leaves the package folder");
        entry.size = item["size"].get<uint64_t>();
        auto hash = item["hash"].get<std::string>();
        size_t used = 0;
        try {
            entry.hash = std::stoull(hash, &used, 16);
        } catch (const std::exception&) {
            used = 0;
        }
        // The parse stops quietly at the first character that is no digit. Comparing `used` with
        // the length catches "0123456789abcdxy", where only 14 of 16 characters were read.
        if (hash.size() != 16 || used != hash.size())
            fail("entry \"" + TextExcerpt(entry.path, 80) + "\": the hash is not 16 hexadecimal digits");
        manifest.entries.push_back(std::move(entry));
    }
    return manifest;
}

PackageManifest PackageManifest::Scan(const std::filesystem::path& folder, std::string packageName)
{
    PackageManifest manifest;
    manifest.packageName = std::move(packageName);
    std::error_code error;
    // A folder that does not exist yields a manifest with a name and no entries.
    if (!std::filesystem::is_directory(folder, error))
        return manifest;
    for (auto it = std::filesystem::recursive_directory_iterator(folder);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        auto relative = std::filesystem::relative(it->path(), folder).generic_string();
        std::string context = folder.filename().string() + "/" + relative + ": ";
        // Both checks come before directories and dot files are skipped, so a link leading outside
        // is refused whatever it points at or is called.
        if (!IsSafeRelativePath(relative))
            throw AssetError(context + "this path cannot be packaged");
        if (!IsInsideFolder(it->path(), folder))
            throw AssetError(context + "refused: it leads outside the package folder");
        if (it->is_directory() || !it->is_regular_file())
            continue;
        if (it->path().filename().string().starts_with('.'))
            continue;
        auto bytes = ReadTextFile(it->path(), context);
        manifest.entries.push_back({ relative, bytes.size(), Hash(bytes) });
    }
    // Directory iteration has no fixed order; sorting makes two scans of the same files give the
    // same list.
    std::sort(manifest.entries.begin(), manifest.entries.end(), [](auto& a, auto& b) { return a.path < b.path; });
    return manifest;
}

}
