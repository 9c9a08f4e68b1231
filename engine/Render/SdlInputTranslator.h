#pragma once

#include "engine/Scene/Math.h"
#include "engine/Scene/Ref.h"

#include <vector>

struct SDL_Renderer;
struct _SDL_GameController;
union SDL_Event;

namespace Engine {

// SDL's pointer, wheel, key, text and composition events fed to Input, pointer positions from the canvas's
// pixels (y down, as SDL's logical size gives them) to its own (y up). The system's text input, and with
// it the input method, is on while an input field has the focus. Game controllers are opened as SDL reports
// them plugged in and closed as they go; their d-pad, left stick, A, B and Start reach Input.
class SdlInputTranslator {
public:
    explicit SdlInputTranslator(Vector2 canvasSize)
        : m_canvasSize(canvasSize)
    {
    }
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    // Starts SDL's game controllers, after SDL_Init; a system without them plays on without (logged).
    static void StartGamepads();

    // The canvas SDL's logical size now maps pointer positions into.
    void SetCanvasSize(Vector2 canvasSize) { m_canvasSize = canvasSize; }
    // Queues what an input event says; any other event is left alone.
    void Translate(const SDL_Event& event);
    // Text input follows the focused field, the input method's candidate window opening by it; `renderer`
    // maps the canvas onto the window.
    void FollowFocus(SDL_Renderer* renderer);

private:
    struct OpenPad {
        int id;
        _SDL_GameController* controller;
        Vector2 stick;
    };
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(int id);
    OpenPad* FindPad(int id);

    std::vector<OpenPad> m_pads;
    Vector2 m_canvasSize;
    bool m_textInput { false };
    RefBase m_textInputField;
};

}
