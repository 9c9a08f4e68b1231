#pragma once

#include "engine/Serialization/Fields.h"

#include <memory>
#include <string_view>

namespace Engine {

class Asset;

// Resolves "asset:PATH" references of a file being read: the asset database
// at run time, the validator in assetpack.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    // The asset at `path` (relative to the assets folder) as `type`; throws
    // AssetError when it cannot be loaded or is of another type.
    virtual std::shared_ptr<Asset> ResolveAsset(std::string_view path, const Fields::AssetReferenceType& type) = 0;
};

}
