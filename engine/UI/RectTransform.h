#pragma once

#include "engine/Scene/Math.h"
#include "engine/Scene/Transform.h"
#include "engine/Serialization/Fields.h"

namespace Engine {

// The rectangle of a UI object, in reference pixels of the canvas, relative to
// its parent's rectangle: anchors (fractions of the parent), a pivot (fraction
// of its own size), the pivot's offset from the anchor point, and its size
// beyond the anchors' span.
class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform, "Engine.RectTransform")
public:
    Vector2 anchorMin { 0.5f, 0.5f };
    Vector2 anchorMax { 0.5f, 0.5f };
    Vector2 pivot { 0.5f, 0.5f };
    Vector2 anchoredPosition;
    Vector2 sizeDelta { 100, 100 };

    void Reflect(Fields& f)
    {
        f("anchorMin", anchorMin);
        f("anchorMax", anchorMax);
        f("pivot", pivot);
        f("anchoredPosition", anchoredPosition);
        f("sizeDelta", sizeDelta);
    }
};

}
