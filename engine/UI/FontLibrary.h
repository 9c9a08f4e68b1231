#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;
struct SDL_Surface;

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
//
// Each face is opened once and set to the size each call asks for: a CJK
// collection opened once per size costs megabytes a size. No font pointer is
// handed out, since the next call may change its size, and what text layout asks
// every frame (advances, line heights, which face has a glyph) is kept here, so
// only drawing a new run changes a size and empties SDL_ttf's glyph cache.
class FontLibrary {
public:
    static constexpr int EmojiBitmapSize = 109;

    static FontLibrary& Instance();
    // Finds the fonts and opens the CJK faces on a thread of their own, so that fontconfig's start
    // overlaps the window's; the first use waits for it, and only it reads the fonts after.
    static void FindAhead();

    struct FontFile {
        std::filesystem::path file;
        int index { 0 };
    };

    bool HasEmojiFont() const { return !m_emoji.file.empty(); }
    // The file and face index a face is read from (an empty file: no such font), and
    // whether the bold face is the regular file made bold.
    const FontFile& FileOf(FontFace face) const;
    bool BoldIsSynthetic() const { return m_boldIsSynthetic; }

    // The face a character is drawn with.
    FontFace FaceFor(char32_t character, char32_t next, bool bold);
    // Horizontal advance of the character, in pixels at that size.
    float Advance(FontFace face, int pixelSize, char32_t character);
    float LineHeight(int pixelSize);
    // Emoji bitmaps are scaled by this to sit in text of that size.
    float EmojiScale(int pixelSize);
    // The run drawn white on transparent at that size (the emoji font at its bitmap
    // size), blended; the caller frees it. Null without the font or for an empty run.
    SDL_Surface* Render(FontFace face, int pixelSize, const std::string& utf8);

    // How often a face was set to another size, for tests of what a frame costs.
    long SizeChanges() const { return m_sizeChanges; }

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    struct OpenFace {
        _TTF_Font* font { nullptr };
        int size { 0 };
        bool tried { false };
        // The file mapped into memory, which the font reads its glyphs from.
        void* mapped { nullptr };
        size_t mappedSize { 0 };
    };
    struct AdvanceKey {
        FontFace face;
        int size;
        char32_t character;
        bool operator==(const AdvanceKey&) const = default;
    };
    struct AdvanceKeyHash {
        size_t operator()(const AdvanceKey& key) const
        {
            return (static_cast<size_t>(key.character) * 131 + static_cast<size_t>(key.size)) * 4
                + static_cast<size_t>(key.face);
        }
    };

    FontLibrary();
    ~FontLibrary();
    static FontLibrary& Library();
    // The log is the frame thread's: what goes wrong ahead is told at the first use.
    void Warn(std::string message);

    FontFile& FileToOpen(FontFace face);
    OpenFace& Slot(FontFace face);
    // The face's one font set to that size (the emoji font always at its bitmap size), or null.
    _TTF_Font* AtSize(FontFace face, int pixelSize);
    // The face's one font at whatever size it has, for what does not depend on the size.
    _TTF_Font* AtAnySize(FontFace face);
    bool Provides(FontFace face, char32_t character);

    static constexpr int GlyphCheckSize = 32;

    FontFile m_regular;
    FontFile m_bold;
    FontFile m_emoji;
    bool m_boldIsSynthetic { false };
    // Regular, bold, the regular file made bold, emoji.
    std::array<OpenFace, 4> m_faces;
    long m_sizeChanges { 0 };
    std::unordered_map<AdvanceKey, float, AdvanceKeyHash> m_advances;
    std::unordered_map<int, float> m_lineHeights;
    std::unordered_map<char32_t, bool> m_emojiProvides;
    std::unordered_map<char32_t, bool> m_boldProvides;
    int m_emojiHeight { -1 };
    bool m_ahead { false };
    std::vector<std::string> m_untold;
};

}
