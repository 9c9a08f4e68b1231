#pragma once

#include "engine/Render/FrameDamage.h"
#include "engine/Render/RegionBackdrops.h"
#include "engine/Render/TextureCache.h"
#include "engine/UI/CanvasOrder.h"
#include "engine/UI/FontLibrary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Color;
struct SDL_Rect;

namespace Engine {

class Image;
class Text;

// Draws ordered UI graphics onto an SDL renderer of unit scale, the
// reference canvas (y up) placed at a scale and offset in the target's pixels
// (y down). Sprite pictures, rounded shapes and text runs become textures at
// the size they are drawn, so every copy is one to one; a TextureCache keeps them.
class CanvasPainter {
public:
    CanvasPainter(SDL_Renderer* renderer, Vector2 canvasSize);
    ~CanvasPainter();
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    // Canvas (x, y) lands on pixel (area.left + x * scale, area.top + (canvas height - y) * scale);
    // nothing is drawn outside `area`. A new scale drops the copies made for the old one.
    void SetView(float scale, const PixelRect& area);
    const PixelRect& CanvasArea() const { return m_area; }
    // The canvas's size in reference pixels; SetView places it.
    void SetCanvasSize(Vector2 size);

    // What each graphic draws and where, in the order given.
    void Describe(const std::vector<OrderedGraphic>& graphics, std::vector<DrawnGraphic>& out) const;
    // Draws the regions again: each filled with `background`, over the canvas and beside it,
    // then every graphic that reaches into it, clipped to it. `drawn` is Describe's.
    void Paint(const std::vector<OrderedGraphic>& graphics, const std::vector<DrawnGraphic>& drawn,
        const std::vector<PixelRect>& regions, const Color& background);
    // The target keeps its pixels between frames, in that format: a region drawn again over the
    // same lower graphics gets their pixels back with one copy (SDL's software renderer only).
    void KeepBackdrops(uint32_t targetFormat);
    // Forgets every texture, for a renderer that lost them.
    void DropTextures();
    // The pixels the caches hold, textures and their sources.
    size_t CachedBytes() const { return m_cache.Bytes() + (m_backdrops ? m_backdrops->Bytes() : 0); }

private:
    using CachedTexture = TextureCache::CachedTexture;

    static uint64_t KeyOf(const OrderedGraphic& item);
    PixelRect BoundsOf(const OrderedGraphic& item) const;
    PixelRect ClipOf(const Rect& clip) const;
    // The canvas rectangle in pixels, its edges rounded to whole pixels.
    PixelRect Snap(const Rect& rect) const;
    float PixelX(float canvasX) const { return static_cast<float>(m_area.left) + canvasX * m_scale; }
    // From a distance below the canvas's top edge.
    float PixelY(float canvasDown) const { return static_cast<float>(m_area.top) + canvasDown * m_scale; }

    void DrawImage(const Image& image, const Rect& rect);
    // Only the lines that can reach `area` (in pixels) are drawn.
    void DrawText(const Text& text, const Rect& rect, const PixelRect& area);
    void DrawShape(const Image& image, const Rect& rect);
    // A translucent fill of `pixels` (`fill` in SDL's terms, the draw colour set) where all it covers is one colour.
    void FillOverOneColour(const PixelRect& pixels, const SDL_Rect& fill);
    const CachedTexture* CornerMask(int radius);
    // A rounded or graded shape baked whole, drawn with one copy a frame.
    const CachedTexture* BakedShape(int width, int height, int radius, const SDL_Color& top, const SDL_Color& bottom);
    // The run as the font draws it at its own size.
    SDL_Surface* TextRun(FontFace face, int size, const std::string& utf8);
    // The picture of `key` at its own size (ARGB8888) as a texture of that many pixels, stretched
    // (linear) when the sizes differ.
    const CachedTexture* Copy(const std::string& key, SDL_Surface* source, int width, int height);

    SDL_Renderer* m_renderer;
    float m_canvasHeight;
    float m_scale { 1 };
    PixelRect m_area;
    // Pictures at their own size, the sources of the scaled copies, and the copies.
    TextureCache m_cache;
    bool m_software { false };
    // While a region is painted: the graphic's clipped area, and the part of the region that is still
    // all one colour (empty once anything but a fill over all of it is drawn there).
    PixelRect m_drawArea;
    PixelRect m_oneColour;
    bool m_filledOneColour { false };
    std::unique_ptr<RegionBackdrops> m_backdrops;
    uint32_t m_backdropFormat { 0 };
    // The graphics reaching into the region being painted, and their indexes.
    std::vector<DrawnGraphic> m_regionDrawn;
    std::vector<size_t> m_regionItems;
};

}
