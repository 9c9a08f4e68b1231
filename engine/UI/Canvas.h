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

    // No enclosing canvas on an ancestor.
    bool IsRootCanvas() const;
    // Draws as its own group: a root canvas, or one that overrides sorting.
    bool IsSortingGroup() const { return overrideSorting || IsRootCanvas(); }
    // The order the canvas draws at: its own when it is a group, else its parent canvas's.
    int32_t SortingOrderInEffect() const;
    // The nearest enclosing canvas on an ancestor, or null.
    Canvas* ParentCanvas() const;
};

}
