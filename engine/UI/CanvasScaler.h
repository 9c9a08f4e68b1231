#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Math.h"
#include "engine/Serialization/Fields.h"

namespace Engine {

// How the reference canvas fits a window: scaled uniformly to fit, centred,
// with bars on the two sides that are left over.
struct Letterbox {
    float scale { 1 };
    float offsetX { 0 };
    float offsetY { 0 };

    // A window pixel (y down) to a canvas reference pixel (y up).
    Vector2 WindowToCanvas(float windowX, float windowY, Vector2 reference) const
    {
        return { (windowX - offsetX) / scale, reference.y - (windowY - offsetY) / scale };
    }
};

// Sits on the UI root's canvas: the canvas is `referenceResolution` reference
// pixels, letterboxed into whatever window shows it.
class CanvasScaler : public Behaviour {
    ENGINE_COMPONENT(CanvasScaler, "Engine.CanvasScaler")
public:
    static constexpr Vector2 DefaultReferenceResolution { 1080, 1920 };

    Vector2 referenceResolution = DefaultReferenceResolution;

    void Reflect(Fields& f) { f("referenceResolution", referenceResolution); }

    static Letterbox Fit(Vector2 reference, float windowWidth, float windowHeight);
};

}
