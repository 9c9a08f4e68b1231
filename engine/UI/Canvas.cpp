/*
 * Finds the canvas above a canvas and the sorting order that applies to it.
 */
#include "engine/UI/Canvas.h"

#include "engine/Scene/GameObject.h"

namespace Engine {

Canvas* Canvas::ParentCanvas() const
{
    for (GameObject* object = gameObject().Parent(); object; object = object->Parent()) {
        if (auto* canvas = object->GetComponent<Canvas>())
            return canvas;
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const
{
    return ParentCanvas() == nullptr;
}

int32_t Canvas::SortingOrderInEffect() const
{
    const Canvas* canvas = this;
    // The walk ends only at a sorting group, so a root canvas must count as one: ParentCanvas
    // gives null there.
    while (!canvas->IsSortingGroup())
        canvas = canvas->ParentCanvas();
    return canvas->sortingOrder;
}

}
