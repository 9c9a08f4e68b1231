#pragma once

#include "engine/Scene/Math.h"
#include "engine/UI/PointerEventData.h"

namespace Engine {

class Scene;

// The player's keys and pointer, one frame at a time. Events are injected:
// the window loop feeds what SDL reports, tests and automation queue
// synthetic ones. Queued events take effect in the Player's input phase
// (ProcessFrame), in the order queued; pointer events then go through the
// scene's EventSystem. Pointer positions are canvas reference pixels, y up.
// Key codes are SDL key codes (27 is Escape, which is also the back key).
class Input {
public:
    static constexpr int EscapeKey = 27;

    static void QueuePointerDown(float x, float y, PointerButton button = PointerButton::Left);
    static void QueuePointerMove(float x, float y);
    static void QueuePointerUp(float x, float y, PointerButton button = PointerButton::Left);
    // Wheel travel in notches: y > 0 scrolls up (content moves down), at the pointer's position.
    static void QueueWheel(float deltaX, float deltaY);
    static void QueueKeyDown(int key);
    static void QueueKeyUp(int key);
    // A full click at a point: press and release in the same frame.
    static void QueueClick(float x, float y);

    // True during the frame in which the key went down / came up.
    static bool GetKeyDown(int key);
    static bool GetKeyUp(int key);
    // True while the key is held.
    static bool GetKey(int key);
    static Vector2 PointerPosition();
    static bool IsPointerPressed();

    // The input phase: forgets last frame's key changes, then applies the
    // queued events. Install with player.SetInputPhase([&] { Input::ProcessFrame(scene); }).
    static void ProcessFrame(Scene& scene);
    // Drops queued events and every key and pointer state.
    static void Reset();
};

}
