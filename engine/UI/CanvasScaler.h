#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Math.h"
#include "engine/Serialization/Fields.h"

namespace Engine {

// Sits on the UI root's canvas: the canvas is `referenceResolution` reference
// pixels, letterboxed into whatever window shows it.
class CanvasScaler : public Behaviour {
    ENGINE_COMPONENT(CanvasScaler, "Engine.CanvasScaler")
public:
    static constexpr Vector2 DefaultReferenceResolution { 1080, 1920 };

    Vector2 referenceResolution = DefaultReferenceResolution;

    void Reflect(Fields& f) { f("referenceResolution", referenceResolution); }
};

}
