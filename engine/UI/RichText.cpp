/*
 * Splits a UTF-8 string into the characters a reader sees, each carrying the colour, weight and
 * link in force where it stands. Parse walks the text once: a tag it recognises changes the
 * running style and is left out, and anything else is decoded and grouped with the code points
 * that belong to the same picture. Links refer to characters by index, so their ranges hold only
 * while the character list is unchanged.
 */
#include "engine/UI/RichText.h"

#include <cctype>

namespace Engine {

// The offset must lie inside the text, as the lead byte is read unchecked. It moves on by at least
// one byte, so loops that decode to the end finish.
char32_t DecodeUtf8(std::string_view text, size_t& offset)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(offset);
    // The lead byte's top bits give the length; 0 marks a byte that cannot start a character.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || offset + length > text.size()) {
        // Skips one byte, not the whole announced length, so a good character right after a broken
        // one is still read.
        ++offset;
        return 0xFFFD;
    }
    // The mask drops the length bits. For é (C3 A9) it leaves 3, and the loop makes 3 * 64 + 0x29
    // = 0xE9.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(offset + i);
        if ((next & 0xC0) != 0x80) {
            ++offset;
            return 0xFFFD;
        }
        value = (value << 6) | (next & 0x3F);
    }
    offset += length;
    return value;
}

namespace {

// True for variation selectors, the enclosing keycap, skin tones and the tag characters used in
// flags, which change the picture before them.
bool ExtendsCluster(char32_t c)
{
    return c == 0xFE0F || c == 0xFE0E || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF)
        || (c >= 0xE0020 && c <= 0xE007F);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::optional<Color> ParseColor(std::string_view text)
{
    if (!text.empty() && (text.front() == '"' || text.front() == '\'') && text.size() >= 2
        && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    // Accepts # with six or eight digits; with six, alpha keeps its starting value of 1.
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    float channels[4] = { 1, 1, 1, 1 };
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int value = 0;
        for (char c : text.substr(1 + i * 2, 2)) {
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
            // "80" gives 8 * 16 + 0 = 128, which becomes about 0.5 as a channel.
            value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color { channels[0], channels[1], channels[2], channels[3] };
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}

RichText RichText::Parse(std::string_view text, Markup markup)
{
    RichText result;
    // Colours stack, so a closing tag brings the outer colour back. Bold needs just a depth, and
    // links do not nest: a new one replaces the open one, and closing leaves none.
    std::vector<Color> colors;
    int boldDepth = 0;
    int openLink = -1;

    // Returns true when the tag was understood and must vanish from the text, false to have it
    // shown as written.
    auto applyTag = [&](std::string_view tag) {
        std::string_view name = tag;
        std::string_view value;
        if (auto equals = tag.find('='); equals != std::string_view::npos) {
            name = tag.substr(0, equals);
            value = tag.substr(equals + 1);
        }
        if (EqualsIgnoringCase(name, "b") && value.empty()) {
            ++boldDepth;
            return true;
        }
        if (EqualsIgnoringCase(name, "/b") && value.empty()) {
            // A closing tag with nothing open is still taken out, without effect.
            if (boldDepth > 0)
                --boldDepth;
            return true;
        }
        if (EqualsIgnoringCase(name, "color")) {
            auto color = ParseColor(value);
            if (!color)
                return false;
            colors.push_back(*color);
            return true;
        }
        if (EqualsIgnoringCase(name, "/color") && value.empty()) {
            if (!colors.empty())
                colors.pop_back();
            return true;
        }
        if (EqualsIgnoringCase(name, "link") && !value.empty()) {
            // The link starts at the next character to be added; its count grows as characters are
            // stored below.
            result.links.push_back({ std::string(Unquote(value)), static_cast<int>(result.characters.size()), 0 });
            openLink = static_cast<int>(result.links.size()) - 1;
            return true;
        }
        if (EqualsIgnoringCase(name, "/link") && value.empty()) {
            openLink = -1;
            return true;
        }
        return false;
    };

    size_t offset = 0;
    while (offset < text.size()) {
        if (markup == Markup::Tags && text[offset] == '<') {
            auto close = text.find('>', offset + 1);
            // When the tag is refused, '<' falls through as an ordinary character and parsing goes
            // on right after it.
            if (close != std::string_view::npos && applyTag(text.substr(offset + 1, close - offset - 1))) {
                offset = close + 1;
                continue;
            }
        }
        size_t start = offset;
        RichCharacter character;
        character.codePoint = DecodeUtf8(text, offset);
        // Joined emoji (with U+200D) and modifiers make one picture.
        while (offset < text.size()) {
            // Looks ahead on a copy, so a code point that does not belong here is left to start
            // the next character.
            size_t peek = offset;
            char32_t next = DecodeUtf8(text, peek);
            if (character.following == 0)
                character.following = next;
            if (ExtendsCluster(next)) {
                offset = peek;
            } else if (next == 0x200D && peek < text.size()) {
                // Takes the joiner and the code point after it together. A joiner at the very end
                // of the text has nothing to join and is not taken here.
                DecodeUtf8(text, peek);
                offset = peek;
            } else {
                break;
            }
        }
        // The loop notes the next code point before knowing whether it belongs: in "ab" it noted b
        // for a, which is undone here.
        if (character.following != 0 && !ExtendsCluster(character.following) && character.following != 0x200D)
            character.following = 0;
        character.utf8 = std::string(text.substr(start, offset - start));
        if (!colors.empty())
            character.color = colors.back();
        character.bold = boldDepth > 0;
        character.link = openLink;
        if (openLink >= 0)
            ++result.links[openLink].characterCount;
        result.characters.push_back(std::move(character));
    }
    return result;
}

std::string RichText::PlainText() const
{
    std::string plain;
    for (auto& character : characters)
        plain += character.utf8;
    return plain;
}

}
