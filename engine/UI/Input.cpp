#include "engine/UI/Input.h"

#include "engine/Scene/Scene.h"
#include "engine/UI/EventSystem.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

struct QueuedEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Text, Composition };
    Kind kind;
    Vector2 value;
    PointerButton button { PointerButton::Left };
    int key { 0 };
    std::string text {};
    KeyModifiers modifiers { KeyModifiers::None };
};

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
    QueuePointerDown(x, y);
    QueuePointerUp(x, y);
}

void Input::QueueText(std::string_view utf8)
{
    std::string text;
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F)
            text += c;
    }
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
    return reader ? reader() : std::string();
}

void Input::ProcessFrame(Scene& scene)
{
    auto& state = State();
    state.wentDown.clear();
    state.cameUp.clear();
    state.keystrokes.clear();
    state.keystrokesTaken = false;
    state.pointerWentDown = false;
    // Handlers may queue more input; that waits for the next frame.
    std::vector<QueuedEvent> events;
    events.swap(state.queue);
    for (auto& event : events) {
        using Kind = QueuedEvent::Kind;
        if (event.kind == Kind::Text) {
            // Typed text is what the composition became.
            state.composition.clear();
            state.keystrokes.push_back({ 0, KeyModifiers::None, event.text });
            continue;
        }
        if (event.kind == Kind::Composition) {
            state.composition = event.text;
            continue;
        }
        if (event.kind == Kind::KeyDown) {
            if (!Holds(state.held, event.key))
                state.held.push_back(event.key);
            state.wentDown.push_back(event.key);
            state.keystrokes.push_back({ event.key, event.modifiers, {} });
            continue;
        }
        if (event.kind == Kind::KeyUp) {
            std::erase(state.held, event.key);
            state.cameUp.push_back(event.key);
            continue;
        }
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
}

void Input::Reset()
{
    State() = {};
}

}
