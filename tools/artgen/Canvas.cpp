/*
 * Paints anti-aliased shapes on a grid of floating-point pixels, composites and resamples such
 * grids, and writes them out as PNG. Each filled or stroked shape passes a signed distance
 * function to FillShape, which turns distance into coverage and leaves the blending to Cover.
 * Colours arrive with straight alpha and are premultiplied as they enter the grid; from then on
 * drawing, resizing and blurring work on premultiplied values, and only SavePng divides the alpha
 * out again. Resized applies one weight table per axis, and Shadow builds a padded silhouette and
 * runs BoxBlur over it.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    throw std::invalid_argument("not a hex digit");
}

// Signed distance from (x, y) to a rounded rectangle: negative inside.
float RoundedRectDistance(
    float x, float y, float centerX, float centerY, float halfWidth, float halfHeight, float radius)
{
    // qx and qy measure how far the point lies beyond the inner box whose corners are the centres
    // of the corner arcs. With a half width of 50 and a radius of 10, a point 50 to the side of
    // the centre at mid-height gives qx = 10, and the result is 10 + 0 - 10 = 0, exactly on the
    // edge.
    float qx = std::abs(x - centerX) - (halfWidth - radius);
    float qy = std::abs(y - centerY) - (halfHeight - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // The min term matters only when both values are negative: the larger one then belongs to the
    // nearer side, so depth keeps growing towards the centre instead of stopping at -radius.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// One axis of a resize: for each target index, the source indexes and their weights.
struct Tap {
    // Source index that weights[0] applies to; the following weights belong to consecutive source
    // indexes.
    int first { 0 };
    std::vector<float> weights;
};

std::vector<Tap> ResizeTaps(int source, int target)
{
    float scale = static_cast<float>(target) / static_cast<float>(source);
    // Half-width of the tent in source pixels. Shrinking 100 to 25 gives 4, so that each source
    // pixel contributes to the result; enlarging keeps 1, which amounts to linear interpolation
    // between neighbours.
    float support = std::max(1.0f, 1.0f / scale);
    std::vector<Tap> taps(target);
    for (int i = 0; i < target; ++i) {
        // Pixel centres lie at half coordinates, hence the shift by 0.5 before and after scaling.
        // When 4 pixels become 2, target 0 maps to 0.5 / 0.5 - 0.5 = 0.5, midway between sources 0
        // and 1; without the shift the picture would slide towards one side.
        float center = (static_cast<float>(i) + 0.5f) / scale - 0.5f;
        int first = std::max(0, static_cast<int>(std::floor(center - support)));
        int last = std::min(source - 1, static_cast<int>(std::ceil(center + support)));
        Tap tap { first, {} };
        float total = 0;
        for (int j = first; j <= last; ++j) {
            float weight = std::max(0.0f, 1.0f - std::abs(static_cast<float>(j) - center) / support);
            tap.weights.push_back(weight);
            total += weight;
        }
        // Weights are made to sum to 1, because the window is cut off at the borders and would
        // otherwise fade the edge pixels. For 4 to 2, target 0 gets 0.75, 0.75, 0.25 and 0, which
        // divided by 1.75 become about 0.43, 0.43, 0.14 and 0.
        for (float& weight : tap.weights)
            weight = total > 0 ? weight / total : 0;
        taps[i] = std::move(tap);
    }
    return taps;
}

}

Color Color::Hex(std::string_view text)
{
    // The length is tested first, so front() is never called on an empty text.
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#')
        throw std::invalid_argument("a colour is written #RRGGBB or #RRGGBBAA: " + std::string(text));
    float channels[4] = { 1, 1, 1, 1 };
    // Reads one pair of digits per channel: "#FF8000" gives 255/255 = 1, then 128/255, about 0.5,
    // then 0. With seven characters the loop ends before the fourth channel, which keeps its
    // preset 1 and makes the colour opaque.
    for (size_t i = 0; 1 + i * 2 < text.size(); ++i)
        channels[i] = static_cast<float>(HexDigit(text[1 + i * 2]) * 16 + HexDigit(text[2 + i * 2])) / 255.0f;
    return { channels[0], channels[1], channels[2], channels[3] };
}

Color Color::Mix(const Color& from, const Color& to, float t)
{
    // Clamping is what lets the gradients hold their end colours beyond their end points, since
    // they pass unbounded values of t. The channels are mixed with straight alpha, so white fading
    // to white with alpha 0 stays white all the way.
    t = Clamp01(t);
    return { from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
        from.a + (to.a - from.a) * t };
}

Paint Solid(Color color)
{
    return [color](float, float) { return color; };
}

Paint LinearGradient(float x0, float y0, Color from, float x1, float y1, Color to)
{
    float dx = x1 - x0;
    float dy = y1 - y0;
    // The lower bound prevents a division by zero when both points coincide; the dot product is
    // then 0 and `from` fills the whole shape.
    float lengthSquared = std::max(dx * dx + dy * dy, 1e-6f);
    // Projects the pixel onto the line from start to end. From (0, 0) to (10, 0), the point (5, 7)
    // gives 50 / 100 = 0.5, whatever its y.
    return [=](float x, float y) { return Color::Mix(from, to, ((x - x0) * dx + (y - y0) * dy) / lengthSquared); };
}

Paint RadialGradient(float centerX, float centerY, float radius, Color inner, Color outer)
{
    return [=](float x, float y) { return Color::Mix(inner, outer, std::hypot(x - centerX, y - centerY) / radius); };
}

// Rows are stored one after another, and each pixel starts as zeros, which is fully transparent.
Canvas::Canvas(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_pixels(static_cast<size_t>(width) * height)
{
}

// Blends one straight-alpha colour over the stored pixel, with coverage scaling its alpha. The
// position is not checked, so the caller must stay inside the canvas, as FillShape does by
// clipping its loops.
void Canvas::Cover(int x, int y, const Color& color, float coverage)
{
    float alpha = Clamp01(color.a * coverage);
    if (alpha <= 0)
        return;
    Pixel& pixel = At(x, y);
    float keep = 1 - alpha;
    // Multiplying by alpha here premultiplies the incoming colour. White at alpha 0.5 over opaque
    // black gives 0.5 + 0 * 0.5 = 0.5 for the colour and 0.5 + 1 * 0.5 = 1 for alpha.
    pixel.r = color.r * alpha + pixel.r * keep;
    pixel.g = color.g * alpha + pixel.g * keep;
    pixel.b = color.b * alpha + pixel.b * keep;
    pixel.a = alpha + pixel.a * keep;
}

// Visits the pixels around the given bounds and paints those that the shape touches. `distance`
// must return pixels, negative inside the shape, and the bounds must enclose the shape, since
// nothing beyond their small margin is visited.
template<typename Distance>
void Canvas::FillShape(float left, float top, float right, float bottom, Distance distance, const Paint& paint)
{
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel past
    // the outline. x1 and y1 are exclusive, and a shape wholly off the canvas leaves the loops
    // empty.
    int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    int x1 = std::min(m_width, static_cast<int>(std::ceil(right)) + 1);
    int y1 = std::min(m_height, static_cast<int>(std::ceil(bottom)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            float py = static_cast<float>(y) + 0.5f;
            // Turns distance into a ramp one pixel wide: a centre on the outline gets 0.5, one at
            // least half a pixel inside gets 1, and one at least half a pixel outside gets 0.
            float coverage = Clamp01(0.5f - distance(px, py));
            if (coverage > 0)
                Cover(x, y, paint(px, py), coverage);
        }
    }
}

void Canvas::FillRoundedRect(float left, float top, float width, float height, float radius, const Paint& paint)
{
    float centerX = left + width / 2;
    float centerY = top + height / 2;
    FillShape(
        left, top, left + width, top + height,
        [=](float x, float y) { return RoundedRectDistance(x, y, centerX, centerY, width / 2, height / 2, radius); },
        paint);
}

void Canvas::StrokeRoundedRect(
    float left, float top, float width, float height, float radius, float lineWidth, const Paint& paint)
{
    float centerX = left + width / 2;
    float centerY = top + height / 2;
    float half = lineWidth / 2;
    // The line runs just inside the edge, so a stroke never grows the shape.
    FillShape(
        left, top, left + width, top + height,
        [=](float x, float y) {
            float d = RoundedRectDistance(x, y, centerX, centerY, width / 2, height / 2, radius);
            return std::abs(d + half) - half;
        },
        paint);
}

void Canvas::FillCircle(float centerX, float centerY, float radius, const Paint& paint)
{
    FillShape(
        centerX - radius, centerY - radius, centerX + radius, centerY + radius,
        [=](float x, float y) { return std::hypot(x - centerX, y - centerY) - radius; }, paint);
}

void Canvas::StrokeCircle(float centerX, float centerY, float radius, float lineWidth, const Paint& paint)
{
    float half = lineWidth / 2;
    // The same band for a circle: with radius 72 and line width 8 the edges fall at distances 72
    // and 64 from the centre.
    FillShape(
        centerX - radius, centerY - radius, centerX + radius, centerY + radius,
        [=](float x, float y) { return std::abs(std::hypot(x - centerX, y - centerY) - radius + half) - half; }, paint);
}

void Canvas::Draw(const Canvas& image, int x, int y, float opacity)
{
    // The loops start past whatever hangs over the top or left and stop at the canvas edge, so
    // `image` may be placed partly or wholly outside. With y = -10 the first row read is 10, and
    // it lands on row 0.
    for (int sy = std::max(0, -y); sy < image.m_height && y + sy < m_height; ++sy) {
        for (int sx = std::max(0, -x); sx < image.m_width && x + sx < m_width; ++sx) {
            const Pixel& source = image.At(sx, sy);
            float alpha = source.a * opacity;
            if (alpha <= 0)
                continue;
            Pixel& pixel = At(x + sx, y + sy);
            float keep = 1 - alpha;
            // The source colour already contains its alpha, so it is scaled by opacity alone;
            // multiplying by `alpha`, as Cover does for straight colours, would darken translucent
            // pixels.
            pixel.r = source.r * opacity + pixel.r * keep;
            pixel.g = source.g * opacity + pixel.g * keep;
            pixel.b = source.b * opacity + pixel.b * keep;
            pixel.a = alpha + pixel.a * keep;
        }
    }
}

void Canvas::DrawFitted(const Canvas& image, float centerX, float centerY, float size, float opacity)
{
    // Trimmed returns a canvas of size zero when nothing is visible, and the scale below would
    // then divide by zero.
    if (image.IsEmpty())
        return;
    // The longer side is made equal to `size`: a 200 by 100 image fitted to 50 is scaled by 0.25
    // and becomes 50 by 25. The minimum of 1 below keeps a very thin image from vanishing through
    // rounding.
    float scale = size / static_cast<float>(std::max(image.m_width, image.m_height));
    int width = std::max(1, static_cast<int>(std::lround(image.m_width * scale)));
    int height = std::max(1, static_cast<int>(std::lround(image.m_height * scale)));
    Draw(image.Resized(width, height), static_cast<int>(std::lround(centerX - width / 2.0f)),
        static_cast<int>(std::lround(centerY - height / 2.0f)), opacity);
}

Canvas Canvas::Resized(int width, int height) const
{
    if (width == m_width && height == m_height)
        return *this;
    // The filter is applied to the columns first and then to the rows, which costs far fewer reads
    // than weighting a full block of source pixels for each target pixel.
    auto columns = ResizeTaps(m_width, width);
    auto rows = ResizeTaps(m_height, height);
    // Holds the half-finished result: already the target width but still the source height,
    // because the row taps index source rows.
    Canvas wide(width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < width; ++x) {
            Pixel sum;
            const Tap& tap = columns[x];
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const Pixel& source = At(tap.first + static_cast<int>(k), y);
                float weight = tap.weights[k];
                sum.r += source.r * weight;
                sum.g += source.g * weight;
                sum.b += source.b * weight;
                sum.a += source.a * weight;
            }
            wide.At(x, y) = sum;
        }
    }
    Canvas result(width, height);
    for (int y = 0; y < height; ++y) {
        const Tap& tap = rows[y];
        for (int x = 0; x < width; ++x) {
            Pixel sum;
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const Pixel& source = wide.At(x, tap.first + static_cast<int>(k));
                float weight = tap.weights[k];
                sum.r += source.r * weight;
                sum.g += source.g * weight;
                sum.b += source.b * weight;
                sum.a += source.a * weight;
            }
            result.At(x, y) = sum;
        }
    }
    return result;
}

Canvas Canvas::Trimmed() const
{
    // The bounds start inverted, so the first visible pixel sets all four, and `right` still at -1
    // after the scan means that none was found.
    int left = m_width;
    int top = m_height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // An alpha of one 8-bit step or less counts as invisible, so faint leftovers do not
            // widen the bounds.
            if (At(x, y).a > 1.0f / 255.0f) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    // Both ends are inclusive, hence the added 1.
    Canvas result(right - left + 1, bottom - top + 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x)
            result.At(x - left, y - top) = At(x, y);
    }
    return result;
}

// Replaces each pixel by the mean of a square with sides of 2 * radius + 1, in place, by averaging
// along the rows and then along the columns of that result. The running sum makes the cost
// independent of the radius.
void Canvas::BoxBlur(int radius)
{
    if (radius <= 0)
        return;
    auto pass = [&](int length, int lines, auto pixelAt) {
        // A copy of the line is needed because results overwrite the canvas while the sum must
        // still subtract the original values behind it.
        std::vector<Pixel> line(length);
        float span = static_cast<float>(2 * radius + 1);
        for (int l = 0; l < lines; ++l) {
            for (int i = 0; i < length; ++i)
                line[i] = pixelAt(i, l);
            // A running sum; pixels beyond the edge count as transparent.
            Pixel sum;
            // Fills the window for index 0, which reaches from 0 to radius, or to the end of a
            // shorter line.
            for (int i = 0; i <= std::min(radius, length - 1); ++i) {
                sum.r += line[i].r;
                sum.g += line[i].g;
                sum.b += line[i].b;
                sum.a += line[i].a;
            }
            for (int i = 0; i < length; ++i) {
                pixelAt(i, l) = { sum.r / span, sum.g / span, sum.b / span, sum.a / span };
                // Moves the window on to i + 1. With radius 2 at i = 5 the sum covers 3 to 7, so 8
                // enters and 3 leaves.
                int entering = i + radius + 1;
                int leaving = i - radius;
                if (entering < length) {
                    sum.r += line[entering].r;
                    sum.g += line[entering].g;
                    sum.b += line[entering].b;
                    sum.a += line[entering].a;
                }
                if (leaving >= 0) {
                    sum.r -= line[leaving].r;
                    sum.g -= line[leaving].g;
                    sum.b -= line[leaving].b;
                    sum.a -= line[leaving].a;
                }
            }
        }
    };
    pass(m_width, m_height, [&](int i, int l) -> Pixel& { return At(i, l); });
    pass(m_height, m_width, [&](int i, int l) -> Pixel& { return At(l, i); });
}

Canvas Canvas::Shadow(float blurRadius, Color color) const
{
    // Three box passes come close to a Gaussian.
    int box = std::max(1, static_cast<int>(std::lround(blurRadius / 2)));
    // Each pass spreads the shape by `box` pixels, so three passes fit inside the padding with one
    // pixel to spare. A blurRadius of 8 gives box 4 and padding 13; callers recover the padding as
    // half the difference in width.
    int padding = box * 3 + 1;
    Canvas result(m_width + padding * 2, m_height + padding * 2);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // Only the alpha of this canvas is used, and the new colour is stored premultiplied by
            // it.
            float alpha = At(x, y).a * color.a;
            result.At(x + padding, y + padding) = { color.r * alpha, color.g * alpha, color.b * alpha, alpha };
        }
    }
    for (int i = 0; i < 3; ++i)
        result.BoxBlur(box);
    return result;
}

Canvas Canvas::Tinted(Color color) const
{
    Canvas result = *this;
    for (auto& pixel : result.m_pixels) {
        // The colour channels take the tint's alpha as well, to stay premultiplied. A
        // half-transparent white pixel of 0.5 tinted by red with alpha 0.5 ends with red 0.25 and
        // alpha 0.25.
        pixel.r *= color.r * color.a;
        pixel.g *= color.g * color.a;
        pixel.b *= color.b * color.a;
        pixel.a *= color.a;
    }
    return result;
}

void Canvas::SavePng(const std::filesystem::path& file) const
{
    // RGBA32 means the bytes lie in memory as R, G, B, A on any platform, which is the order the
    // row writes below rely on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        throw std::runtime_error(file.string() + ": " + SDL_GetError());
    for (int y = 0; y < m_height; ++y) {
        // Rows are found through the pitch, because SDL may pad them beyond width * 4 bytes.
        auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < m_width; ++x) {
            const Pixel& pixel = At(x, y);
            float alpha = Clamp01(pixel.a);
            auto byte = [](float value) { return static_cast<Uint8>(std::lround(Clamp01(value) * 255.0f)); };
            // PNG stores straight alpha, so the colour is divided by it; a fully transparent pixel
            // is written as zeros rather than dividing by 0.
            float unpremultiply = alpha > 0 ? 1 / alpha : 0;
            row[x * 4 + 0] = byte(pixel.r * unpremultiply);
            row[x * 4 + 1] = byte(pixel.g * unpremultiply);
            row[x * 4 + 2] = byte(pixel.b * unpremultiply);
            row[x * 4 + 3] = byte(alpha);
        }
    }
    std::error_code error;
    // The overload with an error code does not throw, so the surface still gets freed. The code is
    // not examined: if the folder cannot be made, saving fails and is reported below.
    std::filesystem::create_directories(file.parent_path(), error);
    int result = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (result != 0)
        throw std::runtime_error(file.string() + ": cannot write: " + SDL_GetError());
}
