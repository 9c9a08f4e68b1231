#pragma once

#include "engine/Scene/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetResolver;

// Builds detached object trees from scene and prefab files (see DESIGN §4):
// a prefab is one root object, a scene is { "roots": [ ... ] }. References are
// resolved once the whole tree is built: "@A/B" and "@A/B:Type" from the
// file's root (in a scene the first name picks the root), "@" and "@:Type" for
// the root itself, "asset:PATH" through `assets` (null: asset references fail).
// Reading is strict: an unknown type, member or method, a reference that does
// not resolve, or a value of the wrong kind throws AssetError naming the file,
// the object's path and the field.
class PrefabReader {
public:
    // Deeper object trees than this are refused.
    static constexpr int MaximumObjectDepth = 64;

    static std::unique_ptr<GameObject> ReadPrefab(
        std::string_view text, const std::string& fileName, AssetResolver* assets);
    static std::vector<std::unique_ptr<GameObject>> ReadScene(
        std::string_view text, const std::string& fileName, AssetResolver* assets);
};

}
