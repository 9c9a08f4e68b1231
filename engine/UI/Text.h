#pragma once

#include "engine/UI/Graphic.h"
#include "engine/UI/RichText.h"
#include "engine/UI/TextLayout.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// A text label: UTF-8 in the CJK font, with colour emoji, laid out in its
// RectTransform (see TextLayout for wrapping). With richText on, the tags
// <link="id">…</link>, <color=#RRGGBB>…</color> and <b>…</b> style it; the
// colour tag replaces `color`'s red, green and blue, and keeps its alpha.
// `text` is the source text: the label shows it in the player's language
// (Language), and follows a change of language at once. `translate` off
// shows it as it is (what a player typed, a name).
class Text : public Graphic {
    ENGINE_COMPONENT(Text, "Engine.Text")
public:
    float fontSize { 36 };
    TextAlignment alignment { TextAlignment::TopLeft };
    bool wrap { true };
    bool bold { false };
    bool richText { true };
    float lineSpacing { 1 };
    // Set by code only, so files and dumps stay as they were.
    bool translate { true };

    void Reflect(Fields& f)
    {
        f("text", m_text);
        Graphic::Reflect(f);
        f("fontSize", fontSize);
        f("alignment", alignment);
        f("wrap", wrap);
        f("bold", bold);
        f("richText", richText);
        f("lineSpacing", lineSpacing);
    }

    // The source text, as set.
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // The text as shown: translated, tags removed.
    std::string DisplayedText() const { return Parsed().PlainText(); }
    // The source text with tags removed.
    std::string SourcePlainText() const;

    const RichText& Parsed() const;
    // Laid out for the current rectangle; rebuilt only when something it depends on changed.
    const TextLayout& Layout() const;
    // The same, for a caller that has the rectangle already (CanvasRect()'s, as the drawing walk finds it).
    const TextLayout& Layout(const Rect& canvasRect) const;
    const std::vector<RichLink>& Links() const { return Parsed().links; }

    // Each character's box in canvas reference pixels (y up), in text order.
    std::vector<Rect> CharacterBoxes() const;
    // The link one of whose characters contains the point, or -1.
    int FindIntersectingLink(Vector2 canvasPoint) const;
    // That link, or else the link with a character nearest to the point; -1 without links.
    int FindNearestLink(Vector2 canvasPoint) const;

private:
    Rect CanvasRect() const;

    std::string m_text;

    struct ParseKey {
        std::string text;
        bool richText { true };
        bool translate { true };
        uint64_t language { 0 };
        friend bool operator==(const ParseKey&, const ParseKey&) = default;
    };
    struct LayoutKey {
        int fontSize { 0 };
        bool bold { false };
        TextAlignment alignment {};
        bool wrap { false };
        float lineSpacing { 0 };
        float width { 0 };
        float height { 0 };
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    mutable std::optional<ParseKey> m_parseKey;
    mutable RichText m_parsed;
    mutable std::optional<LayoutKey> m_layoutKey;
    mutable TextLayout m_layout;
};

}
