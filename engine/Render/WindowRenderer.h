#pragma once

#include "engine/Render/CanvasPainter.h"
#include "engine/Render/Renderer.h"
#include "engine/Runtime/ErrorOr.h"
#include "engine/Scene/Math.h"
#include "engine/Scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace Engine {

// The game's window: resizable, high-DPI aware, vsync. The 1080 x 1920
// canvas is letterboxed into it (SDL's logical size), so pointer positions
// arrive in canvas pixels. SDL_Init(SDL_INIT_VIDEO) must have succeeded.
class WindowRenderer : public Renderer {
public:
    static constexpr Vector2 CanvasSize { 1080, 1920 };

    // The window, else SDL's reason why none opens.
    static ErrorOr<std::unique_ptr<WindowRenderer>> Open(const std::string& title, int width, int height);
    ~WindowRenderer() override;

    bool Render(const Scene& scene) override;
    void Invalidate() override { m_drawn = false; }

    // Feeds pointer, wheel, key and text events to Input; a resize or uncovering redraws.
    void HandleEvent(const SDL_Event& event);

private:
    WindowRenderer(SDL_Window* window, SDL_Renderer* renderer);
    // The system's text input (and input method) is on while an input field has the focus.
    void UpdateTextInput();

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    std::unique_ptr<CanvasPainter> m_painter;
    std::vector<OrderedGraphic> m_graphics;
    uint64_t m_lastFingerprint { 0 };
    bool m_drawn { false };
    bool m_textInput { false };
    RefBase m_textInputField;
};

}
