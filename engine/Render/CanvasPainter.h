#pragma once

#include "engine/UI/CanvasOrder.h"
#include "engine/UI/FontLibrary.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;

namespace Engine {

class Image;
class Text;

// Draws ordered UI graphics onto an SDL renderer whose drawing space is the
// reference canvas (y down there, so canvas y is flipped). Sprite pictures,
// rounded-corner masks and text runs become textures, cached and dropped
// once unused for a while.
class CanvasPainter {
public:
    CanvasPainter(SDL_Renderer* renderer, float canvasHeight);
    ~CanvasPainter();
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    // A cheap fingerprint of what the graphics would draw.
    static uint64_t Fingerprint(const std::vector<OrderedGraphic>& graphics);

    void Paint(const std::vector<OrderedGraphic>& graphics);

private:
    struct CachedTexture {
        SDL_Texture* texture { nullptr };
        int width { 0 };
        int height { 0 };
        uint64_t lastUsed { 0 };
    };

    void DrawImage(const Image& image, const Rect& rect);
    void DrawText(const Text& text, const Rect& rect);
    void DrawShape(const Image& image, const Rect& rect);
    const CachedTexture* Sprite(const std::string& file);
    const CachedTexture* CornerMask(int radius);
    // A rounded or graded shape baked whole, drawn with one copy a frame.
    const CachedTexture* BakedShape(int width, int height, int radius, const SDL_Color& top, const SDL_Color& bottom);
    const CachedTexture* TextRun(FontFace face, int size, const std::string& utf8);
    const CachedTexture* Remember(const std::string& key, SDL_Texture* texture);
    void Evict();

    SDL_Renderer* m_renderer;
    float m_canvasHeight;
    uint64_t m_frame { 0 };
    std::unordered_map<std::string, CachedTexture> m_textures;
    std::unordered_map<std::string, bool> m_reportedFailures;
};

}
