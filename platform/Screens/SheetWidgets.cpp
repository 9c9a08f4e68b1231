/*
 * Builds the objects that sheets are put together from: makers such as MakeButton, Field and
 * Avatar create an object through Object, give it an Image as background and lay Label children
 * over it. The Place functions and Stretch write the anchors, pivot, position and size of an
 * object's rectangle, turning distances measured downwards into negative y. The makers leave the
 * outer object's own rectangle alone, so the caller places what it gets back. Nothing is
 * remembered between calls.
 */
#include "platform/Screens/SheetWidgets.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace Platform {

namespace {

struct AvatarColours {
    Engine::Color top;
    Engine::Color bottom;
};

// Avatar picks a pair by its hash modulo the number of pairs, so adding, removing or reordering
// pairs changes the colours that nicknames already have.
constexpr std::array AvatarPalette {
    AvatarColours { SheetRgb(0xFF9A5A), SheetRgb(0xF2674A) },
    AvatarColours { SheetRgb(0x5CC8FF), SheetRgb(0x2F7CF6) },
    AvatarColours { SheetRgb(0x6EDC9A), SheetRgb(0x23A96B) },
    AvatarColours { SheetRgb(0xC79BFF), SheetRgb(0x8B5CF6) },
    AvatarColours { SheetRgb(0xFFD166), SheetRgb(0xF0A020) },
    AvatarColours { SheetRgb(0xFF8FB8), SheetRgb(0xE2557F) },
};

}

Engine::GameObject& SheetWidgets::Object(Engine::Scene& scene, std::string name, Engine::GameObject& parent)
{
    return Engine::RectTransform::CreateObject(scene, std::move(name), &parent);
}

Engine::RectTransform& SheetWidgets::RectOf(Engine::GameObject& object)
{
    // The cast is unchecked: the object must have a RectTransform as its transform, as those made
    // by Object do.
    return static_cast<Engine::RectTransform&>(object.transform());
}

void SheetWidgets::PlaceRow(Engine::GameObject& object, float top, float height, float left, float right)
{
    auto& rect = RectOf(object);
    rect.anchorMin = { 0, 1 };
    rect.anchorMax = { 1, 1 };
    rect.pivot = { 0.5f, 1 };
    // The pivot is the middle of the top edge, so unequal margins move it by half their
    // difference. In a parent 1000 wide, left 100 and right 40 give x 30 and a width of 860: the
    // row runs from 100 to 960.
    rect.anchoredPosition = { (left - right) / 2, -top };
    // The anchors span the parent's width but share one height, so x here is a difference from the
    // parent's width while y is the height itself.
    rect.sizeDelta = { -(left + right), height };
}

void SheetWidgets::PlaceBox(Engine::GameObject& object, float left, float top, float width, float height)
{
    auto& rect = RectOf(object);
    // With both anchors on one corner, sizeDelta is the box's own size and does not follow the
    // parent's.
    rect.anchorMin = rect.anchorMax = { 0, 1 };
    rect.pivot = { 0, 1 };
    rect.anchoredPosition = { left, -top };
    rect.sizeDelta = { width, height };
}

void SheetWidgets::PlaceBoxFromRight(Engine::GameObject& object, float right, float top, float width, float height)
{
    auto& rect = RectOf(object);
    rect.anchorMin = rect.anchorMax = { 1, 1 };
    rect.pivot = { 1, 1 };
    // The pivot is the box's own top right corner, so a positive distance from the right edge
    // becomes a negative x.
    rect.anchoredPosition = { -right, -top };
    rect.sizeDelta = { width, height };
}

void SheetWidgets::Stretch(Engine::GameObject& object)
{
    auto& rect = RectOf(object);
    rect.anchorMin = { 0, 0 };
    rect.anchorMax = { 1, 1 };
    rect.anchoredPosition = { 0, 0 };
    // With the anchors on opposite corners, a zero size difference keeps the object as large as
    // its parent, also when the parent is resized later.
    rect.sizeDelta = { 0, 0 };
}

Engine::Image& SheetWidgets::Fill(Engine::Image& image, Engine::Color color, float cornerRadius)
{
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

Engine::Text& SheetWidgets::Label(Engine::Scene& scene, Engine::GameObject& parent, std::string name, std::string text,
    float fontSize, Engine::Color color, Engine::TextAlignment alignment)
{
    auto& object = Object(scene, std::move(name), parent);
    auto* label = object.AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    // The text does not take presses itself, so it cannot get in the way of the button or field it
    // is laid over.
    label->raycastTarget = false;
    // Texts from the player (nicknames) are shown as written.
    label->richText = false;
    return *label;
}

Engine::Button& SheetWidgets::MakeButton(Engine::Scene& scene, Engine::GameObject& parent, std::string name,
    std::string caption, ButtonStyle style, float fontSize)
{
    auto& object = Object(scene, std::move(name), parent);
    auto* image = object.AddComponent<Engine::Image>();
    Engine::Color ink = SheetPalette::Ink;
    switch (style) {
    case ButtonStyle::Primary:
        Fill(*image, SheetPalette::Card, 32);
        image->gradient = true;
        image->gradientTop = SheetPalette::AccentTop;
        image->gradientBottom = SheetPalette::AccentBottom;
        ink = SheetPalette::Card;
        break;
    case ButtonStyle::Secondary:
        Fill(*image, SheetPalette::SecondaryFill, 32);
        ink = SheetPalette::SecondaryInk;
        break;
    case ButtonStyle::Plain:
        // Takes the press; only the caption shows.
        Fill(*image, SheetPalette::Clear, 0);
        ink = SheetPalette::FaintInk;
        break;
    }
    auto* button = object.AddComponent<Engine::Button>();
    auto& text = Label(scene, object, "Text", std::move(caption), fontSize, ink, Engine::TextAlignment::Center);
    text.bold = style == ButtonStyle::Primary;
    text.wrap = false;
    // The caption covers the whole button, so it stays centred in whatever size the caller gives
    // the button afterwards.
    Stretch(text.gameObject());
    return *button;
}

Engine::InputField& SheetWidgets::Field(Engine::Scene& scene, Engine::GameObject& parent, std::string name,
    std::string placeholder, int32_t characterLimit, Engine::InputContentType contentType)
{
    auto& object = Object(scene, std::move(name), parent);
    Fill(*object.AddComponent<Engine::Image>(), SheetPalette::FieldFill, 24);
    auto* field = object.AddComponent<Engine::InputField>();
    field->characterLimit = characterLimit;
    field->contentType = contentType;

    auto& hint = Label(scene, object, "Placeholder", std::move(placeholder), 40, SheetPalette::PlaceholderInk);
    hint.wrap = false;
    auto& text = Label(scene, object, "Text", "", 40, SheetPalette::Ink);
    text.wrap = false;
    for (auto* label : { &hint, &text }) {
        auto& rect = RectOf(label->gameObject());
        Stretch(label->gameObject());
        // This leaves the text 56 narrower than the field. It has to follow Stretch, which sets
        // the size difference back to zero.
        rect.sizeDelta = { -56, 0 };
    }
    // The caret and the underline are children of the text, not of the field, so their positions
    // are relative to the inset text.
    auto& caretObject = Object(scene, "Caret", text.gameObject());
    auto* caret = caretObject.AddComponent<Engine::Image>();
    Fill(*caret, SheetPalette::Accent, 2);
    caret->raycastTarget = false;

    // What an input method composes is underlined until it is typed.
    auto& underlineObject = Object(scene, "CompositionUnderline", text.gameObject());
    auto* underline = underlineObject.AddComponent<Engine::Image>();
    Fill(*underline, SheetPalette::Ink);
    underline->raycastTarget = false;
    underline->SetEnabled(false);

    // The field is told of its parts once they are made; it holds pointers to them, so they must
    // stay in the scene as long as the field uses them.
    field->textComponent = &text;
    field->placeholder = &hint;
    field->caret = caret;
    field->compositionUnderline = underline;
    return *field;
}

Engine::GameObject& SheetWidgets::Avatar(
    Engine::Scene& scene, Engine::GameObject& parent, std::string name, const std::string& nickname, float size)
{
    auto& object = Object(scene, std::move(name), parent);
    auto* circle = object.AddComponent<Engine::Image>();
    // FNV-1a: the same nickname gets the same colour on every build.
    uint32_t hash = 2166136261u;
    // The bytes are taken as unsigned: where char is signed, a byte above 0x7F would otherwise be
    // sign-extended and give another hash. The multiplication wraps at 32 bits, as FNV-1a needs.
    for (unsigned char c : nickname)
        hash = (hash ^ c) * 16777619u;
    // An empty nickname leaves the hash at its start value, and 2166136261 % 6 is 1, the second
    // pair.
    auto& colours = AvatarPalette[hash % AvatarPalette.size()];
    // Half the size as corner radius makes a circle once the caller places the object as a square
    // of `size`.
    Fill(*circle, SheetPalette::Card, size / 2);
    circle->gradient = true;
    circle->gradientTop = colours.top;
    circle->gradientBottom = colours.bottom;
    circle->raycastTarget = false;
    auto& initial = Label(
        scene, object, "Initial", Initial(nickname), size * 0.46f, SheetPalette::Card, Engine::TextAlignment::Center);
    initial.bold = true;
    initial.wrap = false;
    Stretch(initial.gameObject());
    return object;
}

// Skips leading spaces, then cuts out the bytes of one UTF-8 character. For "  bob" the offset
// goes from 2 to 3 and the result is "B".
std::string SheetWidgets::Initial(const std::string& text)
{
    size_t offset = 0;
    while (offset < text.size() && text[offset] == ' ')
        ++offset;
    // A text of nothing but spaces ends here too, not just an empty one.
    if (offset >= text.size())
        return "?";
    size_t start = offset;
    // Called for its move of `offset` past the character; the decoded value is not needed.
    Engine::DecodeUtf8(text, offset);
    std::string initial = text.substr(start, offset - start);
    // A character of more than one byte keeps its case, so "é" stays as it is. The cast is needed
    // because toupper is undefined for negative values.
    if (initial.size() == 1)
        initial[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(initial[0])));
    return initial;
}

}
