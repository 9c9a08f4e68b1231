#pragma once

#include "engine/Scene/Math.h"
#include "engine/UI/PointerEventData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;

// The modifier keys held with a key press, as flags.
enum class KeyModifiers : uint8_t { None = 0, Shift = 1, Control = 2, Alt = 4 };
constexpr KeyModifiers operator|(KeyModifiers a, KeyModifiers b)
{
    return static_cast<KeyModifiers>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasModifier(KeyModifiers held, KeyModifiers wanted)
{
    return (static_cast<uint8_t>(held) & static_cast<uint8_t>(wanted)) != 0;
}

// A game pad's controls as the game reads them: the d-pad (the left stick counts as it), A, B and Start.
enum class GamepadButton : uint8_t { Up, Down, Left, Right, A, B, Start };

// One thing typed in a frame: a key press (key set, text empty) or text (key 0).
struct Keystroke {
    int key { 0 };
    KeyModifiers modifiers { KeyModifiers::None };
    std::string text {};
};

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
    static constexpr int TabKey = 9;
    static constexpr int ReturnKey = 13;
    static constexpr int SpaceKey = 32;
    static constexpr int DeleteKey = 127;
    static constexpr int RightKey = 0x4000004F;
    static constexpr int LeftKey = 0x40000050;
    static constexpr int HomeKey = 0x4000004A;
    static constexpr int EndKey = 0x4000004D;
    static constexpr int InsertKey = 0x40000049;
    static constexpr int DownKey = 0x40000051;
    static constexpr int UpKey = 0x40000052;

    // The stick's travel (of 1) inside which it counts as centred.
    static constexpr float StickDeadZone = 0.5f;
    // A direction held on the d-pad or the stick moves once, again after the delay, then at every interval.
    static constexpr float RepeatDelaySeconds = 0.4f;
    static constexpr float RepeatIntervalSeconds = 0.15f;

    static void QueuePointerDown(float x, float y, PointerButton button = PointerButton::Left);
    static void QueuePointerMove(float x, float y);
    static void QueuePointerUp(float x, float y, PointerButton button = PointerButton::Left);
    // Wheel travel in notches: y > 0 scrolls up (content moves down), at the pointer's position.
    static void QueueWheel(float deltaX, float deltaY);
    static void QueueKeyDown(int key, KeyModifiers modifiers = KeyModifiers::None);
    static void QueueKeyUp(int key);
    // A full click at a point: press and release in the same frame.
    static void QueueClick(float x, float y);
    // Text the player typed, UTF-8, as the window's text input delivers it
    // (an input method's result included). Control characters are dropped.
    static void QueueText(std::string_view utf8);
    // What an input method is composing, not yet typed: shown by the focused
    // field until text arrives or the composition is replaced. Empty ends it.
    static void QueueComposition(std::string_view utf8);

    // Game pads, each by the id the system gives it. A pad's buttons and stick count from its
    // connection; when it goes, what it held is let go. B is the back key: it goes down and up as
    // Escape does. The stick's axes run from -1 to 1, y up.
    static void QueueGamepadConnected(int pad);
    static void QueueGamepadDisconnected(int pad);
    static void QueueGamepadButton(int pad, GamepadButton button, bool down);
    static void QueueGamepadStick(int pad, Vector2 position);
    static int GamepadCount();
    // True in the frame the button went down; for a direction, also at each repeat while it is held.
    static bool GetGamepadButtonDown(GamepadButton button);
    // True in a frame where any pad's button went down or a direction moved.
    static bool AnyGamepadPress();

    // True during the frame in which the key went down / came up.
    static bool GetKeyDown(int key);
    static bool GetKeyUp(int key);
    // True while the key is held.
    static bool GetKey(int key);
    static bool IsPointerPressed();
    // True during the frame in which a press began.
    static bool GetPointerDown();
    // This frame's key presses and text, in the order they came.
    static const std::vector<Keystroke>& Keystrokes();
    // A text field took this frame's keystrokes: nothing else answers them
    // (a key shortcut, another field that gets the focus in the same frame).
    static void MarkKeystrokesTaken();
    static bool AreKeystrokesTaken();
    // The input method's composition as it stands (empty when none).
    static const std::string& CompositionString();

    // The system clipboard's text, as the window reads it; empty without a reader.
    using ClipboardReader = std::function<std::string()>;
    static void SetClipboardReader(ClipboardReader reader);
    static std::string ClipboardText();

    // The input phase: forgets last frame's key changes, then applies the
    // queued events. Install with player.SetInputPhase([&] { Input::ProcessFrame(scene); }).
    static void ProcessFrame(Scene& scene);
    // Drops queued events, every key and pointer state and the clipboard reader.
    static void Reset();
};

}
