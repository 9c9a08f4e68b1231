#pragma once

#include "engine/Scene/Math.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "platform/Screens/SheetPalette.h"

#include <cstdint>
#include <string>

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
}

namespace Platform {

// The pieces the platform's sheets are built from, in SheetPalette's look.
// Placement is measured from the parent's top edge, y downwards, as a sheet
// is laid out on paper.
class SheetWidgets {
public:
    enum class ButtonStyle { Primary, Secondary, Plain };

    static Engine::GameObject& Object(Engine::Scene& scene, std::string name, Engine::GameObject& parent);
    static Engine::RectTransform& RectOf(Engine::GameObject& object);

    // Spans the parent's width less the margins, `top` below its top edge.
    static void PlaceRow(Engine::GameObject& object, float top, float height, float left, float right);
    // A box of that size, `left` from the parent's left edge and `top` below its top edge.
    static void PlaceBox(Engine::GameObject& object, float left, float top, float width, float height);
    // A box of that size, `right` from the parent's right edge and `top` below its top edge.
    static void PlaceBoxFromRight(Engine::GameObject& object, float right, float top, float width, float height);
    static void Stretch(Engine::GameObject& object);

    static Engine::Image& Fill(Engine::Image& image, Engine::Color color, float cornerRadius = 0);
    static Engine::Text& Label(Engine::Scene& scene, Engine::GameObject& parent, std::string name, std::string text,
        float fontSize, Engine::Color color, Engine::TextAlignment alignment = Engine::TextAlignment::Left);
    // A rounded button with a centred caption (the child "Text").
    static Engine::Button& MakeButton(Engine::Scene& scene, Engine::GameObject& parent, std::string name,
        std::string caption, ButtonStyle style, float fontSize = 44);
    static Engine::InputField& Field(Engine::Scene& scene, Engine::GameObject& parent, std::string name,
        std::string placeholder, int32_t characterLimit,
        Engine::InputContentType contentType = Engine::InputContentType::Standard);
    // A round picture with the first character of `nickname`, its colour chosen by the nickname.
    static Engine::GameObject& Avatar(
        Engine::Scene& scene, Engine::GameObject& parent, std::string name, const std::string& nickname, float size);

    // The first character of `text`, Latin letters in capitals; "?" for an empty text.
    static std::string Initial(const std::string& text);
};

}
