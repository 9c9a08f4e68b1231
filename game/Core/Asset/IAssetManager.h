/*
 * An empty interface whose virtual destructor allows deletion through the base.
 */
#pragma once

namespace Core::Asset {

class IAssetManager {
public:
    virtual ~IAssetManager() = default;
};

}
