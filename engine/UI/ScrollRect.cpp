/*
 * Scrolls a content rectangle vertically inside a view by changing its anchoredPosition.y.
 * Dragging places the content from where the press began, while Update measures its speed; after
 * release Update coasts, springs back or clamps. OffsetOutOfRange is the shared rule for the
 * edges: it gives the correction that would bring the content back into range. Code that places
 * the content outright clears the velocity, or Update would carry it away again.
 */
#include "engine/UI/ScrollRect.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/VerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// How far an elastic pull of `overStretch` shows: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize)
{
    // In a view of 1000, a pull of 1000 shows as about 355. The result nears the view's size but
    // does not reach it, and keeps the pull's sign.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}

Rect ScrollRect::ViewRect() const
{
    if (auto* view = viewport.Get())
        return view->WorldRect();
    auto* own = dynamic_cast<RectTransform*>(&transform());
    return own ? own->WorldRect() : Rect {};
}

float ScrollRect::OffsetOutOfRange(float delta) const
{
    auto* rect = content.Get();
    if (!rect || movementType == ScrollMovementType::Unrestricted)
        return 0;
    Rect view = ViewRect();
    Rect area = rect->WorldRect();
    // Checks the content as if already moved by delta. With a view from 0 to 100 and content from
    // -120 to 80, the top falls 20 short and the result is 20.
    float top = area.Top() + delta;
    float bottom = area.Bottom() + delta;
    // Content that fits in the view has no range to scroll, so it is held to the view's top from
    // either side.
    if (area.height <= view.height)
        return view.Top() - top;
    if (top < view.Top())
        return view.Top() - top;
    if (bottom > view.Bottom())
        return view.Bottom() - bottom;
    return 0;
}

void ScrollRect::SetContentY(float y)
{
    if (auto* rect = content.Get())
        rect->anchoredPosition.y = y;
}

float ScrollRect::VerticalNormalizedPosition() const
{
    auto* rect = content.Get();
    if (!rect)
        return 1;
    Rect view = ViewRect();
    Rect area = rect->WorldRect();
    float scrollable = area.height - view.height;
    if (scrollable <= 0)
        return 1;
    // 1 is the top and 0 the bottom. Content 300 tall in a view from 0 to 100 has its bottom at
    // -200 when at the top: 200 / 200 = 1. An elastic pull can take the value outside 0 to 1.
    return (view.Bottom() - area.Bottom()) / scrollable;
}

void ScrollRect::SetVerticalNormalizedPosition(float position)
{
    auto* rect = content.Get();
    if (!rect)
        return;
    Rect view = ViewRect();
    Rect area = rect->WorldRect();
    float scrollable = std::max(0.0f, area.height - view.height);
    float wantedBottom = view.Bottom() - std::clamp(position, 0.0f, 1.0f) * scrollable;
    if (area.height <= view.height)
        wantedBottom = view.Top() - area.height;
    // Position and rectangle move one for one, so adding the difference works for any anchors and
    // pivot.
    rect->anchoredPosition.y += wantedBottom - area.Bottom();
    m_velocity = 0;
}

void ScrollRect::LayoutContentNow()
{
    auto* rect = content.Get();
    if (!rect)
        return;
    if (auto* layout = rect->GetComponent<VerticalLayoutGroup>())
        layout->LayoutNow();
    // Comes after the layout so that the range is checked against the new rectangle. A drag is
    // left alone, as it may hold the content past the edge.
    if (movementType != ScrollMovementType::Unrestricted && !m_dragging)
        rect->anchoredPosition.y += OffsetOutOfRange(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !content)
        return;
    m_dragging = true;
    m_velocity = 0;
    // From the press, so the content stays under the finger over the drag threshold too.
    m_dragStartPointerY = eventData.pressPosition.y;
    m_dragStartContentY = content->anchoredPosition.y;
    m_previousY = m_dragStartContentY;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!m_dragging || !content)
        return;
    // Worked out from the start of the drag, not added up per event, so corrections at an edge do
    // not pile up.
    float wanted = m_dragStartContentY + (eventData.position.y - m_dragStartPointerY);
    float offset = OffsetOutOfRange(wanted - content->anchoredPosition.y);
    if (movementType == ScrollMovementType::Clamped)
        wanted += offset;
    else if (movementType == ScrollMovementType::Elastic && offset != 0)
        wanted += offset - RubberDelta(offset, ViewRect().height);
    SetContentY(wanted);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    // The velocity is kept, and Update coasts on with it.
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!content)
        return;
    // Wheel up shows what lies above: the content moves down.
    float wanted = content->anchoredPosition.y - eventData.scrollDelta.y * scrollSensitivity;
    // The wheel stops at the edge even when elastic; the stretch is for drags.
    if (movementType == ScrollMovementType::Clamped || movementType == ScrollMovementType::Elastic)
        wanted += OffsetOutOfRange(wanted - content->anchoredPosition.y);
    m_velocity = 0;
    SetContentY(wanted);
}

void ScrollRect::Update()
{
    auto* rect = content.Get();
    float deltaTime = Time::UnscaledDeltaTime();
    // The drag branch divides by the frame time, so a paused frame must stop here.
    if (!rect || deltaTime <= 0)
        return;
    float y = rect->anchoredPosition.y;
    if (m_dragging) {
        if (inertia) {
            float observed = (y - m_previousY) / deltaTime;
            // Blends the speed in over several frames: at 0.02 s it moves a fifth of the way. The
            // cap at 1 keeps long frames from overshooting.
            m_velocity += (observed - m_velocity) * std::min(deltaTime * 10, 1.0f);
        }
        m_previousY = y;
        return;
    }
    float offset = OffsetOutOfRange(0);
    if (offset != 0 && movementType == ScrollMovementType::Elastic) {
        // The spring's own velocity carries over between frames, and coasting stops so the two do
        // not add up.
        y = Engine::SmoothDamp(y, y + offset, m_springVelocity, elasticity, deltaTime);
        m_velocity = 0;
    } else if (offset != 0 && movementType == ScrollMovementType::Clamped) {
        y += offset;
        m_velocity = 0;
    } else if (inertia && m_velocity != 0) {
        // The rate is the share of speed left after one second, so slowing down does not depend on
        // the frame rate.
        m_velocity *= std::pow(decelerationRate, deltaTime);
        if (std::abs(m_velocity) < 1)
            m_velocity = 0;
        y += m_velocity * deltaTime;
    } else {
        m_springVelocity = 0;
    }
    // A coasting step can cross the edge within this frame, so the new position is checked before
    // it is stored.
    if (movementType == ScrollMovementType::Clamped)
        y += OffsetOutOfRange(y - rect->anchoredPosition.y);
    rect->anchoredPosition.y = y;
    m_previousY = y;
}

}
