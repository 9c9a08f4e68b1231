/*
 * Moves a strip of items by a position counted in items, from pointer drags, the wheel, inertia,
 * springs and eased scrolls. Input handlers and ScrollTo set up state, and Update advances it once
 * per frame: a running auto scroll goes first, and free movement gets its turn only without a drag
 * or wheel step. Positions reach the listener and scrollbar through UpdatePosition, selections
 * through UpdateSelection. These paths share currentPosition, velocity and autoScrollState, so a
 * new jump, press or eased scroll first clears the velocity and the scroll left by the last.
 */
#include "UI/Scrolling/Scroller.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/Math.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace UI::Scrolling {

namespace {

constexpr float SmallestFloat = std::numeric_limits<float>::denorm_min();

// The tolerance is relative, so against 0 only a value that is practically 0 passes; movement code
// therefore cuts small velocities to exactly 0.
bool Approximately(float a, float b)
{
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), SmallestFloat * 8);
}

// Nearest integer, halves to even.
int RoundToInt(float value)
{
    return static_cast<int>(std::nearbyint(value));
}

int ClampIndex(int index, int32_t count)
{
    return std::max(0, std::min(index, count - 1));
}

float RubberDelta(float over, float size)
{
    // Flattens out towards size however far the pull: with size 1, a pull of 1 gives 1 - 1 / 1.55,
    // about 0.35.
    return (1 - 1 / (std::fabs(over) * 0.55f / size + 1)) * size * (over < 0 ? -1.0f : 1.0f);
}

bool IsPrimary(const Engine::PointerEventData& eventData)
{
    return eventData.button == Engine::PointerButton::Left;
}

}

float Scroller::CircularPosition(float position, int32_t count)
{
    if (count < 1)
        return 0;
    auto n = static_cast<float>(count);
    // fmod keeps the sign of position: with 5 items, -1 stays -1 and becomes 4 below, while 7
    // gives 2.
    float wrapped = std::fmod(position, n);
    if (wrapped < 0)
        wrapped += n;
    // A tiny negative remainder plus n may round up to n itself.
    return wrapped >= n ? 0 : wrapped;
}

void Scroller::SetPosition(float position)
{
    // A pending completion is dropped without being run, and an ongoing drag ends: OnDrag ignores
    // further events until the next OnBeginDrag.
    autoScrollState.Reset();
    velocity = 0;
    dragging = false;
    UpdatePosition(position);
}

void Scroller::ScrollTo(float position, float duration, std::function<void()> onComplete)
{
    ScrollTo(position, duration, Ease::OutCubic, std::move(onComplete));
}

void Scroller::ScrollTo(
    float position, float duration, Ease ease, std::function<void()> onComplete, bool isNear, bool isDownOrRight)
{
    ScrollTo(position, duration, GetEasingFunction(ease), std::move(onComplete), isNear, isDownOrRight);
}

void Scroller::ScrollTo(float position, float duration, EasingCurve easingFunction, std::function<void()> onComplete,
    bool isNear, bool isDownOrRight)
{
    if (duration <= 0) {
        SetPosition(CircularPosition(position, totalCount));
        if (onComplete)
            onComplete();
        return;
    }
    // The end is relative to the current position and may lie outside the item range on an endless
    // strip: from 9 to item 1 of 10 the short way is +2, so the scroll ends at 11. SelectionAt
    // wraps it when the item is looked up.
    BeginAutoScroll(currentPosition + MovementAmount(currentPosition, position, isNear, isDownOrRight), duration,
        std::move(easingFunction), std::move(onComplete));
}

void Scroller::BeginAutoScroll(
    float endPosition, float duration, EasingCurve easingFunction, std::function<void()> onComplete)
{
    autoScrollState.Reset();
    autoScrollState.Enable = true;
    autoScrollState.Duration = duration;
    autoScrollState.Easing = easingFunction ? std::move(easingFunction) : GetEasingFunction(Ease::OutCubic);
    autoScrollState.StartTime = Engine::Time::RealtimeSinceStartupAsDouble();
    autoScrollState.EndPosition = endPosition;
    autoScrollState.OnComplete = std::move(onComplete);

    velocity = 0;
    scrollStartPosition = currentPosition;
    // The selection is announced when the scroll starts, not when it arrives.
    UpdateSelection(SelectionAt(autoScrollState.EndPosition));
}

void Scroller::JumpTo(int index)
{
    if (index < 0 || index > totalCount - 1)
        throw std::out_of_range(fmt::format("index {} is outside [0, {}]", index, totalCount - 1));
    UpdateSelection(index);
    SetPosition(static_cast<float>(index));
}

MovementDirection Scroller::GetMovementDirection(int sourceIndex, int destIndex) const
{
    float amount = MovementAmount(static_cast<float>(sourceIndex), static_cast<float>(destIndex), true, false);
    // The answer is the way the content moves: from item 9 to 0 of 10 on an endless strip the
    // amount is +1, which is Left or Up. No movement counts as Right or Down.
    if (scrollDirection == ScrollDirection::Horizontal)
        return amount <= 0 ? MovementDirection::Right : MovementDirection::Left;
    return amount > 0 ? MovementDirection::Up : MovementDirection::Down;
}

float Scroller::MovementAmount(float source, float destination, bool isNear, bool isDownOrRight) const
{
    if (movementType != MovementType::Unrestricted)
        return std::max(0.0f, std::min(destination, static_cast<float>(totalCount - 1))) - source;

    auto n = static_cast<float>(totalCount);
    float amount = CircularPosition(destination, totalCount) - CircularPosition(source, totalCount);
    if (isNear) {
        if (std::fabs(amount) > n / 2)
            amount = (amount > 0 ? -1.0f : 1.0f) * (n - std::fabs(amount));
        return amount;
    }
    // Forward through the wrap: the end lies ahead by less than one turn.
    if (amount < 0 && isDownOrRight)
        return n + amount;
    return amount;
}

float Scroller::CalculateOffset(float position) const
{
    // An empty strip has no range to be out of.
    if (movementType == MovementType::Unrestricted || totalCount < 1)
        return 0;
    if (position < 0)
        return -position;
    if (position > static_cast<float>(totalCount - 1))
        return static_cast<float>(totalCount - 1) - position;
    return 0;
}

int Scroller::SelectionAt(float position) const
{
    if (movementType == MovementType::Unrestricted) {
        int index = RoundToInt(CircularPosition(position, totalCount));
        // A position of 4.6 among 5 items rounds to 5, which is item 0 again.
        return index >= totalCount ? 0 : index;
    }
    return ClampIndex(RoundToInt(position), totalCount);
}

void Scroller::UpdatePosition(float position, Scrollbar scrollbarUpdate)
{
    currentPosition = position;
    if (onValueChanged)
        onValueChanged(position);
    if (scrollbarUpdate == Scrollbar::Update && scrollbar) {
        float last = std::max(static_cast<float>(totalCount - 1), 0.0001f);
        scrollbar->SetNormalizedValue(std::clamp(position / last, 0.0f, 1.0f));
    }
}

void Scroller::UpdateSelection(int index)
{
    if (onSelectionChanged)
        onSelectionChanged(index);
}

Engine::Vector2 Scroller::LocalToViewport(Engine::Vector2 canvasPoint) const
{
    if (viewport)
        return viewport->CanvasToLocal(canvasPoint);
    if (auto* own = dynamic_cast<Engine::RectTransform*>(&transform()))
        return own->CanvasToLocal(canvasPoint);
    return canvasPoint;
}

float Scroller::ViewportLength() const
{
    Engine::Rect rect;
    if (viewport)
        rect = viewport->WorldRect();
    else if (auto* own = dynamic_cast<Engine::RectTransform*>(&transform()))
        rect = own->WorldRect();
    return scrollDirection == ScrollDirection::Horizontal ? rect.width : rect.height;
}

void Scroller::OnPointerDown(Engine::PointerEventData& eventData)
{
    if (!draggable || !IsPrimary(eventData))
        return;
    hold = true;
    velocity = 0;
    autoScrollState.Reset();
}

void Scroller::OnPointerUp(Engine::PointerEventData& eventData)
{
    if (!draggable || !IsPrimary(eventData))
        return;
    // hold survives only a press without a drag, since OnBeginDrag clears it. The press may have
    // stopped the strip between two items, and this brings it to the nearest.
    if (hold && snap.Enable) {
        UpdateSelection(SelectionAt(currentPosition));
        ScrollTo(static_cast<float>(RoundToInt(currentPosition)), snap.Duration, snap.Easing);
    }
    hold = false;
}

void Scroller::OnBeginDrag(Engine::PointerEventData& eventData)
{
    if (!draggable || !IsPrimary(eventData))
        return;
    hold = false;
    beginDragPointerPosition = LocalToViewport(eventData.position);
    scrollStartPosition = currentPosition;
    dragging = true;
    autoScrollState.Reset();
}

void Scroller::OnDrag(Engine::PointerEventData& eventData)
{
    if (!draggable || !IsPrimary(eventData) || !dragging)
        return;
    float length = ViewportLength();
    if (length <= 0)
        return;
    Engine::Vector2 pointer = LocalToViewport(eventData.position);
    float travel = scrollDirection == ScrollDirection::Horizontal ? beginDragPointerPosition.x - pointer.x
                                                                  : pointer.y - beginDragPointerPosition.y;
    // A drag across the whole viewport moves the strip by scrollSensitivity items, counted from
    // where the drag began and not from the last event, so errors do not add up.
    float position = scrollStartPosition + travel / length * scrollSensitivity;
    float offset = CalculateOffset(position);
    position += offset;
    // position is at the edge now; the strip is let past it by a damped share of the pull. With a
    // sensitivity of 1, a pull to -1 ends at about -0.35.
    if (movementType == MovementType::Elastic && offset != 0)
        position -= RubberDelta(offset, scrollSensitivity);
    UpdatePosition(position);
}

void Scroller::OnEndDrag(Engine::PointerEventData& eventData)
{
    if (!draggable || !IsPrimary(eventData))
        return;
    dragging = false;
    if (paged && snap.Enable)
        SettleOnPage();
}

void Scroller::SettleOnPage()
{
    // How far inertia would carry the strip before it slowed below the snap
    // threshold: with v(t) = v0 * rate^t, (|v0| - threshold) / -ln(rate).
    float coast = 0;
    float speed = std::fabs(velocity);
    // Outside (0, 1) the logarithm gives no usable coasting distance. At speed 3, a threshold of
    // 0.5 and a rate of 0.1, the strip coasts 2.5 / 2.303, about 1.09 items.
    if (inertia && decelerationRate > 0 && decelerationRate < 1 && speed > snap.VelocityThreshold)
        coast = std::copysign((speed - snap.VelocityThreshold) / -std::log(decelerationRate), velocity);
    auto page = static_cast<float>(RoundToInt(currentPosition + coast));
    if (movementType != MovementType::Unrestricted)
        page = static_cast<float>(ClampIndex(static_cast<int>(page), totalCount));
    // page is not wrapped on an endless strip, so a long fling keeps its direction; SelectionAt
    // does the wrapping for the listener.
    if (snap.Duration <= 0) {
        UpdateSelection(SelectionAt(page));
        SetPosition(page);
        return;
    }
    // Out-cubic rather than the snap's curve: the strip is moving when it is
    // let go, and a curve that starts at rest would halt it first.
    BeginAutoScroll(page, snap.Duration, GetEasingFunction(Ease::OutCubic), {});
}

void Scroller::OnScroll(Engine::PointerEventData& eventData)
{
    if (!draggable)
        return;
    Engine::Vector2 delta { eventData.scrollDelta.x, -eventData.scrollDelta.y };
    // The stronger axis wins, so a vertical wheel also moves a horizontal strip; on a tie the
    // strip's own axis is used.
    float amount = scrollDirection == ScrollDirection::Horizontal
        ? (std::fabs(delta.y) > std::fabs(delta.x) ? delta.y : delta.x)
        : (std::fabs(delta.x) > std::fabs(delta.y) ? delta.x : delta.y);
    if (eventData.IsScrolling())
        scrolling = true;
    float length = ViewportLength();
    if (length <= 0)
        return;
    float position = currentPosition + amount / length * scrollSensitivity;
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position);
    if (autoScrollState.Enable)
        autoScrollState.Reset();
    UpdatePosition(position);
}

void Scroller::Update()
{
    float deltaTime = Engine::Time::UnscaledDeltaTime();
    float offset = CalculateOffset(currentPosition);

    if (autoScrollState.Enable)
        StepAutoScroll(deltaTime);
    else if (!(dragging || scrolling) && (!Approximately(offset, 0) || !Approximately(velocity, 0)))
        StepFreeMovement(offset, deltaTime);

    // The velocity follows the observed speed with smoothing, closing 20% of the gap in a 0.02 s
    // frame and all of it from 0.1 s up. This is what inertia starts from after the release.
    if (!autoScrollState.Enable && (dragging || scrolling) && inertia && deltaTime > 0) {
        float observed = (currentPosition - prevPosition) / deltaTime;
        velocity += (observed - velocity) * std::min(deltaTime * 10, 1.0f);
    }

    // Has to follow the velocity step, which measures the distance from the previous frame's
    // position.
    prevPosition = currentPosition;
    scrolling = false;
}

void Scroller::StepAutoScroll(float deltaTime)
{
    float position = 0;
    bool completed = false;
    if (autoScrollState.Elastic) {
        float offset = CalculateOffset(currentPosition);
        // The target is the nearest edge, and velocity is carried from frame to frame, so a fling
        // runs on into the spring.
        position = Engine::SmoothDamp(currentPosition, currentPosition + offset, velocity, elasticity, deltaTime);
        if (std::fabs(velocity) < 0.01f) {
            position = static_cast<float>(ClampIndex(RoundToInt(position), totalCount));
            velocity = 0;
            completed = true;
        }
    } else {
        double elapsed = Engine::Time::RealtimeSinceStartupAsDouble() - autoScrollState.StartTime;
        double duration = std::max(autoScrollState.Duration, SmallestFloat);
        auto alpha = static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
        completed = Approximately(alpha, 1);
        // The end itself rather than start + (end - start), which may miss it by a rounding step.
        position = completed
            ? autoScrollState.EndPosition
            : scrollStartPosition + (autoScrollState.EndPosition - scrollStartPosition) * autoScrollState.Easing(alpha);
    }
    // The final position is in place before the completion runs, so that a
    // completion which starts another scroll starts from there.
    UpdatePosition(position);
    if (completed)
        autoScrollState.Complete();
}

void Scroller::StepFreeMovement(float offset, float deltaTime)
{
    float position = currentPosition;
    // Only arms the spring; StepAutoScroll moves it from the next Update on. The velocity is left
    // in place for it to use.
    if (movementType == MovementType::Elastic && !Approximately(offset, 0)) {
        autoScrollState.Reset();
        autoScrollState.Enable = true;
        autoScrollState.Elastic = true;
        UpdateSelection(ClampIndex(RoundToInt(position), totalCount));
    } else if (inertia) {
        // decelerationRate is the share of velocity left after one second, whatever the frame
        // rate: 2 at a rate of 0.25 becomes 1 after 0.5 s.
        velocity *= std::pow(decelerationRate, deltaTime);
        if (std::fabs(velocity) < 0.001f)
            velocity = 0;
        position += velocity * deltaTime;
        // ScrollTo sets velocity to 0, so the return below drops this frame's step and the snap
        // alone decides the position.
        if (snap.Enable && std::fabs(velocity) < snap.VelocityThreshold)
            ScrollTo(static_cast<float>(RoundToInt(currentPosition)), snap.Duration, snap.Easing);
    } else {
        velocity = 0;
    }

    if (Approximately(velocity, 0))
        return;
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position);
        // Reaching an end stops the strip and announces the item there, so inertia does not push
        // against the edge.
        if (Approximately(position, 0) || Approximately(position, static_cast<float>(totalCount - 1))) {
            velocity = 0;
            UpdateSelection(RoundToInt(position));
        }
    }
    UpdatePosition(position);
}

}
