/*
 * Turns anchors, pivot, offset and size into canvas rectangles, and back again in the two setters.
 * No rectangle is cached: WorldRect climbs the parents on each call until one has no
 * RectTransform, then RectIn lays out each level on the way back down. The setters solve against
 * the parent's rectangle at that moment, so the anchors decide what a later parent resize does.
 */
#include "engine/UI/RectTransform.h"

#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"

namespace Engine {

GameObject& RectTransform::CreateObject(Scene& scene, std::string name, GameObject* parent)
{
    return scene.Adopt(GameObject::Create(std::move(name), std::make_unique<RectTransform>()), parent);
}

Rect RectTransform::RectIn(const Rect& parent) const
{
    const RectTransform& self = *this;
    // With a 200 x 100 parent at (0, 0), anchors and pivot at 0.5, anchoredPosition (10, 0) and
    // sizeDelta (100, 100), the anchor point is (100, 50), the pivot lands on (110, 50) and the
    // rectangle starts at (60, 0).
    Vector2 anchorLow { parent.x + self.anchorMin.x * parent.width, parent.y + self.anchorMin.y * parent.height };
    Vector2 anchorHigh { parent.x + self.anchorMax.x * parent.width, parent.y + self.anchorMax.y * parent.height };
    Vector2 size = anchorHigh - anchorLow + self.sizeDelta;
    Vector2 pivotAt { anchorLow.x + (anchorHigh.x - anchorLow.x) * self.pivot.x + self.anchoredPosition.x,
        anchorLow.y + (anchorHigh.y - anchorLow.y) * self.pivot.y + self.anchoredPosition.y };
    return { pivotAt.x - size.x * self.pivot.x, pivotAt.y - size.y * self.pivot.y, size.x, size.y };
}

namespace {

// The scene's canvas; the reference one for an object outside any scene.
Rect WholeCanvas(const GameObject& object)
{
    Scene* scene = object.GetScene();
    Vector2 size = scene ? scene->CanvasSize() : CanvasScaler::DefaultReferenceResolution;
    return { 0, 0, size.x, size.y };
}

}

Rect RectTransform::ParentRect() const
{
    if (auto* parent = dynamic_cast<RectTransform*>(Parent()))
        return parent->WorldRect();
    return WholeCanvas(gameObject());
}

Rect RectTransform::WorldRect() const
{
    // A canvas nested under another RectTransform is laid out by its own anchors; only a root one
    // ignores them.
    auto* parent = dynamic_cast<RectTransform*>(Parent());
    if (!parent && GetComponent<Canvas>())
        return WholeCanvas(gameObject());
    return RectIn(ParentRect());
}

Vector2 RectTransform::WorldPivot() const
{
    Rect rect = WorldRect();
    return { rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y };
}

Vector2 RectTransform::LocalPosition() const
{
    auto* parent = dynamic_cast<RectTransform*>(Parent());
    Vector2 origin = parent ? parent->WorldPivot() : ParentRect().Center();
    return WorldPivot() - origin;
}

void RectTransform::SetLocalPosition(float x, float y)
{
    auto* parent = dynamic_cast<RectTransform*>(Parent());
    Rect parentRect = ParentRect();
    Vector2 origin = parent ? parent->WorldPivot() : parentRect.Center();
    // The point the anchors and pivot refer anchoredPosition to.
    Vector2 reference { parentRect.x + parentRect.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
        parentRect.y + parentRect.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) };
    // RectIn puts the pivot at reference + anchoredPosition, so this solves that sum for the
    // offset.
    anchoredPosition = origin + Vector2 { x, y } - reference;
}

void RectTransform::SetSize(Vector2 size)
{
    Rect parentRect = ParentRect();
    // Anchors 0 to 1 across a 200 wide parent with size 150 give -50. The pivot stays put, as
    // RectIn places it without sizeDelta.
    sizeDelta = { size.x - (anchorMax.x - anchorMin.x) * parentRect.width,
        size.y - (anchorMax.y - anchorMin.y) * parentRect.height };
}

}
