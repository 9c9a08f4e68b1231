#pragma once

#include <cstdint>

namespace Core::Asset {

enum class AssetLoadType : int32_t {
    // The package straight from the assets folder: a designer's edit shows without a rebuild.
    EditorSimulateMode = 0,
    // The package the build made.
    OfflinePlayMode = 1,
    // A package served by a host; nothing is prepared.
    HostPlayMode = 2,
};

}
