/*
 * Turns raw pointer calls into handler calls on UI objects. PointerDown raycasts, fixes the
 * targets for press, click and drag, and keeps them in m_data and m_clickTarget; PointerMove may
 * turn the press into a drag, and PointerUp or CancelPress ends it. FindHandler picks the object
 * that gets an event, and Execute runs its handlers. Targets are kept as Refs between calls
 * because handlers may destroy objects. Update passes control to the focus navigator.
 */
#include "engine/UI/EventSystem.h"

#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/PointerHandlers.h"

#include <cmath>
#include <exception>

namespace Engine {

namespace {

// A component that takes events: alive, and enabled on an active object when it is a Behaviour.
bool TakesEvents(Component& component)
{
    if (!component.IsAlive())
        return false;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    return !behaviour || behaviour->IsActiveAndEnabled();
}

template<typename Handler> bool HasHandler(GameObject& object)
{
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto& component = object.GetComponentAt(i);
        if (dynamic_cast<Handler*>(&component) && TakesEvents(component))
            return true;
    }
    return false;
}

// The object or its nearest ancestor with a handler of that kind.
template<typename Handler> GameObject* FindHandler(GameObject* object)
{
    // An ancestor whose handlers are all disabled is passed over, so the event climbs on to the
    // next one that can take it.
    for (; object; object = object->Parent()) {
        if (!object->IsDestroyed() && HasHandler<Handler>(*object))
            return object;
    }
    return nullptr;
}

// Runs the handlers of that kind on one object. A handler that throws is
// reported like a failing hook; the pointer state stays consistent.
template<typename Handler, typename Call> void Execute(GameObject* object, Call call)
{
    if (!object || object->IsDestroyed())
        return;
    // The targets are collected before any handler runs, because a handler may add or remove
    // components and upset a walk by index.
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        auto& component = object->GetComponentAt(i);
        if (dynamic_cast<Handler*>(&component) && TakesEvents(component))
            targets.emplace_back(&component);
    }
    for (auto& target : targets) {
        Component* component = target.Get();
        // Checked again since an earlier handler in this loop may have destroyed or disabled this
        // one.
        if (!component || !TakesEvents(*component))
            continue;
        try {
            call(*dynamic_cast<Handler*>(component));
        } catch (...) {
            ReportHookException(std::current_exception(), component);
        }
    }
}

float Distance(Vector2 a, Vector2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

}

EventSystem* EventSystem::Current()
{
    Scene* scene = Scene::Current();
    return scene ? scene->FindObjectOfType<EventSystem>() : nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 point) const
{
    std::vector<GameObject*> hits;
    GameObject& self = gameObject();
    if (!self.GetScene())
        return hits;
    // Collected afresh for each raycast, so the answer follows the present layout; the member only
    // keeps the list's storage.
    CanvasOrder::Collect(*self.GetScene(), m_graphics);
    for (auto it = m_graphics.rbegin(); it != m_graphics.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->rect.Contains(point))
            continue;
        if (it->clip && !it->clip->Contains(point))
            continue;
        GameObject* object = &it->graphic->gameObject();
        // Several graphics on one object sit next to each other in the list, so comparing with the
        // last hit is enough to name the object once.
        if (hits.empty() || hits.back() != object)
            hits.push_back(object);
    }
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 point) const
{
    auto hits = RaycastAll(point);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::PointerDown(Vector2 position, PointerButton button)
{
    if (m_pressed)
        return;
    GameObject* hit = Raycast(position);
    m_data = {};
    m_data.position = m_data.pressPosition = position;
    m_data.button = button;
    m_data.pointerCurrentRaycast = hit;
    m_data.eligibleForClick = true;
    m_pressed = true;

    GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    // Kept apart from pointerPress, which may be a different object: a child can take the press
    // while its parent takes the click.
    m_clickTarget = clickTarget;
    m_data.pointerPress = downTarget ? downTarget : clickTarget;
    GameObject* dragTarget = FindHandler<IDragHandler>(hit);
    m_data.pointerDrag = dragTarget;
    m_dragUsesThreshold = true;
    // One handler that returns false is enough to drop the threshold, and the drag then starts at
    // the first movement.
    Execute<IDragHandler>(dragTarget, [this](IDragHandler& h) { m_dragUsesThreshold &= h.UsesDragThreshold(); });
    Execute<IPointerDownHandler>(downTarget, [this](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
}

void EventSystem::PointerMove(Vector2 position)
{
    // The delta is measured from the last known position, so it must be taken before that position
    // is overwritten. Both are kept up to date even with no button held.
    m_data.delta = position - m_data.position;
    m_data.position = position;
    if (!m_pressed)
        return;
    m_data.pointerCurrentRaycast = Raycast(position);
    BeginDragIfDue();
    if (m_data.dragging)
        Execute<IDragHandler>(m_data.pointerDrag.Get(), [this](IDragHandler& h) { h.OnDrag(m_data); });
}

void EventSystem::BeginDragIfDue()
{
    if (m_data.dragging)
        return;
    float travel = Distance(m_data.pressPosition, m_data.position);
    bool pastThreshold = travel >= dragThreshold;
    // Too much travel rules out a click even when nothing under the press can be dragged. With a
    // threshold of 10, a move from (100, 100) to (106, 108) travels exactly 10 and counts.
    if (pastThreshold)
        m_data.eligibleForClick = false;
    GameObject* dragTarget = m_data.pointerDrag.Get();
    if (!dragTarget || !(pastThreshold || (!m_dragUsesThreshold && travel > 0)))
        return;
    m_data.dragging = true;
    m_data.eligibleForClick = false;
    // The press is over for whatever took it, when that is not what drags.
    if (GameObject* pressed = m_data.pointerPress.Get(); pressed && pressed != dragTarget) {
        Execute<IPointerUpHandler>(pressed, [this](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
        // Cleared so that the release does not send this object a second OnPointerUp. An object
        // that takes both press and drag keeps its press until the release.
        m_data.pointerPress.Reset();
    }
    Execute<IBeginDragHandler>(dragTarget, [this](IBeginDragHandler& h) { h.OnBeginDrag(m_data); });
}

void EventSystem::PointerUp(Vector2 position, PointerButton button)
{
    if (!m_pressed || button != m_data.button)
        return;
    // A release at a new place counts as a move first, so a fast swipe still begins its drag and
    // gets the last OnDrag.
    if (position != m_data.position)
        PointerMove(position);
    m_data.delta = {};
    GameObject* hit = Raycast(position);
    m_data.pointerCurrentRaycast = hit;
    // Cleared before the handlers run: if one of them disables this component, CancelPress returns
    // at once and does not end the press twice.
    m_pressed = false;

    Execute<IPointerUpHandler>(m_data.pointerPress.Get(), [this](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    // A click needs the release to lead to the same click handler as the press did, though the
    // graphic under the pointer may differ.
    if (m_data.eligibleForClick && clickTarget && clickTarget == m_clickTarget.Get())
        Execute<IPointerClickHandler>(clickTarget, [this](IPointerClickHandler& h) { h.OnPointerClick(m_data); });
    if (m_data.dragging)
        Execute<IEndDragHandler>(m_data.pointerDrag.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(m_data); });
    m_data.dragging = false;
    m_data.eligibleForClick = false;
    m_data.pointerPress.Reset();
    m_data.pointerDrag.Reset();
    m_clickTarget.Reset();
}

void EventSystem::Scroll(Vector2 position, Vector2 delta)
{
    // Works on a copy, so scrolling during a press leaves the press and its drag untouched.
    PointerEventData data = m_data;
    data.position = position;
    data.scrollDelta = delta;
    GameObject* hit = Raycast(position);
    data.pointerCurrentRaycast = hit;
    Execute<IScrollHandler>(FindHandler<IScrollHandler>(hit), [&data](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::CancelPress()
{
    if (!m_pressed)
        return;
    // Ends the press as a release does, with OnPointerUp and then OnEndDrag, but sends no click.
    m_pressed = false;
    Execute<IPointerUpHandler>(m_data.pointerPress.Get(), [this](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
    if (m_data.dragging)
        Execute<IEndDragHandler>(m_data.pointerDrag.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(m_data); });
    m_data = {};
    m_clickTarget.Reset();
}

void EventSystem::Update()
{
    if (Scene* scene = gameObject().GetScene())
        m_focus.Update(*scene, gameObject());
}

void EventSystem::OnDisable()
{
    CancelPress();
}

}
