#pragma once

#include <string>

namespace Engine {

// Base of everything loaded from the assets folder or a package: sprites,
// fonts, prefabs, data assets. Assets are shared (std::shared_ptr) because
// the package cache and every component that shows one hold them alike.
class Asset {
public:
    virtual ~Asset() = default;

    // The asset's path as it was loaded ("Assets/UI/StartUI.prefab", "Data/Levels.asset").
    const std::string& AssetPath() const { return m_assetPath; }
    void SetAssetPath(std::string path) { m_assetPath = std::move(path); }

private:
    std::string m_assetPath;
};

}
