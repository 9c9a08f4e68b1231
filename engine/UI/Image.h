#pragma once

#include "engine/Assets/Sprite.h"
#include "engine/UI/Graphic.h"

#include <memory>

namespace Engine {

// A picture (sprite, tinted by color) or, without one, a filled rectangle in
// color: corners rounded by cornerRadius reference pixels, and an optional
// vertical gradient from gradientTop to gradientBottom (each times color).
// With outlineWidth, a shape is only its outline, that many reference pixels wide.
class Image : public Graphic {
    ENGINE_COMPONENT(Image, "Engine.Image")
public:
    std::shared_ptr<Sprite> sprite;
    float cornerRadius { 0 };
    bool gradient { false };
    Color gradientTop;
    Color gradientBottom;
    // Keep the sprite's proportions, centred in the rectangle.
    bool preserveAspect { false };
    float outlineWidth { 0 };

    void Reflect(Fields& f)
    {
        f("sprite", sprite);
        Graphic::Reflect(f);
        f("cornerRadius", cornerRadius);
        f("gradient", gradient);
        f("gradientTop", gradientTop);
        f("gradientBottom", gradientBottom);
        f("preserveAspect", preserveAspect);
        f("outlineWidth", outlineWidth);
    }
};

}
