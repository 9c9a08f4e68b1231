#pragma once

#include "engine/UI/FontLibrary.h"
#include "engine/UI/Rect.h"
#include "engine/UI/RichText.h"

#include <vector>

namespace Engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where a line of that alignment stands across its box: 0 left, 0.5 centred, 1 right.
float HorizontalFraction(TextAlignment alignment);

struct TextSettings {
    int fontSize { 36 };
    bool bold { false };
    TextAlignment alignment { TextAlignment::TopLeft };
    bool wrap { true };
    float lineSpacing { 1 };
    // The box the text is laid out in.
    float width { 0 };
    float height { 0 };
};

// Where each character of a text goes. Coordinates are pixels from the
// box's top left corner, x to the right, y downwards.
//
// Lines wrap at the box's width: between any two CJK characters, after a
// space, and inside a Latin word only when the word alone is wider than the
// line. A line never starts with closing punctuation (，。！？、；：”’）】」』》)
// nor ends with opening punctuation (“‘（【「『《): the character before moves
// down with it. "\n" starts a new line.
class TextLayout {
public:
    struct Character {
        // Empty for a line break.
        Rect box;
        FontFace face { FontFace::Regular };
        int line { 0 };
        // Drawn: not a space or line break, and on a line that fits in the box height.
        bool visible { true };
    };
    struct Line {
        int firstCharacter { 0 };
        int characterCount { 0 };
        float width { 0 };
        float top { 0 };
        float height { 0 };
    };

    static TextLayout Build(const RichText& text, const TextSettings& settings);

    const std::vector<Character>& Characters() const { return m_characters; }
    const std::vector<Line>& Lines() const { return m_lines; }
    // Width of the widest line, and height of all lines.
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    int FontSize() const { return m_fontSize; }

    static bool IsClosingPunctuation(char32_t c);
    static bool IsOpeningPunctuation(char32_t c);
    // A line may break between these two characters.
    static bool CanBreakBetween(char32_t before, char32_t after);

private:
    // Where a line that overflows at `overflow` breaks when no break point lies between `lineStart` and there.
    static size_t BreakInsideWord(const std::vector<RichCharacter>& source, size_t lineStart, size_t overflow);

    std::vector<Character> m_characters;
    std::vector<Line> m_lines;
    float m_width { 0 };
    float m_height { 0 };
    int m_fontSize { 0 };
};

}
