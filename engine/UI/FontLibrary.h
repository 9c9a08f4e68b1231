#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace Engine {

// SyntheticBold: the regular font drawn bold, for a character the bold font lacks.
enum class FontFace { Regular, Bold, SyntheticBold, Emoji };

// The fonts text is measured and drawn with: the CJK font (Noto Sans CJK SC,
// regular and bold, found through fontconfig) and the colour emoji font
// (Noto Color Emoji). SDL_ttf has no fallback between fonts, so text is split
// into runs per face. The emoji font has one bitmap size; its glyphs are
// rendered at that size and scaled to the text's size. A bold font that lacks
// a character (the browser's bold subset holds only the game's own texts) has
// it drawn from the regular font, made bold. Works without video.
class FontLibrary {
public:
    static constexpr int EmojiBitmapSize = 109;

    static FontLibrary& Instance();

    bool HasEmojiFont() const { return !m_emoji.file.empty(); }

    // The font of that face at that pixel size (the emoji font always at its bitmap size), or null.
    _TTF_Font* Get(FontFace face, int pixelSize);

    // The face a character is drawn with.
    FontFace FaceFor(char32_t character, char32_t next, bool bold);
    // Horizontal advance of the character, in pixels at that size.
    float Advance(FontFace face, int pixelSize, char32_t character);
    float LineHeight(int pixelSize);
    // Emoji bitmaps are scaled by this to sit in text of that size.
    float EmojiScale(int pixelSize);

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    struct FaceFile {
        std::filesystem::path file;
        int index { 0 };
    };

    FontLibrary();
    ~FontLibrary();

    FaceFile& FileOf(FontFace face);

    static constexpr int GlyphCheckSize = 32;

    FaceFile m_regular;
    FaceFile m_bold;
    FaceFile m_emoji;
    bool m_boldIsSynthetic { false };
    std::map<std::pair<FontFace, int>, _TTF_Font*> m_fonts;
};

}
