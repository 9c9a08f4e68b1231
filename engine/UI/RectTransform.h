#pragma once

#include "engine/Scene/Math.h"
#include "engine/Scene/Transform.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Rect.h"

#include <string>

namespace Engine {

class GameObject;
class Scene;

// The rectangle of a UI object, in reference pixels of the canvas, relative to
// its parent's rectangle: anchors (fractions of the parent), a pivot (fraction
// of its own size), the pivot's offset from the anchor point, and its size
// beyond the anchors' span. y grows upwards.
//
// An object whose parent has no RectTransform is laid out in the scene's whole
// canvas (0, 0, Scene::CanvasSize()); a root canvas always covers it.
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

    // A new active UI object (with a RectTransform) under `parent`, a root when null.
    static GameObject& CreateObject(Scene& scene, std::string name, GameObject* parent = nullptr);

    // This object's rectangle in canvas reference pixels.
    Rect WorldRect() const;
    // The rectangle this one is laid out in: the parent's, or the scene's canvas.
    Rect ParentRect() const;
    // Where the pivot lies, in canvas reference pixels.
    Vector2 WorldPivot() const;
    // The size the anchors and sizeDelta give.
    Vector2 Size() const { return WorldRect().Size(); }

    // Places the pivot at (x, y) from the parent's pivot, keeping anchors and size.
    void SetLocalPosition(float x, float y);
    Vector2 LocalPosition() const;
    // Sets sizeDelta so that the rectangle has this size along each axis.
    void SetSize(Vector2 size);
    // Converts a canvas point to coordinates relative to this rectangle's pivot.
    Vector2 CanvasToLocal(Vector2 canvasPoint) const { return canvasPoint - WorldPivot(); }

    // The rectangle this one has inside a parent rectangle (both in canvas pixels).
    Rect RectIn(const Rect& parentRect) const;
};

}
