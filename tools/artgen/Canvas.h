#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r { 0 };
    float g { 0 };
    float b { 0 };
    float a { 1 };

    // "#RRGGBB" or "#RRGGBBAA"; a malformed text is a programming error in the catalogue.
    static Color Hex(std::string_view text);
    Color WithAlpha(float alpha) const { return { r, g, b, alpha }; }
    static Color Mix(const Color& from, const Color& to, float t);
};

// What fills a shape: the colour at a pixel centre.
using Paint = std::function<Color(float x, float y)>;

Paint Solid(Color color);
// Blends `from` at (x0, y0) into `to` at (x1, y1), constant across the perpendicular.
Paint LinearGradient(float x0, float y0, Color from, float x1, float y1, Color to);
// `inner` at the centre fading to `outer` at `radius`.
Paint RadialGradient(float centerX, float centerY, float radius, Color inner, Color outer);

// An RGBA picture held with premultiplied alpha, so that scaling and blurring
// do not bleed dark fringes out of transparent pixels.
class Canvas {
public:
    struct Pixel {
        float r { 0 };
        float g { 0 };
        float b { 0 };
        float a { 0 };
    };

    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    Pixel& At(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    const Pixel& At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

    // Shapes are anti-aliased from their signed distance; coordinates are in pixels.
    void FillRoundedRect(float left, float top, float width, float height, float radius, const Paint& paint);
    void StrokeRoundedRect(
        float left, float top, float width, float height, float radius, float lineWidth, const Paint& paint);
    void FillCircle(float centerX, float centerY, float radius, const Paint& paint);
    void StrokeCircle(float centerX, float centerY, float radius, float lineWidth, const Paint& paint);

    // Composites `image` with its top-left corner at (x, y).
    void Draw(const Canvas& image, int x, int y, float opacity = 1);
    // Composites `image` scaled to fit a box of `size` centred on (centerX, centerY), keeping its aspect.
    void DrawFitted(const Canvas& image, float centerX, float centerY, float size, float opacity = 1);

    // A smooth resize: a tent filter as wide as the larger of one source pixel and one target pixel.
    Canvas Resized(int width, int height) const;
    // The smallest part that holds every visible pixel.
    Canvas Trimmed() const;
    // The same shape in one colour, blurred and padded by `blurRadius` on every side.
    Canvas Shadow(float blurRadius, Color color) const;
    // Multiplies every pixel by `color` (white text becomes `color`).
    Canvas Tinted(Color color) const;

    // Fails with a message when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;

private:
    void Cover(int x, int y, const Color& color, float coverage);
    template<typename Distance>
    void FillShape(float left, float top, float right, float bottom, Distance distance, const Paint& paint);
    void BoxBlur(int radius);

    int m_width { 0 };
    int m_height { 0 };
    std::vector<Pixel> m_pixels;
};
