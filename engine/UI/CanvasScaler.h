#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Math.h"
#include "engine/Serialization/Fields.h"

namespace Engine {

// Sits on the UI root's canvas. The canvas always holds the 1080 x 1920
// reference and grows in one direction to take the screen's shape: taller
// (up to 9:21) on a tall phone, wider on anything wider than 9:16.
class CanvasScaler : public Behaviour {
    ENGINE_COMPONENT(CanvasScaler, "Engine.CanvasScaler")
public:
    static constexpr Vector2 DefaultReferenceResolution { 1080, 1920 };
    // Taller screens (past 9:21) and wider ones (past 21:9) show a canvas of this size centred,
    // the rest in the background colour.
    static constexpr float MaximumCanvasHeight = 2520;
    static constexpr float MaximumCanvasWidth = 4480;

    Vector2 referenceResolution = DefaultReferenceResolution;

    void Reflect(Fields& f) { f("referenceResolution", referenceResolution); }

    // The canvas, in whole reference pixels, for a screen of that many pixels; the reference
    // size for an empty screen.
    static Vector2 CanvasSizeFor(Vector2 screenPixels);
};

}
