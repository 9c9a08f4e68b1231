/*
 * Renders text and emoji through SDL_ttf and hands them back as premultiplied Canvas pictures. The
 * constructor starts SDL_ttf and opens the emoji font; title fonts are opened on first use of a
 * size and kept until the destructor closes them. Both render methods pass their surface to
 * FromSurface, which converts and frees it. FindTitleFont needs no FontSet, so it can supply the
 * constructor's title arguments.
 */
#include "FontSet.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <stdexcept>

namespace {

// Takes ownership of `rendered` and frees it even when the conversion fails, so callers must not
// touch it afterwards.
Canvas FromSurface(SDL_Surface* rendered)
{
    // The conversion fixes the byte order as R, G, B, A, whatever format the renderer chose, so
    // the loop can read channels by offset.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface)
        throw std::runtime_error(SDL_GetError());
    Canvas canvas(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            // SDL delivers straight alpha, so each colour is multiplied by it to match what Canvas
            // stores.
            float alpha = row[x * 4 + 3] / 255.0f;
            canvas.At(x, y) = { row[x * 4 + 0] / 255.0f * alpha, row[x * 4 + 1] / 255.0f * alpha,
                row[x * 4 + 2] / 255.0f * alpha, alpha };
        }
    }
    SDL_FreeSurface(surface);
    return canvas;
}

}

FontSet::FontSet(const std::filesystem::path& emojiFont, const std::filesystem::path& titleFont, int titleFaceIndex)
    : m_titleFile(titleFont)
    , m_titleFaceIndex(titleFaceIndex)
{
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    m_emoji = TTF_OpenFont(emojiFont.string().c_str(), EmojiBitmapSize);
    if (!m_emoji)
        throw std::runtime_error(emojiFont.string() + ": " + TTF_GetError());
}

FontSet::~FontSet()
{
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [size, font] : m_titles)
        TTF_CloseFont(font);
    TTF_CloseFont(m_emoji);
    TTF_Quit();
}

Canvas FontSet::Emoji(const std::string& utf8) const
{
    SDL_Surface* surface = TTF_RenderUTF8_Blended(m_emoji, utf8.c_str(), SDL_Color { 255, 255, 255, 255 });
    if (!surface)
        throw std::runtime_error("emoji " + utf8 + ": " + TTF_GetError());
    return FromSurface(surface).Trimmed();
}

Canvas FontSet::Title(const std::string& utf8, int pixelSize)
{
    // The lookup inserts a null entry for a new size, and the reference lets the opened font be
    // stored straight into it. If opening fails the entry stays null, so a later call tries again.
    auto& font = m_titles[pixelSize];
    if (!font) {
        font = TTF_OpenFontIndex(m_titleFile.string().c_str(), pixelSize, m_titleFaceIndex);
        if (!font)
            throw std::runtime_error(m_titleFile.string() + ": " + TTF_GetError());
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color { 255, 255, 255, 255 });
    if (!surface)
        throw std::runtime_error("title " + utf8 + ": " + TTF_GetError());
    // Not trimmed, unlike the emoji: the height stays that of the line, so layouts do not shift
    // with the letters used.
    return FromSurface(surface);
}

std::pair<std::filesystem::path, int> FontSet::FindTitleFont()
{
    // The answer unless fontconfig confirms the wanted face. The number is the face's index inside
    // the collection file, which holds several.
    std::pair<std::filesystem::path, int> found { "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2 };
    if (!FcInit())
        return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK SC:style=Bold"));
    // Both substitutions have to be applied to the pattern before FcFontMatch is asked.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    // fontconfig answers with its best substitute; only the real face will do.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch
        && std::string(reinterpret_cast<char*>(family)) == "Noto Sans CJK SC"
        && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
        && FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
        found = { reinterpret_cast<char*>(file), index };
    // `file` and `family` point into memory owned by the match, so it is destroyed only after
    // `found` has its own copy of the path.
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}
