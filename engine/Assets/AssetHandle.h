#pragma once

#include "engine/Serialization/Asset.h"

#include <memory>
#include <string>
#include <utility>

namespace Engine {

// What LoadAssetSync returns: the asset, or empty when it could not be loaded.
class AssetHandle {
public:
    AssetHandle() = default;
    AssetHandle(std::shared_ptr<Asset> asset, std::string error)
        : m_asset(std::move(asset))
        , m_error(std::move(error))
    {
    }

    const std::shared_ptr<Asset>& AssetObject() const { return m_asset; }
    template<typename T> std::shared_ptr<T> AssetObject() const { return std::dynamic_pointer_cast<T>(m_asset); }
    // Why the asset is empty.
    const std::string& Error() const { return m_error; }

private:
    std::shared_ptr<Asset> m_asset;
    std::string m_error;
};

}
