#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"

namespace Engine {

// A drawing surface for the UI objects below it. Root canvases and canvases
// with overrideSorting draw by their sortingOrder (lower first, hierarchy
// order among equals); a nested canvas without it draws within its parent's.
class Canvas : public Behaviour {
    ENGINE_COMPONENT(Canvas, "Engine.Canvas")
public:
    bool overrideSorting { false };
    int32_t sortingOrder { 0 };

    void Reflect(Fields& f)
    {
        f("overrideSorting", overrideSorting);
        f("sortingOrder", sortingOrder);
    }
};

}
