#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"

namespace Engine {

class Button;

// A key that clicks the button on the same object, as a tap on it would:
// only while the button is shown and interactable and nothing covers its
// centre (a form or a mask above it takes the tap, so it takes the key), and
// never while a text field has the keys. A press with Ctrl or Alt held is
// another key. `key` is an SDL key code (32 is Space, 13 Return); a game
// pad's Start counts as Space.
class KeyShortcut : public Behaviour {
    ENGINE_COMPONENT(KeyShortcut, "Engine.KeyShortcut")
public:
    int32_t key { 0 };

    void Reflect(Fields& f) { f("key", key); }

    // Whether a tap at the button's centre would reach it now.
    bool IsReachable() const;

protected:
    void Update() override;
};

}
