/*
 * Keeps one picture in memory and redraws only the parts a scene has changed. Each frame's
 * graphics are collected in order, described as keys and bounds, compared with the previous
 * frame's, and the differing regions painted into the surface. Pixel reads and screenshots take
 * that same surface, so it must outlive single frames.
 */
#include "engine/Render/HeadlessRenderer.h"

#include "engine/Runtime/Log.h"
#include "engine/Scene/Scene.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {

HeadlessRenderer::HeadlessRenderer(Vector2 size)
{
    Start(size);
}

void HeadlessRenderer::Start(Vector2 size)
{
    // The painter's textures belong to the renderer, and the renderer draws into the surface, so
    // they go in that order.
    m_painter.reset();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
    m_renderer = nullptr;
    m_surface = nullptr;
    // Stored before anything can fail: after a failed start, Render returns false without retrying
    // until the canvas size changes.
    m_size = size;
    m_damage.Forget();
    int width = static_cast<int>(size.x);
    int height = static_cast<int>(size.y);
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface)
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    // Also catches a failed surface, which leaves the renderer null.
    if (!m_renderer) {
        Log::Warn(std::string("Render: cannot start the software renderer: ") + SDL_GetError());
        return;
    }
    m_painter = std::make_unique<CanvasPainter>(m_renderer, size);
    m_painter->KeepBackdrops(SDL_PIXELFORMAT_ARGB8888);
}

HeadlessRenderer::~HeadlessRenderer()
{
    m_painter.reset();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

bool HeadlessRenderer::Render(const Scene& scene)
{
    // The picture is the canvas's size; a new size starts a new picture, drawn whole.
    if (scene.CanvasSize() != m_size)
        Start(scene.CanvasSize());
    if (!m_renderer)
        return false;
    CanvasOrder::Collect(scene, m_graphics);
    m_painter->Describe(m_graphics, m_drawn);
    // The picture is kept in the surface: only what changed is drawn again.
    auto regions = m_damage.Update(m_drawn, m_painter->CanvasArea());
    if (regions.empty())
        return false;
    m_painter->Paint(m_graphics, m_drawn, regions, Background);
    // SDL may queue draw calls; flushing puts them in the surface before its pixels are read
    // directly.
    SDL_RenderFlush(m_renderer);
    return true;
}

ErrorOr<void> HeadlessRenderer::SaveScreenshot(const std::filesystem::path& file) const
{
    if (!m_surface)
        return Error("no frame has been drawn", file.string());
    if (IMG_SavePNG(m_surface, file.c_str()) != 0)
        return Error(IMG_GetError(), file.string());
    return {};
}

uint32_t HeadlessRenderer::PixelAt(int x, int y) const
{
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h)
        return 0;
    // Pitch counts bytes, so the row is found before the cast: with a pitch of 4320, row 2 starts
    // at byte 8640.
    auto* row
        = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch);
    return row[x];
}

}
