/*
 * Turns queued input into state that the rest of the engine reads one frame at a time. The Queue
 * functions only append to a single list; ProcessFrame takes that list, clears the previous
 * frame's changes and applies the events in order. Pad events go through ApplyPadEvent, keys
 * through PressKey and ReleaseKey, and pointer events on to the scene's EventSystem.
 * RepeatDirections runs last, once the held buttons and sticks are final. The getters read the
 * same shared InputState, so what is queued shows in them only after the next ProcessFrame.
 */
#include "engine/UI/Input.h"

#include "engine/Runtime/Log.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/EventSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// One record serves all kinds, so a field's meaning depends on kind: value is a pointer position,
// wheel travel or a stick position, and key is a key code or, for pad events, the pad's id. The
// Queue functions fill it by position, so the order of the fields matters.
struct QueuedEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,
        KeyDown,
        KeyUp,
        Text,
        Composition,
        PadConnected,
        PadDisconnected,
        PadButton,
        PadStick
    };
    Kind kind;
    Vector2 value;
    PointerButton button { PointerButton::Left };
    int key { 0 };
    std::string text {};
    KeyModifiers modifiers { KeyModifiers::None };
    GamepadButton padButton { GamepadButton::A };
    bool down { false };
};

// Must equal the number of GamepadButton enumerators, Up to Start, because held and padDown are
// indexed by them.
constexpr size_t PadButtons = 7;
// Up, Down, Left and Right are enumerators 0 to 3, so an index below this is a direction.
constexpr size_t Directions = 4;

struct Pad {
    int id { 0 };
    std::array<bool, PadButtons> held {};
    Vector2 stick;
};

// How long each direction has been held, and when it moves again; negative while let go.
struct DirectionRepeat {
    float heldFor { -1 };
    // Measured on the same clock as heldFor, not as time remaining.
    float nextMove { 0 };
};

// Two lifetimes share this struct: held, composition, pointer, pointerPressed, pads and repeats
// carry over between frames, while wentDown, cameUp, keystrokes, keystrokesTaken, pointerWentDown
// and padDown start afresh in each ProcessFrame.
struct InputState {
    std::vector<QueuedEvent> queue;
    std::vector<int> held;
    std::vector<int> wentDown;
    std::vector<int> cameUp;
    std::vector<Keystroke> keystrokes;
    std::string composition;
    bool keystrokesTaken { false };
    Input::ClipboardReader clipboard;
    Vector2 pointer;
    bool pointerPressed { false };
    bool pointerWentDown { false };
    std::vector<Pad> pads;
    std::array<bool, PadButtons> padDown {};
    std::array<DirectionRepeat, Directions> repeats {};
};

InputState& State()
{
    static InputState state;
    return state;
}

bool Holds(const std::vector<int>& keys, int key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Queue(QueuedEvent event)
{
    State().queue.push_back(std::move(event));
}

size_t IndexOf(GamepadButton button)
{
    return static_cast<size_t>(button);
}

// The pointer leads into the pads vector, so it is good only until a pad is added or removed.
Pad* FindPad(int id)
{
    auto& pads = State().pads;
    auto found = std::find_if(pads.begin(), pads.end(), [id](const Pad& pad) { return pad.id == id; });
    return found == pads.end() ? nullptr : &*found;
}

// Also registers an id not seen before, so a button or stick event that comes ahead of its
// connection event still counts.
Pad& ConnectPad(int id)
{
    if (Pad* known = FindPad(id))
        return *known;
    auto& pads = State().pads;
    pads.push_back({ id, {}, {} });
    Log::Write("Input: a game pad is connected (" + std::to_string(pads.size()) + " in all)");
    return pads.back();
}

void PressKey(int key)
{
    auto& state = State();
    // A key that goes down again while held gets no second entry here, but still a new wentDown
    // and keystroke; that is how a repeating Backspace keeps erasing in a text field.
    if (!Holds(state.held, key))
        state.held.push_back(key);
    state.wentDown.push_back(key);
    state.keystrokes.push_back({ key, KeyModifiers::None, {} });
}

void ReleaseKey(int key)
{
    auto& state = State();
    std::erase(state.held, key);
    state.cameUp.push_back(key);
}

bool AnyPadHolds(GamepadButton button)
{
    auto& pads = State().pads;
    return std::any_of(pads.begin(), pads.end(), [button](const Pad& pad) { return pad.held[IndexOf(button)]; });
}

// The direction a stick points in, along its longer axis, outside the dead zone.
bool StickPoints(Vector2 stick, GamepadButton direction)
{
    // A tie goes to the horizontal axis, so a stick points in one direction at most: (0.6, 0.6) is
    // Right and not also Up.
    bool across = std::fabs(stick.x) >= std::fabs(stick.y);
    switch (direction) {
    case GamepadButton::Up:
        return !across && stick.y > Input::StickDeadZone;
    case GamepadButton::Down:
        return !across && stick.y < -Input::StickDeadZone;
    case GamepadButton::Left:
        return across && stick.x < -Input::StickDeadZone;
    case GamepadButton::Right:
        return across && stick.x > Input::StickDeadZone;
    default:
        return false;
    }
}

// Marks in pressedNow the directions that moved here, so that RepeatDirections does not move them
// a second time in the frame.
void ApplyPadEvent(const QueuedEvent& event, std::array<bool, Directions>& pressedNow)
{
    using Kind = QueuedEvent::Kind;
    auto& state = State();
    if (event.kind == Kind::PadConnected) {
        ConnectPad(event.key);
        return;
    }
    if (event.kind == Kind::PadDisconnected) {
        Pad* pad = FindPad(event.key);
        if (!pad)
            return;
        // Read before the erase, which leaves `pad` pointing at nothing usable.
        bool heldBack = pad->held[IndexOf(GamepadButton::B)];
        std::erase_if(state.pads, [&event](const Pad& p) { return p.id == event.key; });
        // What the pad held is let go without acting: a pad pulled out is no press.
        if (heldBack && !AnyPadHolds(GamepadButton::B))
            std::erase(state.held, Input::EscapeKey);
        Log::Write("Input: a game pad is disconnected (" + std::to_string(state.pads.size()) + " left)");
        return;
    }
    Pad& pad = ConnectPad(event.key);
    if (event.kind == Kind::PadStick) {
        pad.stick = event.value;
        return;
    }
    size_t index = IndexOf(event.padButton);
    bool was = pad.held[index];
    pad.held[index] = event.down;
    // A report that changes nothing is no new press.
    if (event.down == was)
        return;
    // B acts through the Escape key. With two pads holding B, letting go of one leaves Escape
    // held; only the last release brings it up.
    if (event.padButton == GamepadButton::B) {
        if (event.down)
            PressKey(Input::EscapeKey);
        else if (!AnyPadHolds(GamepadButton::B))
            ReleaseKey(Input::EscapeKey);
        return;
    }
    if (!event.down)
        return;
    if (index < Directions) {
        // A tap that goes down and up within one frame still moves once.
        if (state.repeats[index].heldFor < 0) {
            state.padDown[index] = true;
            pressedNow[index] = true;
            // Starting the clock marks the direction as held, so the same direction pressed on a
            // second pad does not move again.
            state.repeats[index] = { 0, Input::RepeatDelaySeconds };
        }
        return;
    }
    state.padDown[index] = true;
}

void RepeatDirections(const std::array<bool, Directions>& pressedNow)
{
    auto& state = State();
    float elapsed = Time::UnscaledDeltaTime();
    for (size_t i = 0; i < Directions; ++i) {
        auto direction = static_cast<GamepadButton>(i);
        // The d-pads and sticks of all pads share one clock per direction: passing from d-pad to
        // stick without a gap goes on with the same hold.
        bool held = std::any_of(state.pads.begin(), state.pads.end(),
            [&](const Pad& pad) { return pad.held[i] || StickPoints(pad.stick, direction); });
        auto& repeat = state.repeats[i];
        // A tap let go within its frame has moved once and is over.
        if (!held) {
            repeat = {};
            continue;
        }
        // The press has already moved once and set the clock to 0; the elapsed time belongs to the
        // frame before it.
        if (pressedNow[i])
            continue;
        // Reached when a stick starts the hold, since stick events only store the position.
        if (repeat.heldFor < 0) {
            state.padDown[i] = true;
            repeat = { 0, Input::RepeatDelaySeconds };
            continue;
        }
        // With a delay of 0.4 and an interval of 0.15, a held direction moves at 0, then at about
        // 0.4, 0.55 and 0.7 seconds.
        repeat.heldFor += elapsed;
        if (repeat.heldFor >= repeat.nextMove) {
            state.padDown[i] = true;
            // Counted from the planned time rather than from heldFor, so frame lengths do not slow
            // the rate. A frame gives one move at most; after a long one, overdue moves follow in
            // the next frames.
            repeat.nextMove += Input::RepeatIntervalSeconds;
        }
    }
}

}

void Input::QueuePointerDown(float x, float y, PointerButton button)
{
    Queue({ QueuedEvent::Kind::PointerDown, { x, y }, button });
}

void Input::QueuePointerMove(float x, float y)
{
    Queue({ QueuedEvent::Kind::PointerMove, { x, y } });
}

void Input::QueuePointerUp(float x, float y, PointerButton button)
{
    Queue({ QueuedEvent::Kind::PointerUp, { x, y }, button });
}

void Input::QueueWheel(float deltaX, float deltaY)
{
    Queue({ QueuedEvent::Kind::Wheel, { deltaX, deltaY } });
}

void Input::QueueKeyDown(int key, KeyModifiers modifiers)
{
    Queue({ QueuedEvent::Kind::KeyDown, {}, PointerButton::Left, key, {}, modifiers });
}

void Input::QueueKeyUp(int key)
{
    Queue({ QueuedEvent::Kind::KeyUp, {}, PointerButton::Left, key });
}

void Input::QueueClick(float x, float y)
{
    // Once a frame has taken both, GetPointerDown is true while IsPointerPressed is already false.
    QueuePointerDown(x, y);
    QueuePointerUp(x, y);
}

void Input::QueueGamepadConnected(int pad)
{
    Queue({ QueuedEvent::Kind::PadConnected, {}, PointerButton::Left, pad });
}

void Input::QueueGamepadDisconnected(int pad)
{
    Queue({ QueuedEvent::Kind::PadDisconnected, {}, PointerButton::Left, pad });
}

void Input::QueueGamepadButton(int pad, GamepadButton button, bool down)
{
    Queue({ QueuedEvent::Kind::PadButton, {}, PointerButton::Left, pad, {}, KeyModifiers::None, button, down });
}

void Input::QueueGamepadStick(int pad, Vector2 position)
{
    Queue({ QueuedEvent::Kind::PadStick, position, PointerButton::Left, pad });
}

int Input::GamepadCount()
{
    return static_cast<int>(State().pads.size());
}

bool Input::GetGamepadButtonDown(GamepadButton button)
{
    return State().padDown[IndexOf(button)];
}

bool Input::AnyGamepadPress()
{
    auto& down = State().padDown;
    return std::find(down.begin(), down.end(), true) != down.end();
}

void Input::QueueText(std::string_view utf8)
{
    std::string text;
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, which keeps multi-byte UTF-8 characters whole; "a", a tab and
        // "b" become "ab".
        if (byte >= 0x20 && byte != 0x7F)
            text += c;
    }
    // Text with nothing left is not queued, because a Text event would also clear the composition.
    if (!text.empty())
        Queue({ QueuedEvent::Kind::Text, {}, PointerButton::Left, 0, std::move(text) });
}

void Input::QueueComposition(std::string_view utf8)
{
    std::string text;
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F)
            text += c;
    }
    // Queued even when empty, since that is what ends a composition.
    Queue({ QueuedEvent::Kind::Composition, {}, PointerButton::Left, 0, std::move(text) });
}

bool Input::GetKeyDown(int key)
{
    return Holds(State().wentDown, key);
}
bool Input::GetKeyUp(int key)
{
    return Holds(State().cameUp, key);
}
bool Input::GetKey(int key)
{
    return Holds(State().held, key);
}
bool Input::IsPointerPressed()
{
    return State().pointerPressed;
}
bool Input::GetPointerDown()
{
    return State().pointerWentDown;
}
// The list is refilled by the next ProcessFrame, so a caller that needs it longer copies it.
const std::vector<Keystroke>& Input::Keystrokes()
{
    return State().keystrokes;
}
void Input::MarkKeystrokesTaken()
{
    State().keystrokesTaken = true;
}
bool Input::AreKeystrokesTaken()
{
    return State().keystrokesTaken;
}
const std::string& Input::CompositionString()
{
    return State().composition;
}

void Input::SetClipboardReader(ClipboardReader reader)
{
    State().clipboard = std::move(reader);
}

std::string Input::ClipboardText()
{
    auto& reader = State().clipboard;
    // Calling an unset std::function would throw.
    return reader ? reader() : std::string();
}

// Meant to run once a frame, before anything that reads the input: a second call would wipe this
// frame's changes and add its elapsed time to the repeat clocks again.
void Input::ProcessFrame(Scene& scene)
{
    auto& state = State();
    state.wentDown.clear();
    state.cameUp.clear();
    state.keystrokes.clear();
    state.keystrokesTaken = false;
    state.pointerWentDown = false;
    state.padDown = {};
    std::array<bool, Directions> pressedNow {};
    // Handlers may queue more input; that waits for the next frame.
    std::vector<QueuedEvent> events;
    // The swap also keeps a handler's push_back away from the vector being walked.
    events.swap(state.queue);
    for (auto& event : events) {
        using Kind = QueuedEvent::Kind;
        if (event.kind == Kind::PadConnected || event.kind == Kind::PadDisconnected || event.kind == Kind::PadButton
            || event.kind == Kind::PadStick) {
            ApplyPadEvent(event, pressedNow);
            continue;
        }
        if (event.kind == Kind::Text) {
            // Typed text is what the composition became.
            state.composition.clear();
            // Key 0 is what tells text from a key press in the list.
            state.keystrokes.push_back({ 0, KeyModifiers::None, event.text });
            continue;
        }
        if (event.kind == Kind::Composition) {
            state.composition = event.text;
            continue;
        }
        if (event.kind == Kind::KeyDown) {
            PressKey(event.key);
            // PressKey has just appended this keystroke without modifiers, so it is the last one.
            state.keystrokes.back().modifiers = event.modifiers;
            continue;
        }
        if (event.kind == Kind::KeyUp) {
            ReleaseKey(event.key);
            continue;
        }
        // Only pointer and wheel events get this far, and a wheel event's value is travel, not a
        // position.
        if (event.kind != Kind::Wheel)
            state.pointer = event.value;
        if (event.kind == Kind::PointerDown) {
            state.pointerPressed = true;
            state.pointerWentDown = true;
        }
        if (event.kind == Kind::PointerUp)
            state.pointerPressed = false;
        // Looked up per event: a handler may have destroyed or shown one.
        auto* system = scene.FindObjectOfType<EventSystem>();
        // Pointer position and pressed state are set by now, so they stay right in a scene without
        // an EventSystem, and handlers read them up to date.
        if (!system)
            continue;
        switch (event.kind) {
        case Kind::PointerDown:
            system->PointerDown(event.value, event.button);
            break;
        case Kind::PointerMove:
            system->PointerMove(event.value);
            break;
        case Kind::PointerUp:
            system->PointerUp(event.value, event.button);
            break;
        case Kind::Wheel:
            system->Scroll(state.pointer, event.value);
            break;
        default:
            break;
        }
    }
    RepeatDirections(pressedNow);
}

void Input::Reset()
{
    // Connected pads are forgotten as well; one comes back with its next event, through
    // ConnectPad.
    State() = {};
}

}
