/*
 * Splits text into lines and places each character in a box, with y growing downwards. Build first
 * measures all characters, then fills lines greedily as index ranges, and last turns the ranges
 * into boxes. Characters keep their source index throughout, dropped spaces included, so callers
 * can match the result to the RichText by position.
 */
#include "engine/UI/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Engine {

namespace {

constexpr std::u32string_view ClosingPunctuation = U"，。！？、；：”’）】」』》〉〕〗〙〛｝］…‥・,.!?;:)]}%";
constexpr std::u32string_view OpeningPunctuation = U"“‘（【「『《〈〔〖〘〚｛［([{";

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces between words: any two may part.
bool IsWideScript(char32_t c)
{
    // The four curly quotes lie outside the ranges, so they are listed one by one.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF)
        || (c >= 0x20000 && c <= 0x3FFFF) || c == 0x201C || c == 0x201D || c == 0x2018 || c == 0x2019;
}

float AlignY(TextAlignment alignment)
{
    // The share of the spare height that goes above the text; the default covers the three top
    // alignments.
    switch (alignment) {
    case TextAlignment::Left:
    case TextAlignment::Center:
    case TextAlignment::Right:
        return 0.5f;
    case TextAlignment::BottomLeft:
    case TextAlignment::Bottom:
    case TextAlignment::BottomRight:
        return 1;
    default:
        return 0;
    }
}

}

bool TextLayout::IsClosingPunctuation(char32_t c)
{
    return ClosingPunctuation.find(c) != std::u32string_view::npos;
}

bool TextLayout::IsOpeningPunctuation(char32_t c)
{
    return OpeningPunctuation.find(c) != std::u32string_view::npos;
}

// Expects overflow > lineStart and returns an index past lineStart, so the line is never empty and
// filling moves on. For "ab.cdef" overflowing at index 5 it walks back to 3, leaving "ab." on the
// line.
size_t TextLayout::BreakInsideWord(const std::vector<RichCharacter>& source, size_t lineStart, size_t overflow)
{
    // A word too long for a line (a file name, an address) breaks after its last dot, dash, underscore or slash
    // that fits, so each piece stays readable; only a word without one breaks where it overflows.
    for (size_t at = overflow; at > lineStart + 1; --at) {
        char32_t before = source[at - 1].codePoint;
        if (before == U'.' || before == U'-' || before == U'_' || before == U'/')
            return at;
    }
    return overflow;
}

bool TextLayout::CanBreakBetween(char32_t before, char32_t after)
{
    // The refusals come first because they outrank the permissions below: a full stop after a CJK
    // character stays with it. Refusing a break before a space puts the break after the run of
    // spaces instead.
    if (IsClosingPunctuation(after) || IsOpeningPunctuation(before) || IsSpace(after))
        return false;
    if (IsSpace(before))
        return true;
    return IsWideScript(before) || IsWideScript(after);
}

TextLayout TextLayout::Build(const RichText& text, const TextSettings& settings)
{
    TextLayout layout;
    auto& fonts = FontLibrary::Instance();
    int size = std::max(1, settings.fontSize);
    layout.m_fontSize = size;
    // Whole line heights, added to the rounded offsetY below, keep each line's top on a whole
    // pixel.
    float lineHeight = std::round(fonts.LineHeight(size) * settings.lineSpacing);
    const auto& source = text.characters;
    size_t count = source.size();

    std::vector<float> advances(count, 0);
    layout.m_characters.resize(count);
    for (size_t i = 0; i < count; ++i) {
        auto& c = source[i];
        auto& out = layout.m_characters[i];
        out.face = fonts.FaceFor(c.codePoint, c.following, c.bold || settings.bold);
        if (c.codePoint != U'\n')
            advances[i] = fonts.Advance(out.face, size, c.codePoint);
    }

    // Greedy line filling; a full line goes back to the last place it may break.
    std::vector<std::pair<size_t, size_t>> lines; // [first, end)
    size_t lineStart = 0;
    float lineWidth = 0;
    auto skipSpaces = [&](size_t from) {
        while (from < count && IsSpace(source[from].codePoint))
            ++from;
        return from;
    };
    for (size_t i = 0; i < count; ++i) {
        char32_t code = source[i].codePoint;
        if (code == U'\n') {
            // The line break belongs to the line it ends: "ab\nc" gives [0, 3) and [3, 4).
            lines.push_back({ lineStart, i + 1 });
            lineStart = i + 1;
            lineWidth = 0;
            continue;
        }
        // The small margin keeps rounding errors in the summed advances from wrapping text that
        // exactly fills the width.
        bool overflows = settings.wrap && lineWidth + advances[i] > settings.width + 0.01f;
        // A character alone on its line stays even if it is wider than the box, since a break
        // there would leave an empty line. Spaces may hang over the edge; the next other character
        // causes the break.
        if (overflows && i > lineStart && !IsSpace(code)) {
            size_t breakAt = i;
            // With advances of 10 and a width of 40, "ab cd" overflows at index 4; the walk stops
            // at 3, after the space, and "c" moves down with "d".
            while (breakAt > lineStart && !CanBreakBetween(source[breakAt - 1].codePoint, source[breakAt].codePoint))
                --breakAt;
            if (breakAt == lineStart)
                breakAt = BreakInsideWord(source, lineStart, i);
            lines.push_back({ lineStart, breakAt });
            lineStart = skipSpaces(breakAt);
            lineWidth = 0;
            // Characters between the break and i have already been passed by the loop, so their
            // widths are counted again for the new line.
            for (size_t j = lineStart; j < i; ++j)
                lineWidth += advances[j];
            if (lineStart > i) {
                // The spaces skipped reach past this character: it starts the line after them.
                lineStart = i;
            }
        }
        lineWidth += advances[i];
    }
    // Empty text still gets one line, and text ending in a line break gets an empty last one:
    // "a\n" gives [0, 2) and [2, 2).
    if (lineStart < count || lines.empty() || lines.back().second == count)
        lines.push_back({ lineStart, count });

    float totalHeight = lineHeight * static_cast<float>(lines.size());
    // Two lines of 20 in a box of 100 start at 30 when centred and at 60 at the bottom. Text
    // taller than the box gives a negative offset, except at the top.
    float offsetY = std::round((settings.height - totalHeight) * AlignY(settings.alignment));
    float alignX = HorizontalFraction(settings.alignment);
    size_t previousEnd = 0;
    for (size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        auto [first, end] = lines[lineIndex];
        // Spaces dropped at a wrap belong to the line before, with no width.
        for (size_t j = previousEnd; j < first; ++j) {
            layout.m_characters[j].line = static_cast<int>(lineIndex > 0 ? lineIndex - 1 : 0);
            layout.m_characters[j].visible = false;
        }
        previousEnd = end;
        // Trailing spaces do not count for alignment.
        size_t visibleEnd = end;
        while (visibleEnd > first
            && (IsSpace(source[visibleEnd - 1].codePoint) || source[visibleEnd - 1].codePoint == U'\n'))
            --visibleEnd;
        float width = 0;
        for (size_t j = first; j < visibleEnd; ++j)
            width += advances[j];
        float top = offsetY + lineHeight * static_cast<float>(lineIndex);
        float x = std::round((settings.width - width) * alignX);
        // Runs to end, not visibleEnd, so trailing spaces get boxes too, even past the box's right
        // edge.
        for (size_t j = first; j < end; ++j) {
            auto& out = layout.m_characters[j];
            out.line = static_cast<int>(lineIndex);
            out.box = { x, top, advances[j], lineHeight };
            char32_t code = source[j].codePoint;
            out.visible = code != U'\n' && !IsSpace(code);
            x += advances[j];
        }
        // The count includes trailing spaces and the line break, while the width leaves them out.
        layout.m_lines.push_back({ static_cast<int>(first), static_cast<int>(end - first), width, top, lineHeight });
        layout.m_width = std::max(layout.m_width, width);
    }
    layout.m_height = totalHeight;
    return layout;
}

float HorizontalFraction(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Top:
    case TextAlignment::Center:
    case TextAlignment::Bottom:
        return 0.5f;
    case TextAlignment::TopRight:
    case TextAlignment::Right:
    case TextAlignment::BottomRight:
        return 1;
    default:
        return 0;
    }
}

}
