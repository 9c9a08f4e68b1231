#include "engine/UI/FontLibrary.h"

#include "engine/Runtime/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

namespace Engine {

namespace {

#ifdef __EMSCRIPTEN__
// The browser build has no fontconfig: its fonts are subsets packed beside the data.
constexpr const char* BrowserFontFolder = "/fonts/";
#else
// The file and face index fontconfig gives for a pattern, when its family is the one asked for.
bool FindFont(const char* pattern, const char* family, std::filesystem::path& file, int& index)
{
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!query)
        return false;
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    FcPatternDestroy(query);
    if (!match)
        return false;
    FcChar8* matchedFile = nullptr;
    FcChar8* matchedFamily = nullptr;
    int matchedIndex = 0;
    bool found = FcPatternGetString(match, FC_FILE, 0, &matchedFile) == FcResultMatch
        && FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch
        && std::string(reinterpret_cast<char*>(matchedFamily)) == family;
    if (found) {
        FcPatternGetInteger(match, FC_INDEX, 0, &matchedIndex);
        file = reinterpret_cast<char*>(matchedFile);
        index = matchedIndex;
    }
    FcPatternDestroy(match);
    return found;
}
#endif

bool IsEmojiRange(char32_t c)
{
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || c == 0x2B50 || c == 0x2B55;
}

}

FontLibrary& FontLibrary::Instance()
{
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary()
{
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Warn(std::string("Text: SDL_ttf could not start: ") + TTF_GetError());
        return;
    }
#ifdef __EMSCRIPTEN__
    m_regular.file = std::string(BrowserFontFolder) + "NotoSansCJKsc-Regular.otf";
    m_bold.file = std::string(BrowserFontFolder) + "NotoSansCJKsc-Bold.otf";
    m_emoji.file = std::string(BrowserFontFolder) + "NotoColorEmoji.ttf";
    std::error_code error;
    if (!std::filesystem::exists(m_bold.file, error)) {
        m_bold = m_regular;
        m_boldIsSynthetic = true;
    }
    if (!std::filesystem::exists(m_emoji.file, error))
        m_emoji.file.clear();
#else
    FcInit();
    if (!FindFont("Noto Sans CJK SC:style=Regular", "Noto Sans CJK SC", m_regular.file, m_regular.index))
        Log::Warn("Text: the font Noto Sans CJK SC was not found (package fonts-noto-cjk); text will not show");
    if (!FindFont("Noto Sans CJK SC:style=Bold", "Noto Sans CJK SC", m_bold.file, m_bold.index)
        || m_bold.file == m_regular.file) {
        m_bold = m_regular;
        m_boldIsSynthetic = true;
    }
    if (!FindFont("Noto Color Emoji", "Noto Color Emoji", m_emoji.file, m_emoji.index))
        Log::Warn(
            "Text: the font Noto Color Emoji was not found (package fonts-noto-color-emoji); emoji will not show");
#endif
}

FontLibrary::~FontLibrary()
{
    if (!TTF_WasInit())
        return;
    for (auto& [key, font] : m_fonts) {
        if (font)
            TTF_CloseFont(font);
    }
}

FontLibrary::FaceFile& FontLibrary::FileOf(FontFace face)
{
    switch (face) {
    case FontFace::Bold:
        return m_bold;
    case FontFace::Emoji:
        return m_emoji;
    default:
        return m_regular;
    }
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize)
{
    if (face == FontFace::Emoji)
        pixelSize = EmojiBitmapSize;
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_pair(face, pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
    TTF_Font* font = nullptr;
    auto& file = FileOf(face);
    if (!file.file.empty()) {
        font = TTF_OpenFontIndex(file.file.c_str(), pixelSize, file.index);
        if (font) {
            // Character boxes are sums of advances; kerning would shift the drawn glyphs from them.
            TTF_SetFontKerning(font, 0);
            if (face == FontFace::SyntheticBold || (face == FontFace::Bold && m_boldIsSynthetic))
                TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        } else {
            Log::Warn("Text: cannot open " + file.file.string() + ": " + TTF_GetError());
            file.file.clear();
        }
    }
    m_fonts[key] = font;
    return font;
}

FontFace FontLibrary::FaceFor(char32_t character, char32_t next, bool bold)
{
    bool wantsEmoji = IsEmojiRange(character) || next == 0xFE0F;
    if (wantsEmoji && HasEmojiFont()) {
        if (auto* emoji = Get(FontFace::Emoji, EmojiBitmapSize); emoji && TTF_GlyphIsProvided32(emoji, character))
            return FontFace::Emoji;
    }
    if (!bold)
        return FontFace::Regular;
    if (!m_boldIsSynthetic) {
        // Whether a face has a glyph does not depend on the size asked for.
        auto* font = Get(FontFace::Bold, GlyphCheckSize);
        if (font && !TTF_GlyphIsProvided32(font, character) && character > U' ')
            return FontFace::SyntheticBold;
    }
    return FontFace::Bold;
}

float FontLibrary::Advance(FontFace face, int pixelSize, char32_t character)
{
    TTF_Font* font = Get(face, pixelSize);
    if (!font)
        return 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(font, character, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
        return 0;
    if (face == FontFace::Emoji)
        return static_cast<float>(advance) * EmojiScale(pixelSize);
    return static_cast<float>(advance);
}

float FontLibrary::LineHeight(int pixelSize)
{
    TTF_Font* font = Get(FontFace::Regular, pixelSize);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(pixelSize);
}

float FontLibrary::EmojiScale(int pixelSize)
{
    TTF_Font* emoji = Get(FontFace::Emoji, EmojiBitmapSize);
    if (!emoji)
        return 1;
    // An emoji stands a little taller than the letters, like a capital with its accent.
    return static_cast<float>(pixelSize) * 1.15f / static_cast<float>(TTF_FontHeight(emoji));
}

}
