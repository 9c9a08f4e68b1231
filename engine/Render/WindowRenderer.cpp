#include "engine/Render/WindowRenderer.h"

#include "engine/Assets/AssetLocations.h"
#include "engine/Render/HeadlessRenderer.h"
#include "engine/Render/RendererChoice.h"
#include "engine/Runtime/Log.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Input.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace Engine {

namespace {

bool TogglesFullscreen(const SDL_KeyboardEvent& key)
{
    bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    return key.keysym.sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT));
}

// The GL_RENDERER string of the GL context current on this thread.
std::string GlRendererString()
{
#ifdef __EMSCRIPTEN__
    return {};
#else
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
#endif
}

// The extension string of each device EGL lists; empty where EGL or its device query is missing.
// Listing them loads no GL driver.
std::vector<std::string> EglDeviceExtensions()
{
    std::vector<std::string> devices;
#ifndef __EMSCRIPTEN__
    using GetProcAddress = void* (*)(const char*);
    using QueryDevices = unsigned int (*)(int, void**, int*);
    using QueryDeviceString = const char* (*)(void*, int);
    constexpr int Extensions = 0x3055;
    void* library = SDL_LoadObject("libEGL.so.1");
    if (!library)
        return devices;
    if (auto getProcAddress = reinterpret_cast<GetProcAddress>(SDL_LoadFunction(library, "eglGetProcAddress"))) {
        auto queryDevices = reinterpret_cast<QueryDevices>(getProcAddress("eglQueryDevicesEXT"));
        auto queryString = reinterpret_cast<QueryDeviceString>(getProcAddress("eglQueryDeviceStringEXT"));
        std::array<void*, 16> listed {};
        int count = 0;
        if (queryDevices && queryString && queryDevices(static_cast<int>(listed.size()), listed.data(), &count)) {
            for (int i = 0; i < count; ++i) {
                const char* extensions = queryString(listed[static_cast<size_t>(i)], Extensions);
                devices.emplace_back(extensions ? extensions : "");
            }
        }
    }
    SDL_UnloadObject(library);
#endif
    return devices;
}

// SDL's accelerated renderer, unless that is GL drawn on the CPU and nothing was asked
// for; then, as where nothing accelerated opens, its software renderer.
SDL_Renderer* CreateRenderer(SDL_Window* window, std::string& switchReason)
{
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    std::string requested = hint ? hint : "";
    if (requested.empty()) {
        auto decision = RendererChoice::DecideFromDevices(requested, EglDeviceExtensions());
        if (decision.useSoftware) {
            switchReason = std::move(decision.reason);
            return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    // Mesa's CPU rasteriser starts its threads with its first context and keeps them: none while SDL's
    // offer is only looked at, a few where one is asked for. It reads the setting then; programs the
    // game starts later (a browser for a link) do not inherit it.
    bool threadsSet = !std::getenv("LP_NUM_THREADS");
    if (threadsSet)
        setenv("LP_NUM_THREADS", requested.empty() ? "0" : RendererChoice::CpuRasteriserThreads, 1);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (threadsSet)
        unsetenv("LP_NUM_THREADS");
    SDL_RendererInfo info {};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        std::string name = info.name ? info.name : "";
        auto decision = RendererChoice::Decide(
            requested, name, name.rfind("opengl", 0) == 0 ? GlRendererString() : std::string());
        if (decision.useSoftware) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
            switchReason = std::move(decision.reason);
        }
    }
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

}

std::vector<WindowBounds> WindowRenderer::UsableBoundsOfDisplays()
{
    std::vector<WindowBounds> bounds;
    int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0 && usable.w > 0 && usable.h > 0)
            bounds.push_back({ usable.x, usable.y, usable.w, usable.h });
    }
    return bounds;
}

ErrorOr<std::unique_ptr<WindowRenderer>> WindowRenderer::Open(const std::string& title, int width, int height)
{
    return Open(title, WindowPlacement { { SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height }, false });
}

ErrorOr<std::unique_ptr<WindowRenderer>> WindowRenderer::Open(
    const std::string& title, const WindowPlacement& placement)
{
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The software renderer's picture goes to the display as it is, not through a
    // texture that OpenGL (a CPU rasteriser where there is no GPU) draws again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Long pinyin compositions arrive whole rather than cut at 32 bytes.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    const auto& bounds = placement.bounds;
    // Hidden until its icon and fullscreen state are set, so the desktop sees them from the first map.
    SDL_Window* window = SDL_CreateWindow(title.c_str(), bounds.x, bounds.y, bounds.width, bounds.height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window)
        return Error(SDL_GetError(), "SDL_CreateWindow");
    SDL_SetWindowMinimumSize(window, WindowPlacement::MinimumWidth, WindowPlacement::MinimumHeight);
    std::string switchReason;
    SDL_Renderer* renderer = CreateRenderer(window, switchReason);
    if (!renderer) {
        Error error(SDL_GetError(), "SDL_CreateRenderer");
        SDL_DestroyWindow(window);
        return error;
    }
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(CanvasScaler::DefaultReferenceResolution.x),
        static_cast<int>(CanvasScaler::DefaultReferenceResolution.y));
    // SDL starts with text input on; it stays off until a field takes the focus.
    SDL_StopTextInput();
    std::unique_ptr<WindowRenderer> opened(new WindowRenderer(window, renderer));
    opened->m_rendererSwitchReason = std::move(switchReason);
    opened->NoteWindowedBounds();
    if (placement.fullscreen)
        opened->SetFullscreen(true);
    SDL_ShowWindow(window);
    // A window manager places the frame, title bar and all, where a new window asks to be; the kept
    // position is the window's own. Where the frame then pushes the window off it, it goes back.
    if (!placement.fullscreen && bounds.x != static_cast<int>(SDL_WINDOWPOS_CENTERED)) {
        opened->m_placeAt = bounds;
        opened->m_placeUntil = SDL_GetTicks64() + PlacementSettleMilliseconds;
    }
    // Again after showing: on X11, mapping the window rewrites its size hints.
    SDL_SetWindowMinimumSize(window, WindowPlacement::MinimumWidth, WindowPlacement::MinimumHeight);
    Input::SetClipboardReader([] {
        std::string text;
        if (char* clipboard = SDL_GetClipboardText()) {
            text = clipboard;
            SDL_free(clipboard);
        }
        return text;
    });
    return opened;
}

void WindowRenderer::SetIcon()
{
    auto file = AssetLocations::AssetsFolder() / "Icons" / "luckyreels.png";
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        Log::Warn("The window icon " + file.string() + " cannot be read: " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
}

bool WindowRenderer::IsFullscreen() const
{
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowRenderer::SetFullscreen(bool fullscreen)
{
    if (fullscreen == IsFullscreen())
        return;
    NoteWindowedBounds();
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Write(std::string("The window cannot ") + (fullscreen ? "go fullscreen: " : "leave fullscreen: ")
            + SDL_GetError());
        return;
    }
    // Without a window manager SDL leaves the window at the screen's size; with one, this is where it goes anyway.
    if (!fullscreen) {
        SDL_SetWindowSize(m_window, m_windowedBounds.width, m_windowedBounds.height);
        SDL_SetWindowPosition(m_window, m_windowedBounds.x, m_windowedBounds.y);
    }
    Invalidate();
}

void WindowRenderer::NoteWindowedBounds()
{
    if (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    SDL_GetWindowPosition(m_window, &m_windowedBounds.x, &m_windowedBounds.y);
    SDL_GetWindowSize(m_window, &m_windowedBounds.width, &m_windowedBounds.height);
}

void WindowRenderer::KeepWherePlaced()
{
    if (!m_placeAt)
        return;
    // Only the window manager's first placement is undone, never a move of the player's.
    if (SDL_GetTicks64() > m_placeUntil) {
        m_placeAt.reset();
        return;
    }
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    if (x == m_placeAt->x && y == m_placeAt->y)
        return;
    // Once the frame is known SDL moves the window itself, not its frame, to the point given.
    auto wanted = *std::exchange(m_placeAt, std::nullopt);
    SDL_SetWindowPosition(m_window, wanted.x, wanted.y);
}

WindowPlacement WindowRenderer::Placement() const
{
    return { m_windowedBounds, IsFullscreen() };
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer)
    : m_window(window)
    , m_renderer(renderer)
    , m_painter(std::make_unique<CanvasPainter>(renderer, CanvasScaler::DefaultReferenceResolution))
    , m_input(CanvasScaler::DefaultReferenceResolution)
{
    SDL_RendererInfo info {};
    m_drawsIntoWindow
        = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string_view(info.name) == "software";
    Uint32 format = SDL_GetWindowPixelFormat(window);
    if (m_drawsIntoWindow && format != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(format) == 4)
        m_painter->KeepBackdrops(format);
}

WindowRenderer::~WindowRenderer()
{
    m_painter.reset();
    if (m_target)
        SDL_DestroyTexture(m_target);
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

namespace {

struct View {
    float scale { 1 };
    PixelRect area;
};

// Where a canvas of that size lands in a target of that many pixels: the whole of it, as large as it
// fits, centred, as SDL's logical size places it, so pointer positions map onto what is drawn.
View Fit(Vector2 canvas, int width, int height)
{
    float scale = std::min(static_cast<float>(width) / canvas.x, static_cast<float>(height) / canvas.y);
    int drawnWidth = std::min(width, static_cast<int>(std::lround(canvas.x * scale)));
    int drawnHeight = std::min(height, static_cast<int>(std::lround(canvas.y * scale)));
    int left = (width - drawnWidth) / 2;
    int top = (height - drawnHeight) / 2;
    return { scale, { left, top, left + drawnWidth, top + drawnHeight } };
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
    if (width > 0 && height > 0 && !m_drawsIntoWindow) {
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
    m_viewKnown = false;
}

Vector2 WindowRenderer::FittedCanvasSize()
{
    FollowOutputSize();
    return CanvasScaler::CanvasSizeFor(
        { static_cast<float>(std::max(m_outputWidth, 0)), static_cast<float>(std::max(m_outputHeight, 0)) });
}

void WindowRenderer::FitCanvas(Scene& scene)
{
    scene.SetCanvasSize(FittedCanvasSize());
}

void WindowRenderer::FollowCanvasSize(Vector2 canvasSize)
{
    if (m_viewKnown && canvasSize == m_canvasSize)
        return;
    m_canvasSize = canvasSize;
    m_viewKnown = true;
    View view = Fit(canvasSize, std::max(m_outputWidth, 1), std::max(m_outputHeight, 1));
    m_painter->SetCanvasSize(canvasSize);
    m_painter->SetView(view.scale, view.area);
    m_input.SetCanvasSize(canvasSize);
    SetLogicalSize();
    m_damage.Forget();
}

void WindowRenderer::SetLogicalSize()
{
    SDL_RenderSetLogicalSize(m_renderer, static_cast<int>(m_canvasSize.x), static_cast<int>(m_canvasSize.y));
}

bool WindowRenderer::Render(const Scene& scene)
{
    // The icon's picture is read once the first frame is on the screen, which it would only delay.
    if (m_presented && !m_iconSet) {
        m_iconSet = true;
        SetIcon();
    }
    FollowOutputSize();
    FollowCanvasSize(scene.CanvasSize());
    m_input.FollowFocus(m_renderer);
    CanvasOrder::Collect(scene, m_graphics);
    m_painter->Describe(m_graphics, m_drawn);
    PixelRect whole { 0, 0, m_outputWidth, m_outputHeight };
    auto regions = m_damage.Update(m_drawn, whole);
    if (regions.empty())
        return false;
    if (!m_target && !m_drawsIntoWindow)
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
    if (m_drawsIntoWindow)
        PresentRegions(regions);
    else
        SDL_RenderPresent(m_renderer);
    SetLogicalSize();
    m_presented = true;
    return true;
}

void WindowRenderer::PresentRegions(const std::vector<PixelRect>& regions)
{
    SDL_RenderFlush(m_renderer);
    std::vector<SDL_Rect> rects;
    rects.reserve(regions.size());
    for (auto& region : regions)
        rects.push_back({ region.left, region.top, region.right - region.left, region.bottom - region.top });
    if (SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(m_renderer);
}

std::vector<uint32_t> WindowRenderer::ReadFrame(int& width, int& height) const
{
    width = height = 0;
    if (!m_target && !m_drawsIntoWindow)
        return {};
    int w = m_outputWidth;
    int h = m_outputHeight;
    if (w <= 0 || h <= 0)
        return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    int read = 0;
    if (m_target) {
        SDL_SetRenderTarget(m_renderer, m_target);
        read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        SDL_SetRenderTarget(m_renderer, nullptr);
    } else {
        // The whole window, not the logical size's part of it.
        SDL_RenderSetLogicalSize(m_renderer, 0, 0);
        read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        SDL_RenderSetLogicalSize(m_renderer, static_cast<int>(m_canvasSize.x), static_cast<int>(m_canvasSize.y));
    }
    if (read != 0)
        return {};
    width = w;
    height = h;
    return pixels;
}

void WindowRenderer::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        if (TogglesFullscreen(event.key)) {
            if (!event.key.repeat)
                SetFullscreen(!IsFullscreen());
            return;
        }
        break;
    case SDL_KEYUP:
        if (TogglesFullscreen(event.key))
            return;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED
            || event.window.event == SDL_WINDOWEVENT_RESTORED)
            Invalidate();
        if (event.window.event == SDL_WINDOWEVENT_MOVED)
            KeepWherePlaced();
        if (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            NoteWindowedBounds();
        return;
    case SDL_RENDER_TARGETS_RESET:
        // The kept picture is gone.
        Invalidate();
        return;
    case SDL_RENDER_DEVICE_RESET:
        // So is every texture: all are made again.
        m_painter->DropTextures();
        if (m_target)
            SDL_DestroyTexture(m_target);
        m_target = nullptr;
        m_outputWidth = m_outputHeight = -1;
        Invalidate();
        return;
    default:
        break;
    }
    m_input.Translate(event);
}

}
