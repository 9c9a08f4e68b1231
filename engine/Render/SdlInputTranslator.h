#pragma once

#include "engine/Scene/Math.h"
#include "engine/Scene/Ref.h"

struct SDL_Renderer;
union SDL_Event;

namespace Engine {

// SDL's pointer, wheel, key, text and composition events fed to Input, pointer positions from the canvas's
// pixels (y down, as SDL's logical size gives them) to its own (y up). The system's text input, and with
// it the input method, is on while an input field has the focus.
class SdlInputTranslator {
public:
    explicit SdlInputTranslator(Vector2 canvasSize)
        : m_canvasSize(canvasSize)
    {
    }

    // The canvas SDL's logical size now maps pointer positions into.
    void SetCanvasSize(Vector2 canvasSize) { m_canvasSize = canvasSize; }
    // Queues what an input event says; any other event is left alone.
    void Translate(const SDL_Event& event);
    // Text input follows the focused field, the input method's candidate window opening by it; `renderer`
    // maps the canvas onto the window.
    void FollowFocus(SDL_Renderer* renderer);

private:
    Vector2 m_canvasSize;
    bool m_textInput { false };
    RefBase m_textInputField;
};

}
