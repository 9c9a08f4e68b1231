#include "engine/Render/CanvasPainter.h"

#include "engine/Runtime/Log.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Textures unused for this many painted frames are released.
constexpr uint64_t TextureLifetimeFrames = 300;
constexpr size_t TextureCacheSoftLimit = 256;

struct Hasher {
    uint64_t value { 1469598103934665603ull };
    void Bytes(const void* data, size_t size)
    {
        auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }
    template<typename T> void Add(const T& v) { Bytes(&v, sizeof v); }
    void Add(const std::string& s)
    {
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

Color Lerp(Color a, Color b, float t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
}

}

CanvasPainter::CanvasPainter(SDL_Renderer* renderer, float canvasHeight)
    : m_renderer(renderer)
    , m_canvasHeight(canvasHeight)
{
}

CanvasPainter::~CanvasPainter()
{
    for (auto& [key, cached] : m_textures) {
        if (cached.texture)
            SDL_DestroyTexture(cached.texture);
    }
}

uint64_t CanvasPainter::Fingerprint(const std::vector<OrderedGraphic>& graphics)
{
    Hasher hash;
    for (auto& item : graphics) {
        hash.Add(item.rect);
        hash.Add(item.clip.has_value());
        if (item.clip)
            hash.Add(*item.clip);
        hash.Add(item.graphic->DrawColor());
        if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
            hash.Add('I');
            hash.Add(image->sprite ? image->sprite->FilePath().string() : std::string());
            hash.Add(image->cornerRadius);
            hash.Add(image->gradient);
            hash.Add(image->gradientTop);
            hash.Add(image->gradientBottom);
            hash.Add(image->preserveAspect);
        } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
            hash.Add('T');
            hash.Add(text->GetText());
            hash.Add(text->fontSize);
            hash.Add(text->alignment);
            hash.Add(text->wrap);
            hash.Add(text->bold);
            hash.Add(text->richText);
            hash.Add(text->lineSpacing);
        }
    }
    return hash.value;
}

void CanvasPainter::Paint(const std::vector<OrderedGraphic>& graphics)
{
    ++m_frame;
    for (auto& item : graphics) {
        if (item.clip) {
            if (item.clip->IsEmpty())
                continue;
            SDL_Rect clip { static_cast<int>(std::floor(item.clip->x)),
                static_cast<int>(std::floor(m_canvasHeight - item.clip->Top())),
                static_cast<int>(std::ceil(item.clip->width)), static_cast<int>(std::ceil(item.clip->height)) };
            SDL_RenderSetClipRect(m_renderer, &clip);
        } else {
            SDL_RenderSetClipRect(m_renderer, nullptr);
        }
        if (auto* image = dynamic_cast<const Image*>(item.graphic))
            DrawImage(*image, item.rect);
        else if (auto* text = dynamic_cast<const Text*>(item.graphic))
            DrawText(*text, item.rect);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    Evict();
}

void CanvasPainter::DrawImage(const Image& image, const Rect& rect)
{
    if (rect.IsEmpty())
        return;
    Color color = image.DrawColor();
    if (!image.sprite) {
        DrawShape(image, rect);
        return;
    }
    const CachedTexture* picture = Sprite(image.sprite->FilePath().string());
    if (!picture || color.a <= 0)
        return;
    SDL_FRect target { rect.x, m_canvasHeight - rect.Top(), rect.width, rect.height };
    if (image.preserveAspect && picture->width > 0 && picture->height > 0) {
        float scale = std::min(
            rect.width / static_cast<float>(picture->width), rect.height / static_cast<float>(picture->height));
        float width = static_cast<float>(picture->width) * scale;
        float height = static_cast<float>(picture->height) * scale;
        target = { target.x + (rect.width - width) / 2, target.y + (rect.height - height) / 2, width, height };
    }
    SDL_Color tint = ToSdl(color);
    SDL_SetTextureColorMod(picture->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(picture->texture, tint.a);
    SDL_RenderCopyF(m_renderer, picture->texture, nullptr, &target);
}

namespace {

// Larger shapes are drawn as triangles each frame rather than kept as a texture.
constexpr float BakeAreaLimit = 1080.0f * 1920.0f;

}

void CanvasPainter::DrawShape(const Image& image, const Rect& rect)
{
    Color color = image.DrawColor();
    Color top = image.gradient ? Multiply(image.gradientTop, color) : color;
    Color bottom = image.gradient ? Multiply(image.gradientBottom, color) : color;
    if (top.a <= 0 && bottom.a <= 0)
        return;
    float left = rect.x;
    float right = rect.Right();
    float upper = m_canvasHeight - rect.Top();
    float lower = m_canvasHeight - rect.Bottom();
    int radius = static_cast<int>(std::lround(std::min({ image.cornerRadius, rect.width / 2, rect.height / 2 })));
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    if (radius <= 0 && !image.gradient) {
        SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_FRect fill { left, upper, rect.width, rect.height };
        SDL_RenderFillRectF(m_renderer, &fill);
        return;
    }
    auto colorAt = [&](float y) { return ToSdl(Lerp(top, bottom, (y - upper) / (lower - upper))); };
    // Shapes of a whole-pixel size are baked once and copied: far cheaper per
    // frame than triangles through the software renderer.
    float width = std::round(rect.width);
    float height = std::round(rect.height);
    if (std::abs(width - rect.width) < 0.01f && std::abs(height - rect.height) < 0.01f
        && width * height <= BakeAreaLimit) {
        if (auto* baked
            = BakedShape(static_cast<int>(width), static_cast<int>(height), radius, ToSdl(top), ToSdl(bottom))) {
            SDL_FRect target { left, upper, rect.width, rect.height };
            SDL_RenderCopyF(m_renderer, baked->texture, nullptr, &target);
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
    const float us[4] = { 0, r / size, (size - r) / size, 1 };
    SDL_Vertex vertices[16];
    for (int row = 0; row < 4; ++row) {
        SDL_Color c = colorAt(ys[row]);
        for (int column = 0; column < 4; ++column)
            vertices[row * 4 + column] = { { xs[column], ys[row] }, c, { us[column], us[row] } };
    }
    int indices[54];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            int a = row * 4 + column;
            const int quad[6] = { a, a + 1, a + 5, a, a + 5, a + 4 };
            for (int k : quad)
                indices[n++] = k;
        }
    }
    SDL_RenderGeometry(m_renderer, mask->texture, vertices, 16, indices, n);
}

void CanvasPainter::DrawText(const Text& text, const Rect& rect)
{
    const TextLayout& layout = text.Layout();
    const RichText& rich = text.Parsed();
    auto& fonts = FontLibrary::Instance();
    Color base = text.DrawColor();
    if (base.a <= 0)
        return;
    int size = layout.FontSize();
    auto& characters = layout.Characters();
    float originX = rect.x;
    float originY = m_canvasHeight - rect.Top();

    auto colorOf = [&](size_t i) {
        auto& own = rich.characters[i].color;
        return own ? Color { own->r, own->g, own->b, own->a * base.a } : base;
    };
    for (auto& line : layout.Lines()) {
        size_t end = static_cast<size_t>(line.firstCharacter + line.characterCount);
        size_t i = static_cast<size_t>(line.firstCharacter);
        while (i < end) {
            if (!characters[i].visible) {
                ++i;
                continue;
            }
            FontFace face = characters[i].face;
            Color color = colorOf(i);
            if (face == FontFace::Emoji) {
                const CachedTexture* glyph = TextRun(face, FontLibrary::EmojiBitmapSize, rich.characters[i].utf8);
                if (glyph) {
                    float scale = fonts.EmojiScale(size);
                    float width = static_cast<float>(glyph->width) * scale;
                    float height = static_cast<float>(glyph->height) * scale;
                    auto& box = characters[i].box;
                    SDL_FRect target { originX + box.x + (box.width - width) / 2,
                        originY + box.y + (box.height - height) / 2, width, height };
                    SDL_SetTextureColorMod(glyph->texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(glyph->texture, Channel(base.a));
                    SDL_RenderCopyF(m_renderer, glyph->texture, nullptr, &target);
                }
                ++i;
                continue;
            }
            // A run: the following characters of the same face and colour, spaces included.
            size_t runEnd = i + 1;
            std::string utf8 = rich.characters[i].utf8;
            while (runEnd < end && characters[runEnd].face == face && colorOf(runEnd) == color
                && rich.characters[runEnd].codePoint != U'\n') {
                utf8 += rich.characters[runEnd].utf8;
                ++runEnd;
            }
            while (!utf8.empty() && utf8.back() == ' ' && runEnd > i + 1) {
                utf8.pop_back();
                --runEnd;
            }
            if (const CachedTexture* run = TextRun(face, size, utf8)) {
                auto& box = characters[i].box;
                SDL_FRect target { std::round(originX + box.x),
                    std::round(originY + box.y + (box.height - static_cast<float>(run->height)) / 2),
                    static_cast<float>(run->width), static_cast<float>(run->height) };
                SDL_Color c = ToSdl(color);
                SDL_SetTextureColorMod(run->texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(run->texture, c.a);
                SDL_RenderCopyF(m_renderer, run->texture, nullptr, &target);
            }
            i = runEnd;
        }
    }
}

const CanvasPainter::CachedTexture* CanvasPainter::Remember(const std::string& key, SDL_Texture* texture)
{
    CachedTexture cached;
    cached.texture = texture;
    cached.lastUsed = m_frame;
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_QueryTexture(texture, nullptr, nullptr, &cached.width, &cached.height);
    }
    auto& stored = m_textures[key] = cached;
    return stored.texture ? &stored : nullptr;
}

const CanvasPainter::CachedTexture* CanvasPainter::Sprite(const std::string& file)
{
    std::string key = "sprite:" + file;
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture ? &it->second : nullptr;
    }
    SDL_Texture* texture = IMG_LoadTexture(m_renderer, file.c_str());
    if (!texture)
        Log::Warn("Render: cannot load the picture " + file + ": " + IMG_GetError());
    return Remember(key, texture);
}

const CanvasPainter::CachedTexture* CanvasPainter::CornerMask(int radius)
{
    std::string key = "corner:" + std::to_string(radius);
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture ? &it->second : nullptr;
    }
    // A rounded square of side 2r + 2, white, with coverage in alpha (4 x 4 samples a pixel).
    int side = radius * 2 + 2;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return Remember(key, nullptr);
    float r = static_cast<float>(radius);
    float s = static_cast<float>(side);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < side; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4;
                    float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4;
                    float cx = std::clamp(px, r, s - r);
                    float cy = std::clamp(py, r, s - r);
                    float dx = px - cx;
                    float dy = py - cy;
                    inside += dx * dx + dy * dy <= r * r ? 1 : 0;
                }
            }
            Uint32 alpha = static_cast<Uint32>(inside * 255 / 16);
            row[x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    return Remember(key, texture);
}

const CanvasPainter::CachedTexture* CanvasPainter::BakedShape(
    int width, int height, int radius, const SDL_Color& top, const SDL_Color& bottom)
{
    auto pack = [](SDL_Color c) { return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a; };
    std::string key = "shape:" + std::to_string(width) + "x" + std::to_string(height) + ":" + std::to_string(radius)
        + ":" + std::to_string(pack(top)) + ":" + std::to_string(pack(bottom));
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture ? &it->second : nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return Remember(key, nullptr);
    float r = static_cast<float>(radius);
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        // The gradient at the pixel's centre, as the triangles would give it.
        float t = height > 1 ? (static_cast<float>(y) + 0.5f) / h : 0;
        auto channel = [t](Uint8 a, Uint8 b) { return static_cast<Uint32>(std::lround(a + (b - a) * t)); };
        Uint32 red = channel(top.r, bottom.r);
        Uint32 green = channel(top.g, bottom.g);
        Uint32 blue = channel(top.b, bottom.b);
        Uint32 alpha = channel(top.a, bottom.a);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        bool cornerRow = y < radius || y >= height - radius;
        for (int x = 0; x < width; ++x) {
            Uint32 coverage = 16;
            if (cornerRow && (x < radius || x >= width - radius)) {
                // Corner coverage with 4 x 4 samples a pixel, like the corner mask.
                coverage = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4;
                        float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4;
                        float dx = px - std::clamp(px, r, w - r);
                        float dy = py - std::clamp(py, r, h - r);
                        coverage += dx * dx + dy * dy <= r * r ? 1 : 0;
                    }
                }
            }
            row[x] = ((alpha * coverage / 16) << 24) | (red << 16) | (green << 8) | blue;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    return Remember(key, texture);
}

const CanvasPainter::CachedTexture* CanvasPainter::TextRun(FontFace face, int size, const std::string& utf8)
{
    std::string key = "text:" + std::to_string(static_cast<int>(face)) + ":" + std::to_string(size) + ":" + utf8;
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture ? &it->second : nullptr;
    }
    TTF_Font* font = FontLibrary::Instance().Get(face, size);
    if (!font)
        return Remember(key, nullptr);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), { 255, 255, 255, 255 });
    if (!surface)
        return Remember(key, nullptr);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    return Remember(key, texture);
}

void CanvasPainter::Evict()
{
    if (m_textures.size() <= TextureCacheSoftLimit)
        return;
    std::erase_if(m_textures, [this](auto& entry) {
        if (m_frame - entry.second.lastUsed < TextureLifetimeFrames)
            return false;
        if (entry.second.texture)
            SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}
