#include "engine/Render/WindowRenderer.h"

#include "engine/Render/HeadlessRenderer.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Input.h"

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

// The Android back key reads as Escape, the game's back key.
int KeyOf(SDL_Keycode key)
{
    return key == SDLK_AC_BACK ? Input::EscapeKey : static_cast<int>(key);
}

}

std::unique_ptr<WindowRenderer> WindowRenderer::Open(
    const std::string& title, int width, int height, std::string& error)
{
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(CanvasSize.x), static_cast<int>(CanvasSize.y));
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, renderer));
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer)
    : m_window(window)
    , m_renderer(renderer)
    , m_painter(std::make_unique<CanvasPainter>(renderer, CanvasSize.y))
{
}

WindowRenderer::~WindowRenderer()
{
    m_painter.reset();
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

bool WindowRenderer::Render(const Scene& scene)
{
    CanvasOrder::Collect(scene, m_graphics);
    uint64_t fingerprint = CanvasPainter::Fingerprint(m_graphics);
    if (m_drawn && fingerprint == m_lastFingerprint)
        return false;
    // The bars beside the canvas are black; the canvas itself gets the background.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    Color background = HeadlessRenderer::Background;
    SDL_SetRenderDrawColor(m_renderer, static_cast<Uint8>(background.r * 255), static_cast<Uint8>(background.g * 255),
        static_cast<Uint8>(background.b * 255), 255);
    SDL_FRect canvas { 0, 0, CanvasSize.x, CanvasSize.y };
    SDL_RenderFillRectF(m_renderer, &canvas);
    m_painter->Paint(m_graphics);
    SDL_RenderPresent(m_renderer);
    m_lastFingerprint = fingerprint;
    m_drawn = true;
    return true;
}

void WindowRenderer::HandleEvent(const SDL_Event& event)
{
    // With a logical size set, SDL reports mouse positions in canvas pixels, y down.
    auto canvasY = [](float y) { return CanvasSize.y - y; };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        Input::QueuePointerDown(static_cast<float>(event.button.x), canvasY(static_cast<float>(event.button.y)),
            ButtonOf(event.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        Input::QueuePointerUp(static_cast<float>(event.button.x), canvasY(static_cast<float>(event.button.y)),
            ButtonOf(event.button.button));
        break;
    case SDL_MOUSEMOTION:
        Input::QueuePointerMove(static_cast<float>(event.motion.x), canvasY(static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEWHEEL: {
        float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::QueueWheel(event.wheel.preciseX * direction, event.wheel.preciseY * direction);
        break;
    }
    case SDL_KEYDOWN:
        if (!event.key.repeat)
            Input::QueueKeyDown(KeyOf(event.key.keysym.sym));
        break;
    case SDL_KEYUP:
        Input::QueueKeyUp(KeyOf(event.key.keysym.sym));
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED
            || event.window.event == SDL_WINDOWEVENT_RESTORED)
            Invalidate();
        break;
    default:
        break;
    }
}

}
