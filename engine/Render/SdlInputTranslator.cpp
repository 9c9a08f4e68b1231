#include "engine/Render/SdlInputTranslator.h"

#include "engine/UI/Input.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"

#include <SDL.h>

namespace Engine {

namespace {

PointerButton ButtonOf(Uint8 button)
{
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
    return static_cast<int>(key);
}

static_assert(Input::TabKey == SDLK_TAB && Input::SpaceKey == SDLK_SPACE && Input::DeleteKey == SDLK_DELETE);
static_assert(Input::LeftKey == SDLK_LEFT && Input::RightKey == SDLK_RIGHT && Input::HomeKey == SDLK_HOME
    && Input::EndKey == SDLK_END && Input::InsertKey == SDLK_INSERT);

KeyModifiers ModifiersOf(Uint16 held)
{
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

}

void SdlInputTranslator::FollowFocus(SDL_Renderer* renderer)
{
    auto* field = InputField::Focused();
    if (!field) {
        if (m_textInput) {
            SDL_StopTextInput();
            // Stopping drops what the input method was composing.
            Input::QueueComposition("");
        }
        m_textInput = false;
        m_textInputField.Reset();
        return;
    }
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
        SDL_RenderLogicalToWindow(renderer, box.Left(), m_canvasSize.y - box.Top(), &left, &top);
        SDL_RenderLogicalToWindow(renderer, box.Right(), m_canvasSize.y - box.Bottom(), &right, &bottom);
        SDL_Rect area { left, top, right - left, bottom - top };
        SDL_SetTextInputRect(&area);
    }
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
        float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::QueueWheel(event.wheel.preciseX * direction, event.wheel.preciseY * direction);
        break;
    }
    case SDL_KEYDOWN:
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
        SDL_free(event.editExt.text);
        break;
    case SDL_KEYUP:
        Input::QueueKeyUp(KeyOf(event.key.keysym.sym));
        break;
    default:
        break;
    }
}

}
