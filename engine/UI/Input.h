#pragma once

#include "engine/Scene/Math.h"
#include "engine/UI/PointerEventData.h"

#include <string>
#include <string_view>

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
    static constexpr int BackspaceKey = 8;
    static constexpr int ReturnKey = 13;

    static void QueuePointerDown(float x, float y, PointerButton button = PointerButton::Left);
    static void QueuePointerMove(float x, float y);
    static void QueuePointerUp(float x, float y, PointerButton button = PointerButton::Left);
    // Wheel travel in notches: y > 0 scrolls up (content moves down), at the pointer's position.
    static void QueueWheel(float deltaX, float deltaY);
    static void QueueKeyDown(int key);
    static void QueueKeyUp(int key);
    // A full click at a point: press and release in the same frame.
    static void QueueClick(float x, float y);
    // Text the player typed, UTF-8, as the window's text input delivers it
    // (an input method's result included). Control characters are dropped.
    static void QueueText(std::string_view utf8);

    // True during the frame in which the key went down / came up.
    static bool GetKeyDown(int key);
    static bool GetKeyUp(int key);
    // True while the key is held.
    static bool GetKey(int key);
    static bool IsPointerPressed();
    // True during the frame in which a press began.
    static bool GetPointerDown();
    // What was typed this frame, in order: the queued text, with "\b" for
    // each Backspace press and "\n" for each Return press among it.
    static const std::string& InputString();

    // The input phase: forgets last frame's key changes, then applies the
    // queued events. Install with player.SetInputPhase([&] { Input::ProcessFrame(scene); }).
    static void ProcessFrame(Scene& scene);
    // Drops queued events and every key and pointer state.
    static void Reset();
};

}
