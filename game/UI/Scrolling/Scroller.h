#pragma once

#include "UI/Scrolling/AutoScrollState.h"
#include "UI/Scrolling/Ease.h"
#include "UI/Scrolling/MovementDirection.h"
#include "UI/Scrolling/MovementType.h"
#include "UI/Scrolling/ScrollDirection.h"
#include "UI/Scrolling/Snap.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"

#include <cstdint>
#include <functional>

namespace UI::Scrolling {

// Owns the scroll position of a strip, measured in items (at position k item k
// stands at the view's selection point). It animates the position towards a
// target with an easing curve on the real clock, follows drags and the wheel,
// keeps moving with inertia, snaps to items and springs back into range, and
// reports position and selection changes to its two listeners.
class Scroller : public Engine::Behaviour,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler,
                 public Engine::IScrollHandler {
    ENGINE_COMPONENT(Scroller, "UI.Scrolling.Scroller")
public:
    // The area that drags and the wheel measure against.
    Engine::Ref<Engine::RectTransform> viewport;
    ScrollDirection scrollDirection { ScrollDirection::Vertical };
    MovementType movementType { MovementType::Elastic };
    // Smoothing time, in seconds, of the spring back into range.
    float elasticity { 0.1f };
    float scrollSensitivity { 1 };
    bool inertia { true };
    // Fraction of the velocity left after one second of inertia.
    float decelerationRate { 0.03f };
    Snap snap;
    bool draggable { true };
    // Optional; kept at the position as a fraction of the strip.
    Engine::Ref<Engine::Slider> scrollbar;
    // A strip of pages: a released drag eases straight onto the page it heads
    // for (where inertia would have snapped it), over snap.Duration.
    bool paged { false };
    int32_t totalCount { 0 };

    void Reflect(Engine::Fields& f)
    {
        f("viewport", viewport);
        f("scrollDirection", scrollDirection);
        f("movementType", movementType);
        f("elasticity", elasticity);
        f("scrollSensitivity", scrollSensitivity);
        f("inertia", inertia);
        f("decelerationRate", decelerationRate);
        f("snap", snap);
        f("draggable", draggable);
        f("scrollbar", scrollbar);
        f("paged", paged);
    }

    float Position() const { return currentPosition; }
    // Stops any animated scroll and places the strip.
    void SetPosition(float position);
    // Items per second.
    float Velocity() const { return velocity; }
    bool IsAutoScrolling() const { return autoScrollState.Enable; }

    void OnValueChanged(std::function<void(float)> callback) { onValueChanged = std::move(callback); }
    void OnSelectionChanged(std::function<void(int)> callback) { onSelectionChanged = std::move(callback); }
    void SetTotalCount(int32_t count) { totalCount = count; }

    // Eases to `position` on the out-cubic curve, the nearest way.
    void ScrollTo(float position, float duration, std::function<void()> onComplete = {});
    void ScrollTo(float position, float duration, Ease ease, std::function<void()> onComplete = {}, bool isNear = true,
        bool isDownOrRight = false);
    // isNear takes the shortest way round an endless strip; otherwise
    // isDownOrRight makes the scroll go forward through the wrap. A null
    // easing function means out-cubic. Duration 0 or less places the strip at once.
    void ScrollTo(float position, float duration, EasingCurve easingFunction, std::function<void()> onComplete,
        bool isNear, bool isDownOrRight);
    // Reports `index` as the selection and places the strip on it; throws
    // std::out_of_range outside [0, totalCount - 1].
    void JumpTo(int index);
    MovementDirection GetMovementDirection(int sourceIndex, int destIndex) const;

    // x wrapped into [0, count); 0 when count < 1.
    static float CircularPosition(float position, int32_t count);

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnScroll(Engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    enum class Scrollbar { Keep, Update };

    void UpdatePosition(float position, Scrollbar scrollbarUpdate = Scrollbar::Update);
    void UpdateSelection(int index);
    // The item a position shows: wrapped round an endless strip, else clamped to the items.
    int SelectionAt(float position) const;
    float MovementAmount(float source, float destination, bool isNear, bool isDownOrRight) const;
    float CalculateOffset(float position) const;
    float ViewportLength() const;
    Engine::Vector2 LocalToViewport(Engine::Vector2 canvasPoint) const;
    void BeginAutoScroll(
        float endPosition, float duration, EasingCurve easingFunction, std::function<void()> onComplete);
    void SettleOnPage();
    void StepAutoScroll(float deltaTime);
    void StepFreeMovement(float offset, float deltaTime);

    AutoScrollState autoScrollState;
    std::function<void(float)> onValueChanged;
    std::function<void(int)> onSelectionChanged;
    Engine::Vector2 beginDragPointerPosition;
    float scrollStartPosition { 0 };
    float prevPosition { 0 };
    float currentPosition { 0 };
    bool hold { false };
    bool scrolling { false };
    bool dragging { false };
    float velocity { 0 };
};

}
