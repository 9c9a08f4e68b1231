/*
 * Walks the children once, keeping in `used` the distance from the box's top to the next free
 * edge, and derives each child's anchors, size and position from it. With the bottom padding
 * added, the same sum can become the object's own height.
 */
#include "engine/UI/VerticalLayoutGroup.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <cmath>

namespace Engine {

void VerticalLayoutGroup::LayoutNow()
{
    auto* self = dynamic_cast<RectTransform*>(&transform());
    if (!self)
        return;
    GameObject& object = gameObject();
    float used = padding.top;
    bool first = true;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.GetChild(i);
        auto* rect = dynamic_cast<RectTransform*>(&child.transform());
        if (!rect || !child.ActiveSelf() || child.IsDestroyed())
            continue;
        if (!first)
            used += spacing;
        first = false;
        if (childControlWidth) {
            rect->anchorMin.x = 0;
            rect->anchorMax.x = 1;
            rect->sizeDelta.x = -(padding.left + padding.right);
            // Keeps the left edge at padding.left for any pivot: left 10, right 30 and pivot 0.5
            // give -10 from the centre.
            rect->anchoredPosition.x = padding.left - (padding.left + padding.right) * rect->pivot.x;
        }
        rect->anchorMin.y = rect->anchorMax.y = 1;
        // The lines depend on the width, set above.
        if (auto* text = child.GetComponent<Text>(); childHeightFromText && text && text->IsEnabled())
            rect->sizeDelta.y = std::ceil(text->Layout().Height());
        float height = rect->sizeDelta.y;
        // Y grows upwards here: used 10, height 40 and pivot 0.5 give -30, so the top edge is at
        // -10.
        rect->anchoredPosition.y = -used - height * (1 - rect->pivot.y);
        used += height;
    }
    used += padding.bottom;
    if (fitContentHeight)
        self->SetSize({ self->Size().x, used });
}

}
