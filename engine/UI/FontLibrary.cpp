/*
 * Finds the regular, bold and colour emoji fonts, keeps one SDL_ttf font open per slot, and
 * answers text layout from caches of advances, line heights and glyph coverage. FaceFor picks the
 * face of a character, Advance and LineHeight measure, and Render draws a run; all of them reach a
 * font through AtSize, which opens it on first need and resizes it afterwards. FindAhead may build
 * the library on a second thread, and Instance joins that thread before it hands the library out.
 * The two threads therefore take turns and no lock guards the shared state.
 */
#include "engine/UI/FontLibrary.h"

#include "engine/Runtime/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <fmt/format.h>
#include <thread>
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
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
    // FcFontMatch expects both substitutions to have been applied to the query first.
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
    // Fontconfig answers with the closest font it has, even when the family is not installed, so
    // the family name is compared before the match counts.
    bool found = FcPatternGetString(match, FC_FILE, 0, &matchedFile) == FcResultMatch
        && FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch
        && std::string(reinterpret_cast<char*>(matchedFamily)) == family;
    if (found) {
        FcPatternGetInteger(match, FC_INDEX, 0, &matchedIndex);
        file = reinterpret_cast<char*>(matchedFile);
        index = matchedIndex;
    }
    // The matched strings belong to the pattern, so the path is copied out before this line frees
    // them.
    FcPatternDestroy(match);
    return found;
}

// A glyph read from a file is a seek and a read a glyph; from memory it is neither.
void* MapFile(const std::filesystem::path& file, size_t& size)
{
    int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status { };
    void* mapped = nullptr;
    // SDL takes the length of a memory stream as an int, hence the upper limit; an empty file
    // cannot be mapped at all.
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0
        && status.st_size <= INT32_MAX) {
        size = static_cast<size_t>(status.st_size);
        mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        // A failed mmap returns MAP_FAILED, which is not null, while the caller tests for null.
        if (mapped == MAP_FAILED)
            mapped = nullptr;
    }
    // The mapping outlives the descriptor.
    close(descriptor);
    return mapped;
}
#endif

bool IsEmojiRange(char32_t c)
{
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || c == 0x2B50 || c == 0x2B55;
}

}

namespace {

// Set on the finding thread alone; the constructor copies it to m_ahead, so a library built there
// stores its warnings.
thread_local bool t_findingAhead = false;

// Joined at the first use, or at the end when no use came.
struct AheadThread {
    std::thread thread;
    // Destroying a std::thread that is still joinable ends the program.
    ~AheadThread()
    {
        if (thread.joinable())
            thread.join();
    }
};

AheadThread& Ahead()
{
    static AheadThread ahead;
    return ahead;
}

}

FontLibrary& FontLibrary::Library()
{
    static FontLibrary library;
    return library;
}

FontLibrary& FontLibrary::Instance()
{
    // The join also makes everything the thread wrote visible here, so it has to come before the
    // library is touched.
    auto& ahead = Ahead().thread;
    if (ahead.joinable())
        ahead.join();
    auto& library = Library();
    if (!library.m_untold.empty()) {
        for (auto& message : library.m_untold)
            Log::Warn(message);
        library.m_untold.clear();
    }
    return library;
}

void FontLibrary::FindAhead()
{
#ifndef __EMSCRIPTEN__
    auto& ahead = Ahead().thread;
    if (ahead.joinable())
        return;
    ahead = std::thread([] {
        t_findingAhead = true;
        auto& library = Library();
        library.AtSize(FontFace::Regular, GlyphCheckSize);
        library.AtSize(FontFace::Bold, GlyphCheckSize);
        // Comes last: up to here warnings go to m_untold, which Instance empties after the join.
        library.m_ahead = false;
    });
#endif
}

void FontLibrary::Warn(std::string message)
{
    if (m_ahead)
        m_untold.push_back(std::move(message));
    else
        Log::Warn(message);
}

FontLibrary::FontLibrary()
    : m_ahead(t_findingAhead)
{
    // After a failure here the file paths stay empty, so AtSize returns null for each face and
    // LineHeight falls back to the pixel size.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Warn(std::string("Text: SDL_ttf could not start: ") + TTF_GetError());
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
        Warn("Text: the font Noto Sans CJK SC was not found (package fonts-noto-cjk); text will not show");
    // A family without a bold style may be answered with the regular file, which is then treated
    // like no bold at all.
    if (!FindFont("Noto Sans CJK SC:style=Bold", "Noto Sans CJK SC", m_bold.file, m_bold.index)
        || m_bold.file == m_regular.file) {
        m_bold = m_regular;
        m_boldIsSynthetic = true;
    }
    if (!FindFont("Noto Color Emoji", "Noto Color Emoji", m_emoji.file, m_emoji.index))
        Warn("Text: the font Noto Color Emoji was not found (package fonts-noto-color-emoji); emoji will not show");
#endif
}

FontLibrary::~FontLibrary()
{
    // Once SDL_ttf has been shut down its fonts can no longer be closed.
    if (!TTF_WasInit())
        return;
    for (auto& open : m_faces) {
        if (open.font)
            TTF_CloseFont(open.font);
#ifndef __EMSCRIPTEN__
        // Unmapped after the font is closed, because the font reads from this memory.
        if (open.mapped)
            munmap(open.mapped, open.mappedSize);
#endif
    }
}

const FontLibrary::FontFile& FontLibrary::FileOf(FontFace face) const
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

// Not const, unlike FileOf, because AtSize clears the path of a file that will not open.
FontLibrary::FontFile& FontLibrary::FileToOpen(FontFace face)
{
    return face == FontFace::Bold ? m_bold : face == FontFace::Emoji ? m_emoji : m_regular;
}

FontLibrary::OpenFace& FontLibrary::Slot(FontFace face)
{
    switch (face) {
    case FontFace::Bold:
        // A synthetic bold is the regular file made bold, the same font as SyntheticBold.
        return m_faces[m_boldIsSynthetic ? 2 : 1];
    case FontFace::SyntheticBold:
        return m_faces[2];
    case FontFace::Emoji:
        return m_faces[3];
    default:
        return m_faces[0];
    }
}

TTF_Font* FontLibrary::AtSize(FontFace face, int pixelSize)
{
    if (face == FontFace::Emoji)
        pixelSize = EmojiBitmapSize;
    pixelSize = std::max(1, pixelSize);
    auto& open = Slot(face);
    if (open.tried) {
        if (open.font && open.size != pixelSize) {
            if (TTF_SetFontSize(open.font, pixelSize) != 0) {
                Warn(fmt::format("Text: cannot set the font to {} px: {}", pixelSize, TTF_GetError()));
                return nullptr;
            }
            open.size = pixelSize;
            ++m_sizeChanges;
        }
        return open.font;
    }
    // Set before the attempt, so a face that fails is not opened again on each call; later calls
    // return its null font.
    open.tried = true;
    auto& file = FileToOpen(face);
    if (file.file.empty())
        return nullptr;
#ifdef __EMSCRIPTEN__
    open.font = TTF_OpenFontIndex(file.file.c_str(), pixelSize, file.index);
#else
    open.mapped = MapFile(file.file, open.mappedSize);
    SDL_RWops* stream = open.mapped ? SDL_RWFromConstMem(open.mapped, static_cast<int>(open.mappedSize)) : nullptr;
    // The 1 hands the stream to SDL_ttf, which closes it with the font or on failure. The mapped
    // bytes remain ours to unmap.
    open.font = stream ? TTF_OpenFontIndexRW(stream, 1, pixelSize, file.index)
                       : TTF_OpenFontIndex(file.file.c_str(), pixelSize, file.index);
    if (open.mapped && (!stream || !open.font)) {
        munmap(open.mapped, open.mappedSize);
        open.mapped = nullptr;
    }
#endif
    if (!open.font) {
        Warn("Text: cannot open " + file.file.string() + ": " + TTF_GetError());
        // An empty path makes HasEmojiFont false when this was the emoji file, so FaceFor stops
        // choosing that face.
        file.file.clear();
        return nullptr;
    }
    open.size = pixelSize;
    // Character boxes are sums of advances; kerning would shift the drawn glyphs from them.
    TTF_SetFontKerning(open.font, 0);
    // Both names share one slot when the bold is synthetic, so whichever opens it first has to set
    // the style.
    if (face == FontFace::SyntheticBold || (face == FontFace::Bold && m_boldIsSynthetic))
        TTF_SetFontStyle(open.font, TTF_STYLE_BOLD);
    return open.font;
}

// Leaves the current size alone, so asking about coverage neither counts as a size change nor
// empties the glyph cache.
TTF_Font* FontLibrary::AtAnySize(FontFace face)
{
    auto& open = Slot(face);
    return open.tried ? open.font : AtSize(face, GlyphCheckSize);
}

bool FontLibrary::Provides(FontFace face, char32_t character)
{
    // Any face but Emoji shares the bold map, so this may be asked for Bold and Emoji only.
    auto& known = face == FontFace::Emoji ? m_emojiProvides : m_boldProvides;
    if (auto it = known.find(character); it != known.end())
        return it->second;
    TTF_Font* font = AtAnySize(face);
    bool provided = font && TTF_GlyphIsProvided32(font, character);
    known[character] = provided;
    return provided;
}

FontFace FontLibrary::FaceFor(char32_t character, char32_t next, bool bold)
{
    // U+FE0F after a character asks for its emoji form. U+2B06 lies outside the ranges and becomes
    // an emoji only with it, while U+2605 is tried as one either way; without a glyph in the emoji
    // font both go on to the text faces.
    bool wantsEmoji = IsEmojiRange(character) || next == 0xFE0F;
    if (wantsEmoji && HasEmojiFont() && Provides(FontFace::Emoji, character))
        return FontFace::Emoji;
    if (!bold)
        return FontFace::Regular;
    // Spaces and control characters stay bold. So does everything when the bold font did not open,
    // since Provides would then be false for each character.
    if (!m_boldIsSynthetic && character > U' ' && AtAnySize(FontFace::Bold) && !Provides(FontFace::Bold, character))
        return FontFace::SyntheticBold;
    return FontFace::Bold;
}

float FontLibrary::Advance(FontFace face, int pixelSize, char32_t character)
{
    // Emoji advances are stored once, unscaled, at the bitmap size: text of 20 and of 40 pixels
    // shares one entry and scales it on return. A failed lookup is kept as 0.
    AdvanceKey key { face, face == FontFace::Emoji ? EmojiBitmapSize : std::max(1, pixelSize), character };
    if (auto it = m_advances.find(key); it != m_advances.end())
        return face == FontFace::Emoji ? it->second * EmojiScale(pixelSize) : it->second;
    float advance = 0;
    if (TTF_Font* font = AtSize(face, key.size)) {
        int pixels = 0;
        if (TTF_GlyphMetrics32(font, character, nullptr, nullptr, nullptr, nullptr, &pixels) == 0)
            advance = static_cast<float>(pixels);
    }
    m_advances[key] = advance;
    return face == FontFace::Emoji ? advance * EmojiScale(pixelSize) : advance;
}

float FontLibrary::LineHeight(int pixelSize)
{
    pixelSize = std::max(1, pixelSize);
    if (auto it = m_lineHeights.find(pixelSize); it != m_lineHeights.end())
        return it->second;
    TTF_Font* font = AtSize(FontFace::Regular, pixelSize);
    // Without a font a line is as high as its pixel size, so layout still gets a usable height.
    float height = font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(pixelSize);
    m_lineHeights[pixelSize] = height;
    return height;
}

float FontLibrary::EmojiScale(int pixelSize)
{
    // -1 means not measured yet; 0 means there is no font, which gives a scale of 1.
    if (m_emojiHeight < 0) {
        TTF_Font* emoji = AtSize(FontFace::Emoji, EmojiBitmapSize);
        m_emojiHeight = emoji ? TTF_FontHeight(emoji) : 0;
    }
    if (m_emojiHeight <= 0)
        return 1;
    // An emoji stands a little taller than the letters, like a capital with its accent.
    return static_cast<float>(pixelSize) * 1.15f / static_cast<float>(m_emojiHeight);
}

SDL_Surface* FontLibrary::Render(FontFace face, int pixelSize, const std::string& utf8)
{
    if (utf8.empty())
        return nullptr;
    TTF_Font* font = AtSize(face, pixelSize);
    return font ? TTF_RenderUTF8_Blended(font, utf8.c_str(), { 255, 255, 255, 255 }) : nullptr;
}

}
