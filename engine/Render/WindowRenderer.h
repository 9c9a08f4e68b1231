#pragma once

#include "engine/Render/CanvasPainter.h"
#include "engine/Render/FrameDamage.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlInputTranslator.h"
#include "engine/Render/WindowPlacement.h"
#include "engine/Runtime/ErrorOr.h"
#include "engine/Scene/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace Engine {

// The game's window: resizable down to a minimum size, high-DPI aware,
// vsync, with the game's icon. The canvas takes the window's shape (FitCanvas
// gives the scene the size CanvasScaler::CanvasSizeFor makes of the drawable)
// and fills it; it is SDL's logical size, so pointer positions arrive in canvas
// pixels. What a canvas of another shape leaves is background. F11
// and Alt+Enter switch between the window and desktop fullscreen.
// The picture is kept in a texture of the window's pixel size, where a
// frame draws again only the regions that changed, and presented whole: a
// window's back buffer is not kept from one present to the next.
// SDL_Init(SDL_INIT_VIDEO) must have succeeded.
class WindowRenderer : public Renderer {
public:
    // The window, else SDL's reason why none opens.
    static ErrorOr<std::unique_ptr<WindowRenderer>> Open(const std::string& title, const WindowPlacement& placement);
    // A window of that size, centred.
    static ErrorOr<std::unique_ptr<WindowRenderer>> Open(const std::string& title, int width, int height);
    // The usable bounds (without panels and docks) of each connected display, the primary first.
    static std::vector<WindowBounds> UsableBoundsOfDisplays();
    ~WindowRenderer() override;

    // Gives the scene the canvas the window's drawable size makes; before each Render.
    void FitCanvas(Scene& scene);
    // The canvas the window's drawable size makes, as FitCanvas gives it.
    Vector2 FittedCanvasSize();
    bool Render(const Scene& scene) override;
    void Invalidate() override { m_damage.Forget(); }

    // Feeds pointer, wheel, key, text and composition events to Input; a
    // resize or uncovering redraws; F11 and Alt+Enter go no further than here.
    void HandleEvent(const SDL_Event& event);

    // The picture last drawn, 0xAARRGGBB from the top left, `width` by `height`
    // pixels; empty when the renderer keeps none.
    std::vector<uint32_t> ReadFrame(int& width, int& height) const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    // Where the window stands now, to keep for the next start.
    WindowPlacement Placement() const;
    // Why the window draws with another renderer than the one SDL offered; empty when it does not.
    const std::string& RendererSwitchReason() const { return m_rendererSwitchReason; }

private:
    WindowRenderer(SDL_Window* window, SDL_Renderer* renderer);
    // The kept picture and the painter's view follow the window's size in pixels.
    void FollowOutputSize();
    // The painter, the pointer and SDL's logical size follow the scene's canvas.
    void FollowCanvasSize(Vector2 canvasSize);
    void SetLogicalSize();
    // Remembers the windowed bounds; fullscreen and maximised ones are not the player's choice of size.
    void NoteWindowedBounds();
    // Puts the window back where it was asked to open when the window manager placed its frame there instead.
    void KeepWherePlaced();
    void SetIcon();
    // Puts the rectangles drawn into the window's surface on the display.
    void PresentRegions(const std::vector<PixelRect>& regions);

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    std::unique_ptr<CanvasPainter> m_painter;
    std::vector<OrderedGraphic> m_graphics;
    std::vector<DrawnGraphic> m_drawn;
    FrameDamage m_damage;
    // The software renderer draws into the window's own surface, which keeps its pixels
    // between frames, and only the damaged rectangles go to the display.
    bool m_drawsIntoWindow { false };
    SDL_Texture* m_target { nullptr };
    int m_outputWidth { -1 };
    int m_outputHeight { -1 };
    Vector2 m_canvasSize { 1080, 1920 };
    bool m_viewKnown { false };
    bool m_targetReported { false };
    SdlInputTranslator m_input;
    WindowBounds m_windowedBounds;
    // Where the window was asked to open, until it is put back there once or the window manager has had
    // its time to place it (SDL's ticks).
    static constexpr uint64_t PlacementSettleMilliseconds = 1000;
    std::optional<WindowBounds> m_placeAt;
    uint64_t m_placeUntil { 0 };
    std::string m_rendererSwitchReason;
    bool m_presented { false };
    bool m_iconSet { false };
};

}
