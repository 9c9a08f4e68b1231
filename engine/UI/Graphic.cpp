/*
 * Walks an object's subtree depth first to pair each Graphic with its current alpha, and gives a
 * graphic's transform as a RectTransform.
 */
#include "engine/UI/Graphic.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void Graphic::CollectWithAlpha(GameObject& object, std::vector<std::pair<Ref<Graphic>, float>>& out)
{
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(&object.GetComponentAt(i)))
            out.emplace_back(graphic, graphic->color.a);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectWithAlpha(object.GetChild(i), out);
}

RectTransform* Graphic::rectTransform() const
{
    // Null when the transform is of another type, so callers check the result.
    return dynamic_cast<RectTransform*>(&transform());
}

}
