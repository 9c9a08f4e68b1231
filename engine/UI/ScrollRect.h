#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

// A vertical scroll area: the player drags `content` up and down inside
// `viewport` (this object when unset), or turns the wheel. An Elastic area
// lets the content be pulled past its ends and springs back; a Clamped one
// stops at the ends. Content shorter than the viewport stays at its top.
class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect, "Engine.ScrollRect")
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    ScrollMovementType movementType { ScrollMovementType::Elastic };
    // Seconds the spring takes to bring the content back.
    float elasticity { 0.1f };
    bool inertia { true };
    // Fraction of the speed left after one second of coasting.
    float decelerationRate { 0.135f };
    // Reference pixels per wheel notch.
    float scrollSensitivity { 60 };

    void Reflect(Fields& f)
    {
        f("content", content);
        f("viewport", viewport);
        f("movementType", movementType);
        f("elasticity", elasticity);
        f("inertia", inertia);
        f("decelerationRate", decelerationRate);
        f("scrollSensitivity", scrollSensitivity);
    }

    // 1 with the content's top shown, 0 with its bottom shown.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // Lays the content's vertical layout group out at once, then keeps it in range.
    void LayoutContentNow();
    float Velocity() const { return m_velocity; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    Rect ViewRect() const;
    // What must be added to the content's y (after moving it by `delta`) to bring it in range.
    float OffsetOutOfRange(float delta) const;
    void SetContentY(float y);

    bool m_dragging { false };
    float m_dragStartPointerY { 0 };
    float m_dragStartContentY { 0 };
    float m_previousY { 0 };
    float m_velocity { 0 };
    float m_springVelocity { 0 };
};

}
