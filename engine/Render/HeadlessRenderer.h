#pragma once

#include "engine/Render/CanvasPainter.h"
#include "engine/Render/FrameDamage.h"
#include "engine/Render/Renderer.h"
#include "engine/Runtime/ErrorOr.h"
#include "engine/Scene/Math.h"

#include <filesystem>
#include <memory>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;

namespace Engine {

// Draws through SDL's software renderer into a picture of the scene's canvas
// size (a frame of a new size starts a new picture), without any display. Screenshots of the same scene are the
// same bytes on every run.
class HeadlessRenderer : public Renderer {
public:
    static constexpr Color Background { 24.0f / 255, 18.0f / 255, 40.0f / 255, 1 };

    explicit HeadlessRenderer(Vector2 size = { 1080, 1920 });
    ~HeadlessRenderer() override;

    bool IsReady() const { return m_renderer != nullptr; }
    bool Render(const Scene& scene) override;
    void Invalidate() override { m_damage.Forget(); }

    // Writes the last frame drawn as a PNG file; the error names the file, for the caller to report.
    ErrorOr<void> SaveScreenshot(const std::filesystem::path& file) const;
    // The frame's pixel at (x, y) from the top left, as 0xAARRGGBB.
    uint32_t PixelAt(int x, int y) const;

private:
    void Start(Vector2 size);

    Vector2 m_size;
    SDL_Surface* m_surface { nullptr };
    SDL_Renderer* m_renderer { nullptr };
    std::unique_ptr<CanvasPainter> m_painter;
    std::vector<OrderedGraphic> m_graphics;
    std::vector<DrawnGraphic> m_drawn;
    FrameDamage m_damage;
};

}
