#include "engine/Render/WindowRenderer.h"

#include "engine/Render/HeadlessRenderer.h"
#include "engine/Runtime/Log.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Input.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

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

}

ErrorOr<std::unique_ptr<WindowRenderer>> WindowRenderer::Open(const std::string& title, int width, int height)
{
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The software renderer's picture goes to the display as it is, not through a
    // texture that OpenGL (a CPU rasteriser where there is no GPU) draws again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return Error(SDL_GetError(), "SDL_CreateWindow");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Error error(SDL_GetError(), "SDL_CreateRenderer");
        SDL_DestroyWindow(window);
        return error;
    }
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(CanvasSize.x), static_cast<int>(CanvasSize.y));
    // SDL starts with text input on; it stays off until a field takes the focus.
    SDL_StopTextInput();
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, renderer));
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer)
    : m_window(window)
    , m_renderer(renderer)
    , m_painter(std::make_unique<CanvasPainter>(renderer, CanvasSize))
{
}

WindowRenderer::~WindowRenderer()
{
    m_painter.reset();
    if (m_target)
        SDL_DestroyTexture(m_target);
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

void WindowRenderer::UpdateTextInput()
{
    auto* field = InputField::Focused();
    if (!field) {
        if (m_textInput)
            SDL_StopTextInput();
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
        SDL_RenderLogicalToWindow(m_renderer, box.Left(), CanvasSize.y - box.Top(), &left, &top);
        SDL_RenderLogicalToWindow(m_renderer, box.Right(), CanvasSize.y - box.Bottom(), &right, &bottom);
        SDL_Rect area { left, top, right - left, bottom - top };
        SDL_SetTextInputRect(&area);
    }
    if (!m_textInput)
        SDL_StartTextInput();
    m_textInput = true;
}

namespace {

struct View {
    float scale { 1 };
    PixelRect area;
};

// Where the canvas lands in a target of that many pixels: the letterbox SDL's
// logical size makes, so pointer positions map onto what is drawn.
View Letterbox(int width, int height)
{
    float wantAspect = WindowRenderer::CanvasSize.x / WindowRenderer::CanvasSize.y;
    float realAspect = static_cast<float>(width) / static_cast<float>(height);
    if (std::fabs(wantAspect - realAspect) < 0.0001f)
        return { static_cast<float>(width) / WindowRenderer::CanvasSize.x, { 0, 0, width, height } };
    if (wantAspect > realAspect) {
        float scale = static_cast<float>(width) / WindowRenderer::CanvasSize.x;
        int canvasHeight = static_cast<int>(std::floor(WindowRenderer::CanvasSize.y * scale));
        int top = (height - canvasHeight) / 2;
        return { scale, { 0, top, width, top + canvasHeight } };
    }
    float scale = static_cast<float>(height) / WindowRenderer::CanvasSize.y;
    int canvasWidth = static_cast<int>(std::floor(WindowRenderer::CanvasSize.x * scale));
    int left = (width - canvasWidth) / 2;
    return { scale, { left, 0, left + canvasWidth, height } };
}

// The window's own format where the renderer can draw into it, so presenting is a plain copy.
Uint32 TargetFormat(SDL_Window* window, SDL_Renderer* renderer)
{
    Uint32 format = SDL_GetWindowPixelFormat(window);
    SDL_RendererInfo info {};
    if (format != SDL_PIXELFORMAT_UNKNOWN && SDL_GetRendererInfo(renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (info.texture_formats[i] == format && SDL_BYTESPERPIXEL(format) == 4)
                return format;
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

}

void WindowRenderer::FollowOutputSize()
{
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0)
        width = height = 0;
    if (width == m_outputWidth && height == m_outputHeight)
        return;
    m_outputWidth = width;
    m_outputHeight = height;
    if (m_target)
        SDL_DestroyTexture(m_target);
    m_target = nullptr;
    if (width > 0 && height > 0) {
        m_target = SDL_CreateTexture(
            m_renderer, TargetFormat(m_window, m_renderer), SDL_TEXTUREACCESS_TARGET, width, height);
        if (m_target) {
            SDL_SetTextureBlendMode(m_target, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(m_target, SDL_ScaleModeNearest);
        } else if (!m_targetReported) {
            Log::Write(
                std::string("Render: no picture can be kept between frames, each is drawn whole: ") + SDL_GetError());
            m_targetReported = true;
        }
    }
    View view = Letterbox(std::max(width, 1), std::max(height, 1));
    m_painter->SetView(view.scale, view.area);
    m_damage.Forget();
}

bool WindowRenderer::Render(const Scene& scene)
{
    UpdateTextInput();
    FollowOutputSize();
    CanvasOrder::Collect(scene, m_graphics);
    m_painter->Describe(m_graphics, m_drawn);
    PixelRect whole { 0, 0, m_outputWidth, m_outputHeight };
    auto regions = m_damage.Update(m_drawn, whole);
    if (regions.empty())
        return false;
    if (!m_target)
        regions = { whole };
    // The painter draws in pixels, one to one; the logical size returns after the
    // present, for the pointer events that SDL maps through it.
    SDL_RenderSetLogicalSize(m_renderer, 0, 0);
    if (m_target)
        SDL_SetRenderTarget(m_renderer, m_target);
    m_painter->Paint(m_graphics, m_drawn, regions, HeadlessRenderer::Background);
    if (m_target) {
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
    }
    SDL_RenderPresent(m_renderer);
    SDL_RenderSetLogicalSize(m_renderer, static_cast<int>(CanvasSize.x), static_cast<int>(CanvasSize.y));
    return true;
}

std::vector<uint32_t> WindowRenderer::ReadFrame(int& width, int& height) const
{
    width = height = 0;
    if (!m_target)
        return {};
    int w = m_outputWidth;
    int h = m_outputHeight;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_SetRenderTarget(m_renderer, m_target);
    int read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    SDL_SetRenderTarget(m_renderer, nullptr);
    if (read != 0)
        return {};
    width = w;
    height = h;
    return pixels;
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
        // Backspace repeats while held, as text boxes expect; other keys count once.
        if (!event.key.repeat || event.key.keysym.sym == SDLK_BACKSPACE)
            Input::QueueKeyDown(KeyOf(event.key.keysym.sym));
        break;
    case SDL_TEXTINPUT:
        Input::QueueText(event.text.text);
        break;
    case SDL_KEYUP:
        Input::QueueKeyUp(KeyOf(event.key.keysym.sym));
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED
            || event.window.event == SDL_WINDOWEVENT_RESTORED)
            Invalidate();
        break;
    case SDL_RENDER_TARGETS_RESET:
        // The kept picture is gone.
        Invalidate();
        break;
    case SDL_RENDER_DEVICE_RESET:
        // So is every texture: all are made again.
        m_painter->DropTextures();
        if (m_target)
            SDL_DestroyTexture(m_target);
        m_target = nullptr;
        m_outputWidth = m_outputHeight = -1;
        Invalidate();
        break;
    default:
        break;
    }
}

}
