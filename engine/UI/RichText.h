#pragma once

#include "engine/Scene/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One character as shown: a code point with what follows it to make one
// picture (variation selectors, skin tones, joined emoji), and its style.
struct RichCharacter {
    std::string utf8;
    char32_t codePoint { 0 };
    // The code point after this character's own, or 0 (decides the emoji face).
    char32_t following { 0 };
    std::optional<Color> color;
    bool bold { false };
    // Index into RichText::links, or -1.
    int link { -1 };
};

struct RichLink {
    std::string id;
    int firstCharacter { 0 };
    int characterCount { 0 };
};

// Text with the tags <link="id">…</link>, <color=#RRGGBB[AA]>…</color> and
// <b>…</b> taken out into per-character styles. A tag that is unknown or
// malformed stays in the text as it was written.
struct RichText {
    std::vector<RichCharacter> characters;
    std::vector<RichLink> links;

    // Literal: every character as written, tags included (a Text without rich text).
    enum class Markup { Tags, Literal };
    static RichText Parse(std::string_view text, Markup markup = Markup::Tags);
    // The characters without tags, as shown.
    std::string PlainText() const;
};

// Decodes one UTF-8 code point at `offset` and moves past it; bad bytes read as U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& offset);

}
