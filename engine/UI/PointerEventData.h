#pragma once

#include "engine/Scene/Math.h"
#include "engine/Scene/Ref.h"

namespace Engine {

class GameObject;

enum class PointerButton { Left, Right, Middle };

// What a pointer handler is told. Positions are canvas reference pixels, y up.
struct PointerEventData {
    Vector2 position;
    // Where the press began.
    Vector2 pressPosition;
    // Travel since the previous event of this pointer.
    Vector2 delta;
    // Wheel travel in notches: y > 0 away from the player (scroll up), x > 0 to the right.
    Vector2 scrollDelta;
    PointerButton button { PointerButton::Left };
    // The object the raycast found under the pointer (null over nothing).
    Ref<GameObject> pointerCurrentRaycast;
    // The object that took the press, and the one that takes the drag.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    bool dragging { false };
    // A click is still possible: the press has not turned into a drag.
    bool eligibleForClick { false };

    bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

}
