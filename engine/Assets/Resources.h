#pragma once

#include "engine/Assets/Prefab.h"

#include <memory>
#include <string_view>

namespace Engine {

// Built-in resources: prefabs under assets/Resources/, usable before any
// package is ready. Load("PrivacyUI") is assets/Resources/PrivacyUI.prefab.
class Resources {
public:
    // Null, with a log line naming the file and the reason, when it cannot be loaded.
    static std::shared_ptr<Prefab> Load(std::string_view name);
};

}
