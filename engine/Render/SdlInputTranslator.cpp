/*
 * Turns SDL events into calls that queue input on Input, and keeps SDL's text input in step with
 * the focused field. Translate handles one event at a time: pointer positions are flipped to y up,
 * keys are mapped to Input's codes, and game pad events go through the list of open pads. A pad
 * enters that list on its added event and leaves on its removed event; button and stick events
 * from pads not in it are dropped. FollowFocus works apart from the events, comparing the focused
 * field with the one it last saw.
 */
#include "engine/Render/SdlInputTranslator.h"

#include "engine/Runtime/Log.h"
#include "engine/UI/Input.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"

#include <SDL.h>
#include <algorithm>
#include <optional>
#include <string>

namespace Engine {

namespace {

PointerButton ButtonOf(Uint8 button)
{
    // Extra mouse buttons, such as the side ones, fall to the default and count as the left
    // button.
    switch (button) {
    case SDL_BUTTON_RIGHT:
        return PointerButton::Right;
    case SDL_BUTTON_MIDDLE:
        return PointerButton::Middle;
    default:
        return PointerButton::Left;
    }
}

// The Android back key reads as Escape, the game's back key; the keypad's Enter as Return.
int KeyOf(SDL_Keycode key)
{
    if (key == SDLK_AC_BACK)
        return Input::EscapeKey;
    if (key == SDLK_KP_ENTER)
        return Input::ReturnKey;
    // Other keys pass through as SDL's own codes, so Input's constants must have the same values.
    return static_cast<int>(key);
}

// KeyOf passes these keys on unchanged; should a constant drift from SDL's, the build stops here.
static_assert(Input::TabKey == SDLK_TAB && Input::SpaceKey == SDLK_SPACE && Input::DeleteKey == SDLK_DELETE);
static_assert(Input::LeftKey == SDLK_LEFT && Input::RightKey == SDLK_RIGHT && Input::HomeKey == SDLK_HOME
    && Input::EndKey == SDLK_END && Input::InsertKey == SDLK_INSERT);

KeyModifiers ModifiersOf(Uint16 held)
{
    // SDL's masks cover the left and right key of each kind; lock keys and the GUI key are left
    // out.
    KeyModifiers modifiers = KeyModifiers::None;
    if (held & KMOD_SHIFT)
        modifiers = modifiers | KeyModifiers::Shift;
    if (held & KMOD_CTRL)
        modifiers = modifiers | KeyModifiers::Control;
    if (held & KMOD_ALT)
        modifiers = modifiers | KeyModifiers::Alt;
    return modifiers;
}

// Keys that repeat while held, as text boxes expect; other keys count once.
bool Repeats(SDL_Keycode key)
{
    return key == SDLK_BACKSPACE || key == SDLK_DELETE || key == SDLK_LEFT || key == SDLK_RIGHT;
}

// Nothing is returned for buttons the game has no use for, and Translate then queues nothing.
std::optional<GamepadButton> PadButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::Right;
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    default:
        return std::nullopt;
    }
}

// SDL's range is uneven: -32768 / 32767 is slightly below -1, so the result is clamped, while
// 32767 gives exactly 1.
float AxisOf(Sint16 value)
{
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}

SdlInputTranslator::~SdlInputTranslator()
{
    for (auto& pad : m_pads)
        SDL_GameControllerClose(pad.controller);
}

void SdlInputTranslator::StartGamepads()
{
    // SDL counts each start of a subsystem, so it is started here only if it is not running yet. A
    // failure is logged and the game goes on without pads.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Write(std::string("Input: no game pads: ") + SDL_GetError());
}

// The pointer leads into `m_pads`; do not hold it across OpenGamepad or CloseGamepad, which change
// the list.
SdlInputTranslator::OpenPad* SdlInputTranslator::FindPad(int id)
{
    auto found = std::find_if(m_pads.begin(), m_pads.end(), [id](const OpenPad& pad) { return pad.id == id; });
    return found == m_pads.end() ? nullptr : &*found;
}

// Takes a device index, which is valid just for opening. Later events name the pad by its instance
// id, so that is what gets stored.
void SdlInputTranslator::OpenGamepad(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Write(std::string("Input: cannot open a game pad: ") + SDL_GetError());
        return;
    }
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL reports the pads present at start as added, and may do so twice.
    if (FindPad(id)) {
        // Opening an open pad again gives the same controller with one more reference; this close
        // gives back the extra one and the pad stays open.
        SDL_GameControllerClose(controller);
        return;
    }
    // SDL may know no name and return null, which must not reach the string.
    const char* name = SDL_GameControllerName(controller);
    Log::Write(std::string("Input: game pad ") + (name ? name : "without a name"));
    m_pads.push_back({ id, controller, {} });
    Input::QueueGamepadConnected(id);
}

void SdlInputTranslator::CloseGamepad(int id)
{
    auto* pad = FindPad(id);
    if (!pad)
        return;
    // Closed before the erase, since `pad` points at the entry being removed.
    SDL_GameControllerClose(pad->controller);
    std::erase_if(m_pads, [id](const OpenPad& open) { return open.id == id; });
    Input::QueueGamepadDisconnected(id);
}

void SdlInputTranslator::FollowFocus(SDL_Renderer* renderer)
{
    auto* field = InputField::Focused();
    if (!field) {
        // Text input is stopped once, on the change from a focused field to none; later calls
        // without a focus queue no further empty composition.
        if (m_textInput) {
            SDL_StopTextInput();
            // Stopping drops what the input method was composing.
            Input::QueueComposition("");
        }
        m_textInput = false;
        m_textInputField.Reset();
        return;
    }
    // The rest runs when the focus has changed, so a field that moves while focused does not move
    // the input area.
    if (RefBase(field) == m_textInputField)
        return;
    m_textInputField = RefBase(field);
    if (auto* rect = dynamic_cast<RectTransform*>(&field->transform())) {
        // The input method's candidate window opens by the field.
        Rect box = rect->WorldRect();
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        // Both corners are mapped to window units, with y flipped first: on a canvas 960 high, a
        // top edge at 900 becomes 60. The size then comes from the mapped corners, so it follows
        // the window's scale.
        SDL_RenderLogicalToWindow(renderer, box.Left(), m_canvasSize.y - box.Top(), &left, &top);
        SDL_RenderLogicalToWindow(renderer, box.Right(), m_canvasSize.y - box.Bottom(), &right, &bottom);
        SDL_Rect area { left, top, right - left, bottom - top };
        SDL_SetTextInputRect(&area);
    }
    // When the focus goes from one field to another, text input stays on and just the area
    // changes.
    if (!m_textInput)
        SDL_StartTextInput();
    m_textInput = true;
}

void SdlInputTranslator::Translate(const SDL_Event& event)
{
    // With a logical size set, SDL reports mouse positions in whole canvas pixels, y down, cut down from
    // where the pointer is: the pixel's middle stands for it, so the window's top row still lands inside the
    // canvas rather than on its edge.
    auto canvasX = [](int x) { return static_cast<float>(x) + 0.5f; };
    // On a canvas 960 high, row 0 becomes 959.5 and row 959 becomes 0.5.
    auto canvasY = [this](int y) { return m_canvasSize.y - (static_cast<float>(y) + 0.5f); };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        Input::QueuePointerDown(canvasX(event.button.x), canvasY(event.button.y), ButtonOf(event.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        Input::QueuePointerUp(canvasX(event.button.x), canvasY(event.button.y), ButtonOf(event.button.button));
        break;
    case SDL_MOUSEMOTION:
        Input::QueuePointerMove(canvasX(event.motion.x), canvasY(event.motion.y));
        break;
    case SDL_MOUSEWHEEL: {
        // With flipped scrolling SDL reports the opposite sign; multiplying by -1 turns it back.
        float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::QueueWheel(event.wheel.preciseX * direction, event.wheel.preciseY * direction);
        break;
    }
    case SDL_KEYDOWN:
        // The test uses SDL's key, before KeyOf: a held letter is queued once, a held Backspace
        // again with each repeat.
        if (!event.key.repeat || Repeats(event.key.keysym.sym))
            Input::QueueKeyDown(KeyOf(event.key.keysym.sym), ModifiersOf(event.key.keysym.mod));
        break;
    case SDL_TEXTINPUT:
        Input::QueueText(event.text.text);
        break;
    case SDL_TEXTEDITING:
        Input::QueueComposition(event.edit.text);
        break;
    case SDL_TEXTEDITING_EXT:
        Input::QueueComposition(event.editExt.text ? event.editExt.text : "");
        // SDL hands over this text on the heap, so it is freed here, after the queueing. Nothing
        // may read the event's text afterwards.
        SDL_free(event.editExt.text);
        break;
    case SDL_KEYUP:
        Input::QueueKeyUp(KeyOf(event.key.keysym.sym));
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added pad `which` is a device index; in the other pad events it is the instance
        // id.
        OpenGamepad(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseGamepad(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // The button must be known and the pad open; one that failed to open queues nothing.
        if (auto button = PadButtonOf(event.cbutton.button); button && FindPad(event.cbutton.which))
            Input::QueueGamepadButton(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        // An event carries one axis, so the other is remembered in the pad's `stick` and both are
        // queued together. Pushing the stick fully up gives -32768, which becomes y = 1. Triggers
        // and the right stick leave the switch without queueing.
        auto* pad = FindPad(event.caxis.which);
        if (!pad)
            break;
        // SDL's y grows downwards; the game's upwards.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            pad->stick.x = AxisOf(event.caxis.value);
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            pad->stick.y = -AxisOf(event.caxis.value);
        else
            break;
        Input::QueueGamepadStick(pad->id, pad->stick);
        break;
    }
    default:
        break;
    }
}

}
