/*
 * Paints an ordered list of UI graphics through an SDL renderer, one pixel region at a time.
 * Describe first turns the graphics into keys and pixel bounds; Paint then takes that same list
 * with the descriptions, matched by index, and draws in each region the graphics whose bounds meet
 * it. Pictures, text runs and shapes go through textures held in m_cache, whose frame Paint opens
 * before drawing and whose eviction it runs at the end. KeepBackdrops adds a store of part-painted
 * regions, from which Paint can resume instead of starting at the background. SetCanvasSize and
 * SetView must come before Describe, because the bounds depend on the canvas height, the scale and
 * the area.
 */
#include "engine/Render/CanvasPainter.h"

#include "engine/Runtime/Log.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Running 64-bit hash for KeyOf. The order of the Add calls counts: the same values added in
// another order give another result.
struct Hasher {
    uint64_t value { 1469598103934665603ull };
    // Eight bytes a step: a key is made of every graphic's paths and texts, every frame.
    void Bytes(const void* data, size_t size)
    {
        auto* bytes = static_cast<const unsigned char*>(data);
        for (; size >= 8; bytes += 8, size -= 8) {
            uint64_t word;
            // Copied rather than read through a cast pointer, since the data may start at any
            // address and need not be aligned for a 64-bit read.
            std::memcpy(&word, bytes, 8);
            Mix(word);
        }
        if (size > 0) {
            // The last one to seven bytes are padded with zeros, and their count goes into bits 59
            // to 61, above the bytes themselves on a little-endian machine. Without the count a
            // tail of one byte and the same byte followed by a zero would hash alike.
            uint64_t word = 0;
            std::memcpy(&word, bytes, size);
            Mix(word ^ (uint64_t(size) << 59));
        }
    }
    void Mix(uint64_t word)
    {
        value = (value ^ word) * 0x9e3779b97f4a7c15ull;
        // A multiplication carries changes only towards the higher bits; the shift brings them
        // back down, so that the next word meets them in the low bits too.
        value ^= value >> 29;
    }
    // Hashes the raw bytes of the value, so it suits plain types without padding. Strings,
    // rectangles and colours take the overloads below, which win over the template. As bytes are
    // compared, 0.0f and -0.0f count as different.
    template<typename T> void Add(const T& v) { Bytes(&v, sizeof v); }
    void Add(const std::string& s)
    {
        // The length goes first so that neighbouring strings cannot run together: "ab" then "c"
        // differs from "a" then "bc".
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(const Rect& r)
    {
        Add(r.x);
        Add(r.y);
        Add(r.width);
        Add(r.height);
    }
    void Add(const Color& c)
    {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
};

// Maps 0..1 to 0..255 and clamps what lies outside before the cast, which would otherwise wrap.
// Halves round up: 0.5 gives 127.5 and so 128.
Uint8 Channel(float value)
{
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(Color c)
{
    return { Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a) };
}

Color Multiply(Color a, Color b)
{
    return { a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a };
}

// Blends all four channels, alpha included: t = 0 gives a, t = 1 gives b. t is not clamped, so the
// caller keeps it in range.
Color Lerp(Color a, Color b, float t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
}

// Every graphic is asked several times a frame.
const Image* AsImage(const Graphic* graphic)
{
    // The kind tag decides the cast, and any other kind gives null. The graphic itself must not be
    // null, as it is dereferenced here.
    return KindOf(*graphic) == UiKind::Image ? static_cast<const Image*>(graphic) : nullptr;
}

const Text* AsText(const Graphic* graphic)
{
    return KindOf(*graphic) == UiKind::Text ? static_cast<const Text*>(graphic) : nullptr;
}

// Names a run by face, size and text, for its source surface and, with a pixel size appended, for
// its scaled copies. The text stands last, so colons in it cannot be mistaken for the separators.
// Colour is left out because DrawText tints the texture when drawing.
std::string TextKey(FontFace face, int size, const std::string& utf8)
{
    return "text:" + std::to_string(static_cast<int>(face)) + ":" + std::to_string(size) + ":" + utf8;
}

}

// Until SetView is called the area is the canvas itself, from the origin and one pixel to a unit.
CanvasPainter::CanvasPainter(SDL_Renderer* renderer, Vector2 canvasSize)
    : m_renderer(renderer)
    , m_canvasHeight(canvasSize.y)
    , m_area { 0, 0, static_cast<int>(canvasSize.x), static_cast<int>(canvasSize.y) }
{
    SDL_RendererInfo info {};
    // A null renderer, or one whose information cannot be read, counts as not software, which
    // leaves out the shortcut of FillOverOneColour.
    m_software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

CanvasPainter::~CanvasPainter() = default;

// The backdrop store is emptied but stays in place, so later Paint calls go on using it.
void CanvasPainter::DropTextures()
{
    m_cache.DropTextures();
    if (m_backdrops)
        m_backdrops->Clear();
}

void CanvasPainter::SetCanvasSize(Vector2 size)
{
    // Only the height matters here: it is what turns the canvas's upward y into the target's
    // downward y. A change of width alone leaves the mapping as it is, and the drawn area comes
    // from SetView.
    if (size.y == m_canvasHeight)
        return;
    m_canvasHeight = size.y;
    // The same canvas rectangles now land on other pixels.
    if (m_backdrops)
        KeepBackdrops(m_backdropFormat);
}

void CanvasPainter::SetView(float scale, const PixelRect& area)
{
    // Copies and baked shapes are made at pixel sizes that follow the scale, so a new scale drops
    // them. An area that merely moves keeps them.
    if (scale != m_scale)
        DropTextures();
    // Compared before m_area is overwritten below. KeepBackdrops in turn must run after the
    // assignment, because it takes its budget from the new area.
    bool moved = area != m_area;
    m_scale = scale;
    m_area = area;
    if (m_backdrops && moved)
        KeepBackdrops(m_backdropFormat);
}

// Hashes what decides a graphic's look, in canvas units. Scale, area and canvas height are not
// part of it, so keys are comparable only while the view stays the same. A picture counts by its
// path, not its pixels. A graphic that is neither image nor text is keyed by rectangle, clip and
// colour alone.
uint64_t CanvasPainter::KeyOf(const OrderedGraphic& item)
{
    Hasher hash;
    hash.Add(item.rect);
    // Whether there is a clip is hashed as well, so the values after a missing clip cannot pass
    // for a clip's own.
    hash.Add(item.clip.has_value());
    if (item.clip)
        hash.Add(*item.clip);
    hash.Add(item.graphic->DrawColor());
    if (auto* image = AsImage(item.graphic)) {
        // The letter keeps an image and a text apart even where the fields that follow have the
        // same bytes.
        hash.Add('I');
        static const std::string none;
        hash.Add(image->sprite ? image->sprite->FilePath().native() : none);
        hash.Add(image->cornerRadius);
        hash.Add(image->gradient);
        hash.Add(image->gradientTop);
        hash.Add(image->gradientBottom);
        hash.Add(image->preserveAspect);
        hash.Add(image->outlineWidth);
    } else if (auto* text = AsText(item.graphic)) {
        hash.Add('T');
        hash.Add(text->GetText());
        hash.Add(text->fontSize);
        hash.Add(text->alignment);
        hash.Add(text->wrap);
        hash.Add(text->bold);
        hash.Add(text->richText);
        hash.Add(text->lineSpacing);
    }
    return hash.value;
}

// Canvas y grows upward and pixel y downward, hence the subtraction from the canvas height. Each
// edge is rounded by itself, not the size, so rectangles that share an edge meet on the same pixel
// without gap or overlap. Edges landing at 10.4 and 20.6 become 10 and 21: 11 pixels for a width
// of 10.2.
PixelRect CanvasPainter::Snap(const Rect& rect) const
{
    auto round = [](float v) { return static_cast<int>(std::lround(v)); };
    return { round(PixelX(rect.Left())), round(PixelY(m_canvasHeight - rect.Top())), round(PixelX(rect.Right())),
        round(PixelY(m_canvasHeight - rect.Bottom())) };
}

namespace {

// Float noise must not widen a clip that lies on a pixel edge.
constexpr float EdgeTolerance = 0.001f;

// Rounds down except just below a whole number: 12.5 gives 12, but 12.9995 gives 13.
int Floor(float v)
{
    return static_cast<int>(std::floor(v + EdgeTolerance));
}

// Rounds up except just above a whole number: 12.5 gives 13, and 13.0005 also gives 13 rather than
// 14.
int Ceil(float v)
{
    return static_cast<int>(std::ceil(v - EdgeTolerance));
}

// Right and bottom are exclusive, so the differences are the sizes: left 10 and right 21 make a
// width of 11.
SDL_Rect ToSdl(const PixelRect& r)
{
    return { r.left, r.top, r.right - r.left, r.bottom - r.top };
}

}

// Rounds outward, unlike Snap, so a pixel the clip covers only in part can still be drawn.
PixelRect CanvasPainter::ClipOf(const Rect& clip) const
{
    // Checked before rounding, since going outward could give an empty clip a pixel: both edges at
    // 10.5 would become 10 and 11.
    if (clip.IsEmpty())
        return {};
    return { Floor(PixelX(clip.Left())), Floor(PixelY(m_canvasHeight - clip.Top())), Ceil(PixelX(clip.Right())),
        Ceil(PixelY(m_canvasHeight - clip.Bottom())) };
}

// Gives the pixels a graphic may touch, within the area and its clip. Paint both picks graphics by
// these bounds and clips the drawing to them, so bounds that are too small cut the graphic off,
// while bounds that are too large only cost time. An image uses the same Snap as its drawing.
PixelRect CanvasPainter::BoundsOf(const OrderedGraphic& item) const
{
    PixelRect bounds;
    if (AsImage(item.graphic)) {
        bounds = Snap(item.rect);
    } else if (auto* text = AsText(item.graphic)) {
        // The characters' boxes, widened by a font size: runs stand centred on their
        // boxes and the font's strokes may reach past its advances.
        const TextLayout& layout = text->Layout(item.rect);
        // Starting inside out lets the first visible character set all four edges. If there is
        // none, left stays greater than right and the text has no bounds.
        float left = INFINITY;
        float top = INFINITY;
        float right = -INFINITY;
        float bottom = -INFINITY;
        for (auto& character : layout.Characters()) {
            if (!character.visible)
                continue;
            left = std::min(left, character.box.x);
            top = std::min(top, character.box.y);
            right = std::max(right, character.box.Right());
            // Layout boxes measure y downward from the top of the text's rectangle, so Top(), the
            // greater y, is the lower edge on screen.
            bottom = std::max(bottom, character.box.Top());
        }
        if (left > right)
            return {};
        float margin = static_cast<float>(std::max(layout.FontSize(), 1));
        // The rectangle's upper edge measured down from the canvas top, to which the layout's
        // downward y values can be added directly.
        float originY = m_canvasHeight - item.rect.Top();
        bounds = { Floor(PixelX(item.rect.x + left - margin)), Floor(PixelY(originY + top - margin)),
            Ceil(PixelX(item.rect.x + right + margin)), Ceil(PixelY(originY + bottom + margin)) };
    }
    bounds = bounds.Intersect(m_area);
    if (item.clip)
        bounds = bounds.Intersect(ClipOf(*item.clip));
    // Whatever is clipped away or lies outside gets the same default rectangle, so its position
    // out there makes no difference to the bounds.
    return bounds.IsEmpty() ? PixelRect {} : bounds;
}

// Keeps one entry for each graphic, even with empty bounds, because Paint matches the two lists by
// index. The vector is cleared, not replaced, so its memory serves again the next frame.
void CanvasPainter::Describe(const std::vector<OrderedGraphic>& graphics, std::vector<DrawnGraphic>& out) const
{
    out.clear();
    out.reserve(graphics.size());
    for (auto& item : graphics)
        out.push_back({ KeyOf(item), BoundsOf(item) });
}

void CanvasPainter::KeepBackdrops(uint32_t targetFormat)
{
    // Replaces the whole store, so every copy kept so far is gone. The budget is one and a half
    // areas in pixels: 1080 x 1920 gives 2,073,600 and so 3,110,400. The format is remembered for
    // the rebuilds after a change of canvas or view.
    m_backdropFormat = targetFormat;
    // Room for a whole picture under a full-screen fade and a few reels beside it.
    m_backdrops = std::make_unique<RegionBackdrops>(m_renderer, targetFormat, m_area.Area() * 3 / 2);
}

// Handles each region alone: collect the graphics that meet it, start from the background or a
// kept copy, then draw the remaining ones in list order, later ones on top. The drawn list must
// come from Describe on the same graphics and view.
void CanvasPainter::Paint(const std::vector<OrderedGraphic>& graphics, const std::vector<DrawnGraphic>& drawn,
    const std::vector<PixelRect>& regions, const Color& background)
{
    m_cache.NextFrame();
    SDL_Color fill = ToSdl(background);
    // Alpha is left out because the background is always filled opaque below; two backgrounds that
    // differ only in alpha look the same.
    uint64_t fillKey = (Uint32(fill.r) << 16) | (Uint32(fill.g) << 8) | fill.b;
    for (auto& region : regions) {
        m_regionDrawn.clear();
        m_regionItems.clear();
        // Graphics without a description, where the lists differ in length, are not drawn.
        for (size_t i = 0; i < graphics.size() && i < drawn.size(); ++i) {
            if (drawn[i].bounds.Intersects(region)) {
                m_regionDrawn.push_back(drawn[i]);
                // Holds positions in the full list, in step with m_regionDrawn. The plan's numbers
                // count in this shorter list, not in graphics.
                m_regionItems.push_back(i);
            }
        }
        RegionBackdrops::Plan plan;
        if (m_backdrops)
            plan = m_backdrops->Begin(region, fillKey, m_regionDrawn, m_cache.Frame());
        SDL_Rect whole = ToSdl(region);
        // The plan says how many of the region's graphics the restored copy already holds. With
        // five graphics and three restored, the fill is skipped and drawing goes on with the
        // entries at 3 and 4.
        if (plan.restored == 0) {
            SDL_RenderSetClipRect(m_renderer, &whole);
            // The background must replace the previous frame's pixels, not blend with them.
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            // What the canvas leaves of the target (past 9:21, a rounding's pixel) is background too, not a bar.
            SDL_SetRenderDrawColor(m_renderer, fill.r, fill.g, fill.b, 255);
            SDL_RenderFillRect(m_renderer, &whole);
            // From here m_oneColour is either this whole region or empty. FillOverOneColour relies
            // on that: each graphic's area lies inside the region, so what it covers is of one
            // colour too.
            m_oneColour = region;
        } else {
            // Put back from a copy: no longer known to be one colour.
            m_oneColour = {};
        }
        for (size_t k = plan.restored; k < m_regionItems.size(); ++k) {
            // Kept before entry k is drawn, so the copy holds the background and the k graphics
            // beneath it, as a later restore expects.
            if (k == plan.keepAt)
                m_backdrops->Keep(region, fillKey, m_regionDrawn, k);
            size_t i = m_regionItems[k];
            // Clipped to what the graphic may touch: a full frame and a partial one
            // draw each pixel with the same graphics.
            PixelRect area = drawn[i].bounds.Intersect(region);
            SDL_Rect clip = ToSdl(area);
            SDL_RenderSetClipRect(m_renderer, &clip);
            m_drawArea = area;
            // Cleared before each graphic, as only FillOverOneColour sets it. After any other
            // drawing the region is no longer taken to be of one colour, even if that drawing
            // changed nothing.
            m_filledOneColour = false;
            auto& item = graphics[i];
            if (auto* image = AsImage(item.graphic))
                DrawImage(*image, item.rect);
            else if (auto* text = AsText(item.graphic))
                DrawText(*text, item.rect, area);
            if (!m_filledOneColour)
                m_oneColour = {};
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // Eviction waits until all regions are done, since a texture may be needed again in the next
    // region. The backdrops are given the same frame number that Begin received above.
    m_cache.Evict();
    if (m_backdrops)
        m_backdrops->Evict(m_cache.Frame());
}

// Without a sprite the image is a shape in its own colour. With one, the file's surface is scaled
// to the exact pixel target and drawn tinted by the graphic's colour.
void CanvasPainter::DrawImage(const Image& image, const Rect& rect)
{
    if (rect.IsEmpty())
        return;
    Color color = image.DrawColor();
    if (!image.sprite) {
        DrawShape(image, rect);
        return;
    }
    std::string file = image.sprite->FilePath().string();
    SDL_Surface* source = m_cache.Source("sprite:" + file, [&file]() -> SDL_Surface* {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) {
            Log::Warn("Render: cannot load the picture " + file + ": " + IMG_GetError());
            return nullptr;
        }
        // One 32-bit format for all pictures, because SDL_SoftStretchLinear in Copy works only on
        // 32-bit surfaces of the same format. A failed conversion gives null, which ends the
        // drawing below just as a failed load does.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return converted;
    });
    if (!source || color.a <= 0)
        return;
    // Fits the picture whole into the rectangle and centres it. A 200 x 100 picture in a 300 x 300
    // rectangle takes the smaller scale, 1.5, becomes 300 x 150 and moves in by 75 in y. The size
    // test keeps the divisions from dividing by zero.
    Rect fitted = rect;
    if (image.preserveAspect && source->w > 0 && source->h > 0) {
        float scale = std::min(rect.width / static_cast<float>(source->w), rect.height / static_cast<float>(source->h));
        float width = static_cast<float>(source->w) * scale;
        float height = static_cast<float>(source->h) * scale;
        fitted = { rect.x + (rect.width - width) / 2, rect.y + (rect.height - height) / 2, width, height };
    }
    PixelRect target = Snap(fitted);
    if (target.IsEmpty())
        return;
    const CachedTexture* picture
        = Copy("sprite:" + file, source, target.right - target.left, target.bottom - target.top);
    if (!picture)
        return;
    SDL_Color tint = ToSdl(color);
    // Tint and alpha stay on the texture, which graphics showing the same file at the same size
    // share, so they are set before each draw.
    SDL_SetTextureColorMod(picture->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(picture->texture, tint.a);
    SDL_Rect to = ToSdl(target);
    SDL_RenderCopy(m_renderer, picture->texture, nullptr, &to);
}

namespace {

// Larger shapes (in pixels) than the canvas, or than a 1080 x 1920 picture where the canvas is drawn
// smaller, are drawn as triangles each frame rather than kept as a texture.
constexpr int64_t BakeAreaLimit = 1080 * 1920;

// How far a point lies outside a rounded rectangle (negative inside), from its edge.
float RoundedDistance(float x, float y, float width, float height, float radius)
{
    // By symmetry the point is folded into one quarter, and qx, qy count from the centre of that
    // corner's circle. In a 100 x 100 square with radius 10 the point (50, 0) gives qx = -40, qy =
    // 10 and a distance of 0, on the edge; the middle gives -40 twice and -50.
    float qx = std::fabs(x - width / 2) - (width / 2 - radius);
    float qy = std::fabs(y - height / 2) - (height / 2 - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Sixteenths of the pixel at (x, y) inside the outline `ring` pixels wide; 4 x 4 samples near its edges.
Uint32 RingCoverage(float x, float y, float width, float height, float radius, int ring)
{
    auto inRing = [&](float d) { return d <= 0 && d > -static_cast<float>(ring); };
    float middle = RoundedDistance(x + 0.5f, y + 0.5f, width, height, radius);
    // The samples lie at most about 0.53 from the pixel's centre. If the centre is more than 1
    // from both the outer and the inner edge, they would all agree, so the centre answers for the
    // whole pixel.
    if (std::fabs(middle) > 1 && std::fabs(middle + static_cast<float>(ring)) > 1)
        return inRing(middle) ? 16 : 0;
    Uint32 coverage = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            // Samples stand in the middle of sixteen equal cells, at 1/8, 3/8, 5/8 and 7/8 of the
            // pixel in each direction.
            float px = x + (static_cast<float>(sx) + 0.5f) / 4;
            float py = y + (static_cast<float>(sy) + 0.5f) / 4;
            coverage += inRing(RoundedDistance(px, py, width, height, radius)) ? 1 : 0;
        }
    }
    return coverage;
}

}

// Picks the cheapest way that fits: an outline is baked, a plain rectangle is filled, other shapes
// are baked up to a size limit, and beyond it, or if baking fails, drawn as triangles.
void CanvasPainter::DrawShape(const Image& image, const Rect& rect)
{
    Color color = image.DrawColor();
    Color top = image.gradient ? Multiply(image.gradientTop, color) : color;
    Color bottom = image.gradient ? Multiply(image.gradientBottom, color) : color;
    // With a gradient one end may be transparent while the other shows, so both must be
    // transparent to skip the shape.
    if (top.a <= 0 && bottom.a <= 0)
        return;
    PixelRect pixels = Snap(rect);
    if (pixels.IsEmpty())
        return;
    int width = pixels.right - pixels.left;
    int height = pixels.bottom - pixels.top;
    float left = static_cast<float>(pixels.left);
    float right = static_cast<float>(pixels.right);
    float upper = static_cast<float>(pixels.top);
    float lower = static_cast<float>(pixels.bottom);
    // The radius in pixels, held to half the shorter side so that opposite corners do not overlap.
    // A corner radius of 40 at scale 0.5 gives 20, but 15 in a shape of 100 x 30 pixels.
    int radius = static_cast<int>(std::lround(
        std::min({ image.cornerRadius * m_scale, static_cast<float>(width) / 2, static_cast<float>(height) / 2 })));
    // Paint's background fill leaves blending off. The fills and the untextured triangles below
    // need it on, and FillOverOneColour expects it on as well.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // An outline wider than zero stays at least one pixel wide, however small the scale.
    int ring = image.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(image.outlineWidth * m_scale))) : 0;
    // An outline needs a hole: in a shape 20 pixels high a ring of 10 would meet itself, so the
    // shape is drawn filled instead.
    if (ring > 0 && ring * 2 < std::min(width, height)) {
        if (auto* baked = BakedShape(width, height, radius, ToSdl(top), ToSdl(bottom), ring)) {
            SDL_Rect target = ToSdl(pixels);
            SDL_RenderCopy(m_renderer, baked->texture, nullptr, &target);
        }
        // Returns even when baking failed: falling through would paint a filled shape where only
        // an outline belongs.
        return;
    }
    if (radius <= 0 && !image.gradient) {
        SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_Rect fill = ToSdl(pixels);
        // An opaque fill needs no blending and takes the plain path. The shortcut reads a pixel
        // back, which is done on the software renderer alone.
        if (c.a < 255 && !m_oneColour.IsEmpty() && m_software) {
            FillOverOneColour(pixels, fill);
            return;
        }
        SDL_RenderFillRect(m_renderer, &fill);
        return;
    }
    // Takes a pixel y between the upper and the lower edge. Without a gradient both ends are equal
    // and every y gives the same colour.
    auto colorAt = [&](float y) { return ToSdl(Lerp(top, bottom, (y - upper) / (lower - upper))); };
    // Baked once and copied: far cheaper per frame than triangles through the software renderer.
    if (int64_t(width) * height <= std::max(BakeAreaLimit, m_area.Area())) {
        // A null result does not end the drawing here: the triangles below take over.
        if (auto* baked = BakedShape(width, height, radius, ToSdl(top), ToSdl(bottom))) {
            SDL_Rect target = ToSdl(pixels);
            SDL_RenderCopy(m_renderer, baked->texture, nullptr, &target);
            return;
        }
    }
    if (radius <= 0) {
        SDL_Vertex quad[4] = {
            { { left, upper }, colorAt(upper), { 0, 0 } },
            { { right, upper }, colorAt(upper), { 0, 0 } },
            { { right, lower }, colorAt(lower), { 0, 0 } },
            { { left, lower }, colorAt(lower), { 0, 0 } },
        };
        // Two triangles sharing the diagonal from the upper left to the lower right.
        const int indices[6] = { 0, 1, 2, 0, 2, 3 };
        SDL_RenderGeometry(m_renderer, nullptr, quad, 4, indices, 6);
        return;
    }
    // Nine slices of a small rounded-square mask: the corners at one to one,
    // the edges and the middle stretched; vertex colours give the gradient.
    const CachedTexture* mask = CornerMask(radius);
    if (!mask)
        return;
    float r = static_cast<float>(radius);
    float size = static_cast<float>(mask->width);
    const float xs[4] = { left, left + r, right - r, right };
    const float ys[4] = { upper, upper + r, lower - r, lower };
    // The cuts in the mask, used for both axes because it is square. With radius 10 it is 22 wide,
    // so the cuts fall at 0, 10/22, 12/22 and 1, and the two middle pixels are stretched over the
    // rest.
    const float us[4] = { 0, r / size, (size - r) / size, 1 };
    SDL_Vertex vertices[16];
    for (int row = 0; row < 4; ++row) {
        SDL_Color c = colorAt(ys[row]);
        for (int column = 0; column < 4; ++column)
            vertices[row * 4 + column] = { { xs[column], ys[row] }, c, { us[column], us[row] } };
    }
    // Nine cells of two triangles each, three indices a triangle, make 54.
    int indices[54];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The cell's upper left vertex. With four vertices a row, a + 1 is to its right, a + 4
            // below it and a + 5 diagonally opposite.
            int a = row * 4 + column;
            const int quad[6] = { a, a + 1, a + 5, a, a + 5, a + 4 };
            for (int k : quad)
                indices[n++] = k;
        }
    }
    SDL_RenderGeometry(m_renderer, mask->texture, vertices, 16, indices, n);
}

// Expects the fill colour and blending already set on the renderer, and m_oneColour not empty.
// Wherever it falls back to an ordinary blended fill, m_filledOneColour stays false and Paint
// stops treating the region as one colour.
void CanvasPainter::FillOverOneColour(const PixelRect& pixels, const SDL_Rect& fill)
{
    // The software renderer blends each pixel on its own, so over one colour every pixel comes out alike:
    // one pixel is blended and read back, and the rest filled with it, far cheaper than blending them all.
    PixelRect covered = pixels.Intersect(m_drawArea);
    if (covered.IsEmpty())
        return;
    // The pixel is read back where it was drawn only on a renderer drawing one to one from its corner.
    SDL_Rect viewport {};
    float scaleX = 0;
    float scaleY = 0;
    SDL_RenderGetViewport(m_renderer, &viewport);
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    if (viewport.x != 0 || viewport.y != 0 || scaleX != 1 || scaleY != 1) {
        SDL_RenderFillRect(m_renderer, &fill);
        return;
    }
    SDL_Rect probe { covered.left, covered.top, 1, 1 };
    SDL_RenderFillRect(m_renderer, &probe);
    // Receives exactly one ARGB pixel, hence the pitch of 4 bytes.
    Uint32 blended = 0;
    if (SDL_RenderReadPixels(m_renderer, &probe, SDL_PIXELFORMAT_ARGB8888, &blended, 4) != 0) {
        SDL_RenderFillRect(m_renderer, &fill);
        return;
    }
    // Blending goes off so that the result replaces the pixels, the probed one included. Left on,
    // the colour would be blended a second time. Half-transparent black over white thus becomes
    // the same mid grey everywhere.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, static_cast<Uint8>(blended >> 16), static_cast<Uint8>(blended >> 8),
        static_cast<Uint8>(blended), static_cast<Uint8>(blended >> 24));
    SDL_RenderFillRect(m_renderer, &fill);
    // Back to the mode DrawShape had set.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // Covering all of the one-coloured part leaves it one colour, the blended one.
    m_filledOneColour = covered == m_oneColour;
}

// Walks the layout line by line and draws each stretch of one face and colour as a single texture,
// and each emoji by itself. The area is what Paint clips to; here it serves to skip lines out of
// view.
void CanvasPainter::DrawText(const Text& text, const Rect& rect, const PixelRect& area)
{
    const TextLayout& layout = text.Layout(rect);
    const RichText& rich = text.Parsed();
    auto& fonts = FontLibrary::Instance();
    Color base = text.DrawColor();
    if (base.a <= 0)
        return;
    int size = layout.FontSize();
    // The layout's characters and those of the parsed text share one index: the first hold box,
    // face and visibility, the second the text and colour.
    auto& characters = layout.Characters();
    float originX = rect.x;
    float originY = m_canvasHeight - rect.Top();
    // For lengths only: it scales without the offset that positions get from PixelX and PixelY.
    auto pixels = [this](float v) { return static_cast<int>(std::lround(v * m_scale)); };

    auto colorOf = [&](size_t i) {
        // A character's own colour replaces the text's, but its alpha is multiplied by the text's,
        // so fading the whole text fades the coloured parts with it.
        auto& own = rich.characters[i].color;
        return own ? Color { own->r, own->g, own->b, own->a * base.a } : base;
    };
    // A run stands centred on its line's boxes and its strokes reach a little past them; two font sizes
    // beyond the boxes it can draw nothing.
    float reach = 2 * static_cast<float>(std::max(size, 1));
    for (auto& line : layout.Lines()) {
        size_t end = static_cast<size_t>(line.firstCharacter + line.characterCount);
        size_t i = static_cast<size_t>(line.firstCharacter);
        // A line that cannot reach the area is neither made nor drawn: of a long text in a scroll view
        // only the lines in view cost anything.
        float top = INFINITY;
        float bottom = -INFINITY;
        for (size_t k = i; k < end; ++k) {
            top = std::min(top, characters[k].box.y);
            bottom = std::max(bottom, characters[k].box.Top());
        }
        // A line without characters leaves top at infinity and is skipped by the first test.
        if (top > bottom || Ceil(PixelY(originY + bottom + reach)) <= area.top
            || Floor(PixelY(originY + top - reach)) >= area.bottom)
            continue;
        while (i < end) {
            if (!characters[i].visible) {
                ++i;
                continue;
            }
            FontFace face = characters[i].face;
            Color color = colorOf(i);
            // Emoji come from bitmaps of one fixed size, so they are rendered at that size and
            // scaled to the font's here, not joined into runs.
            if (face == FontFace::Emoji) {
                const std::string& utf8 = rich.characters[i].utf8;
                if (SDL_Surface* source = TextRun(face, FontLibrary::EmojiBitmapSize, utf8)) {
                    float scale = fonts.EmojiScale(size);
                    float width = static_cast<float>(source->w) * scale;
                    float height = static_cast<float>(source->h) * scale;
                    auto& box = characters[i].box;
                    // Centred on the character's box in both directions, as the scaled bitmap need
                    // not have the box's size.
                    int x = static_cast<int>(std::lround(PixelX(originX + box.x + (box.width - width) / 2)));
                    int y = static_cast<int>(std::lround(PixelY(originY + box.y + (box.height - height) / 2)));
                    SDL_Rect target { x, y, pixels(width), pixels(height) };
                    const CachedTexture* glyph = target.w > 0 && target.h > 0
                        ? Copy(TextKey(face, FontLibrary::EmojiBitmapSize, utf8), source, target.w, target.h)
                        : nullptr;
                    if (glyph) {
                        // White leaves the emoji its own colours; of the text's colour only the
                        // alpha applies.
                        SDL_SetTextureColorMod(glyph->texture, 255, 255, 255);
                        SDL_SetTextureAlphaMod(glyph->texture, Channel(base.a));
                        SDL_RenderCopy(m_renderer, glyph->texture, nullptr, &target);
                    }
                }
                ++i;
                continue;
            }
            // A run: the following characters of the same face and colour, spaces included.
            size_t runEnd = i + 1;
            std::string utf8 = rich.characters[i].utf8;
            // Visibility is not tested, so spaces inside a run stay in its text and hold the words
            // apart. A line feed ends the run.
            while (runEnd < end && characters[runEnd].face == face && colorOf(runEnd) == color
                && rich.characters[runEnd].codePoint != U'\n') {
                utf8 += rich.characters[runEnd].utf8;
                ++runEnd;
            }
            // Trailing spaces would only make the texture wider. Each one taken off moves runEnd
            // back by one character, so "Hi" with two spaces ends after the "i". The first
            // character always stays, which makes sure the outer loop moves forward.
            while (!utf8.empty() && utf8.back() == ' ' && runEnd > i + 1) {
                utf8.pop_back();
                --runEnd;
            }
            if (SDL_Surface* source = TextRun(face, size, utf8)) {
                auto& box = characters[i].box;
                // The run starts at its first character's box; the rest follow the rendered
                // surface, not their own boxes. Vertically the surface is centred on the box.
                SDL_Rect target { static_cast<int>(std::lround(PixelX(originX + box.x))),
                    static_cast<int>(
                        std::lround(PixelY(originY + box.y + (box.height - static_cast<float>(source->h)) / 2))),
                    pixels(static_cast<float>(source->w)), pixels(static_cast<float>(source->h)) };
                const CachedTexture* run = target.w > 0 && target.h > 0
                    ? Copy(TextKey(face, size, utf8), source, target.w, target.h)
                    : nullptr;
                if (run) {
                    // Colour is applied at the draw, so the same words in two colours share one
                    // texture.
                    SDL_Color c = ToSdl(color);
                    SDL_SetTextureColorMod(run->texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(run->texture, c.a);
                    SDL_RenderCopy(m_renderer, run->texture, nullptr, &target);
                }
            }
            i = runEnd;
        }
    }
}

// Returns a texture of the source at exactly this pixel size, or null if none could be made, which
// callers must test. The size is part of the key, so one source shown at two sizes has two
// textures.
const CanvasPainter::CachedTexture* CanvasPainter::Copy(
    const std::string& key, SDL_Surface* source, int width, int height)
{
    std::string copyKey = key + "@" + std::to_string(width) + "x" + std::to_string(height);
    if (auto known = m_cache.Find(copyKey))
        return *known;
    SDL_Texture* texture = nullptr;
    if (source->w == width && source->h == height) {
        // At equal size the surface is uploaded as it is, without passing through the filter.
        texture = SDL_CreateTextureFromSurface(m_renderer, source);
    } else if (SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format)) {
        if (SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) == 0)
            texture = SDL_CreateTextureFromSurface(m_renderer, scaled);
        SDL_FreeSurface(scaled);
    }
    // Every copy is drawn one to one: no filter may blur it.
    if (texture)
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return m_cache.Remember(copyKey, texture);
}

// Serves DrawShape's nine slices. The side of 2r + 2 leaves two fully covered pixels between the
// corners to stretch.
const CanvasPainter::CachedTexture* CanvasPainter::CornerMask(int radius)
{
    std::string key = "corner:" + std::to_string(radius);
    if (auto known = m_cache.Find(key))
        return *known;
    // A rounded square of side 2r + 2, white, with coverage in alpha (4 x 4 samples a pixel).
    int side = radius * 2 + 2;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return m_cache.Remember(key, nullptr);
    float r = static_cast<float>(radius);
    float s = static_cast<float>(side);
    for (int y = 0; y < side; ++y) {
        // The pitch counts bytes and may exceed four times the side, so the row is found with a
        // byte pointer.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < side; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4;
                    float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4;
                    // The nearest point of the inner square from r to s - r. Beside an edge only
                    // one difference is non-zero, so the circle test cuts nothing but the corners.
                    // With r = 10 and s = 22 the sample (5, 11) is 5 away from (10, 11) and counts
                    // as inside.
                    float cx = std::clamp(px, r, s - r);
                    float cy = std::clamp(py, r, s - r);
                    float dx = px - cx;
                    float dy = py - cy;
                    inside += dx * dx + dy * dy <= r * r ? 1 : 0;
                }
            }
            // Sixteen samples give 255, eight give 127. The colour stays white at any coverage, so
            // the vertex colours come through unchanged.
            Uint32 alpha = static_cast<Uint32>(inside * 255 / 16);
            row[x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    return m_cache.Remember(key, texture);
}

// Makes a filled shape, or an outline where ring is above zero, with its colours written into the
// pixels. Hence both colours are in the key, unlike the tinted pictures and texts, and each new
// colour makes a new texture. Null means it could not be made.
const CanvasPainter::CachedTexture* CanvasPainter::BakedShape(
    int width, int height, int radius, const SDL_Color& top, const SDL_Color& bottom, int ring)
{
    auto pack = [](SDL_Color c) { return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a; };
    std::string key = "shape:" + std::to_string(width) + "x" + std::to_string(height) + ":" + std::to_string(radius)
        + ":" + std::to_string(pack(top)) + ":" + std::to_string(pack(bottom));
    if (ring > 0)
        key += ":ring" + std::to_string(ring);
    if (auto known = m_cache.Find(key))
        return *known;
    // The software renderer hands out a streaming texture's own pixels, so nothing is copied; any other
    // would keep a second copy of them beside the texture, so there a surface is written and uploaded.
    SDL_RendererInfo info {};
    bool inPlace = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (inPlace) {
        texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        // A texture that cannot be locked cannot be filled, so it is destroyed and the failure is
        // handed on as null.
        if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (!texture)
            return m_cache.Remember(key, nullptr);
    } else {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface)
            return m_cache.Remember(key, nullptr);
        pixels = surface->pixels;
        pitch = surface->pitch;
    }
    float r = static_cast<float>(radius);
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    // A locked texture's former contents are undefined, so each row must be written in full; both
    // the outline and the filled path do so.
    for (int y = 0; y < height; ++y) {
        // The gradient at the pixel's centre, as the triangles would give it.
        float t = height > 1 ? (static_cast<float>(y) + 0.5f) / h : 0;
        // Rows are sampled at their centres: with a height of 4, t runs from 0.125 to 0.875. The
        // difference is taken as int and may be negative: from 200 to 100 at 0.125 gives 187.5 and
        // so 188.
        auto channel = [t](Uint8 a, Uint8 b) { return static_cast<Uint32>(std::lround(a + (b - a) * t)); };
        Uint32 red = channel(top.r, bottom.r);
        Uint32 green = channel(top.g, bottom.g);
        Uint32 blue = channel(top.b, bottom.b);
        Uint32 alpha = channel(top.a, bottom.a);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
        // Coverage in sixteenths scales the alpha only, the colour is not premultiplied: alpha 128
        // at coverage 8 becomes 64.
        auto pixel
            = [&](Uint32 coverage) { return ((alpha * coverage / 16) << 24) | (red << 16) | (green << 8) | blue; };
        if (ring > 0) {
            for (int x = 0; x < width; ++x)
                row[x] = pixel(RingCoverage(static_cast<float>(x), static_cast<float>(y), w, h, r, ring));
            continue;
        }
        // Whole coverage away from the corners: each such row is one colour, filled as such.
        bool cornerRow = y < radius || y >= height - radius;
        // The part of the row that needs no sampling. At radius 20 and width 100 a corner row is
        // solid from 20 to 80, any other row from 0 to 100. The minimum and maximum keep the range
        // inside the row and its end from falling before its start.
        int inner = cornerRow ? std::min(radius, width) : 0;
        int innerEnd = cornerRow ? std::max(width - radius, inner) : width;
        std::fill(row + inner, row + innerEnd, pixel(16));
        for (int x = 0; x < width; ++x) {
            // Jumps over the solid part already filled. In a row without corners the jump goes
            // from 0 to the width, so the check that follows must end the loop before a pixel is
            // written past the row.
            if (x == inner)
                x = innerEnd;
            if (x >= width)
                break;
            // Corner coverage with 4 x 4 samples a pixel, like the corner mask.
            Uint32 coverage = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4;
                    float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4;
                    // The distance to the inner rectangle, zero along an axis where the sample is
                    // not beside a corner.
                    float dx = px - std::clamp(px, r, w - r);
                    float dy = py - std::clamp(py, r, h - r);
                    coverage += dx * dx + dy * dy <= r * r ? 1 : 0;
                }
            }
            row[x] = pixel(coverage);
        }
    }
    if (inPlace) {
        // The pixels count as the texture's contents only once it is unlocked, so this must come
        // before any drawing.
        SDL_UnlockTexture(texture);
    } else {
        texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        SDL_FreeSurface(surface);
    }
    return m_cache.Remember(key, texture);
}

// Gives a run's surface at the font size in canvas units; DrawText has Copy scale it to pixels.
// Null if the run cannot be rendered or converted, and the caller then skips it.
SDL_Surface* CanvasPainter::TextRun(FontFace face, int size, const std::string& utf8)
{
    return m_cache.Source(TextKey(face, size, utf8), [&]() -> SDL_Surface* {
        SDL_Surface* surface = FontLibrary::Instance().Render(face, size, utf8);
        // A surface already in the format Copy needs is passed on unchanged, and so is a null.
        if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888)
            return surface;
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // The rendered surface belongs to this function once Render returns it, so it is freed
        // when the converted one takes its place.
        SDL_FreeSurface(surface);
        return converted;
    });
}

}
