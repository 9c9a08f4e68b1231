/*
 * Turns a label's source string into styled characters, then into laid-out boxes, in two cached
 * steps. Each step compares a key of its inputs with the stored one, so fields can be changed
 * directly without marking anything dirty. The link searches match boxes to parsed characters by
 * index, so both lists must keep the same order.
 */
#include "engine/UI/Text.h"

#include "engine/Assets/Language.h"
#include "engine/UI/RectTransform.h"

#include <cmath>
#include <limits>

namespace Engine {

const RichText& Text::Parsed() const
{
    // Untranslated text keeps generation 0, so a language change does not make it parse again.
    ParseKey key { m_text, richText, translate, translate ? Language::Generation() : 0 };
    if (!m_parseKey || !(*m_parseKey == key)) {
        m_parsed = RichText::Parse(translate ? Language::Translate(m_text) : m_text,
            richText ? RichText::Markup::Tags : RichText::Markup::Literal);
        m_parseKey = std::move(key);
        // LayoutKey does not hold the text, so without this reset a new text in the same rectangle
        // would keep the old boxes.
        m_layoutKey.reset();
    }
    return m_parsed;
}

std::string Text::SourcePlainText() const
{
    // Parses afresh because the cached result may hold the translation.
    return RichText::Parse(m_text, richText ? RichText::Markup::Tags : RichText::Markup::Literal).PlainText();
}

Rect Text::CanvasRect() const
{
    auto* rect = rectTransform();
    return rect ? rect->WorldRect() : Rect {};
}

const TextLayout& Text::Layout() const
{
    return Layout(CanvasRect());
}

const TextLayout& Text::Layout(const Rect& rect) const
{
    // Has to run before the key check below, since it may drop the layout.
    const RichText& parsed = Parsed();
    // Sizes 35.6 and 36.2 both round to 36 and share a layout.
    LayoutKey key { static_cast<int>(std::lround(fontSize)), bold, alignment, wrap, lineSpacing, rect.width,
        rect.height };
    if (!m_layoutKey || !(*m_layoutKey == key)) {
        TextSettings settings { key.fontSize, bold, alignment, wrap, lineSpacing, rect.width, rect.height };
        m_layout = TextLayout::Build(parsed, settings);
        m_layoutKey = key;
    }
    return m_layout;
}

std::vector<Rect> Text::CharacterBoxes() const
{
    const TextLayout& layout = Layout();
    Rect rect = CanvasRect();
    std::vector<Rect> boxes;
    boxes.reserve(layout.Characters().size());
    for (auto& character : layout.Characters()) {
        const Rect& box = character.box;
        // Layout boxes measure y down from the top: with Top() at 150, a box at y 10 and 20 high
        // starts at 120.
        boxes.push_back({ rect.x + box.x, rect.Top() - box.y - box.height, box.width, box.height });
    }
    return boxes;
}

int Text::FindIntersectingLink(Vector2 canvasPoint) const
{
    const RichText& parsed = Parsed();
    auto boxes = CharacterBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        int link = parsed.characters[i].link;
        if (link >= 0 && boxes[i].width > 0 && boxes[i].Contains(canvasPoint))
            return link;
    }
    return -1;
}

int Text::FindNearestLink(Vector2 canvasPoint) const
{
    if (int inside = FindIntersectingLink(canvasPoint); inside >= 0)
        return inside;
    const RichText& parsed = Parsed();
    auto boxes = CharacterBoxes();
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < boxes.size(); ++i) {
        int link = parsed.characters[i].link;
        if (link < 0)
            continue;
        float distance = boxes[i].DistanceTo(canvasPoint);
        // On equal distances the earlier character's link wins.
        if (distance < best) {
            best = distance;
            nearest = link;
        }
    }
    return nearest;
}

}
