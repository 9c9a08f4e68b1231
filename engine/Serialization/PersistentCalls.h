#pragma once

#include "engine/Scene/ComponentType.h"
#include "engine/Scene/Ref.h"

#include <string>
#include <vector>

namespace Engine {

class Component;

// Bindings a scene file gives a control's event: public methods of
// components in the same file, run before any handler added in code.
//   "onClick": [{ "target": "@Controls/Spin:UI.UIGame", "method": "DoOnce" }]
struct PersistentCall {
    Ref<Component> target;
    std::string method;
};

struct PersistentCalls {
    std::vector<PersistentCall> calls;

    bool IsEmpty() const { return calls.empty(); }
    // Calls each bound method whose target still exists, in file order.
    void Invoke(const BindingValue& value = {}) const;
};

}
