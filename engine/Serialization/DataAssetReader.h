#pragma once

#include "engine/Serialization/Asset.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AssetResolver;

// Reads a data asset file: { "type": "Level.LevelsConfig", ...fields }. The
// type must be registered (TypeRegistry::RegisterAsset); its fields may name
// other assets ("asset:PATH"), resolved through `assets`. Strict like scene
// files: unknown members and wrong kinds throw AssetError naming the file and field.
// The one member besides the fields is "art": notes for the tools that paint
// the asset's pictures (tools/artgen), skipped here.
class DataAssetReader {
public:
    static std::shared_ptr<Asset> Read(std::string_view text, const std::string& fileName, AssetResolver* assets);
};

}
