#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"

namespace Engine {

// Clips everything below it (drawing and pointer hits) to its own rectangle.
// Nested masks clip to the overlap of their rectangles.
class RectMask : public Behaviour {
    ENGINE_COMPONENT(RectMask, "Engine.RectMask")
public:
    void Reflect(Fields&) { }
};

}
