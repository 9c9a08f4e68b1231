#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/CanvasOrder.h"
#include "engine/UI/FocusNavigator.h"
#include "engine/UI/PointerEventData.h"

#include <vector>

namespace Engine {

class GameObject;

// Routes the pointer to UI objects. A raycast walks the canvases front to
// back (sorting order, then hierarchy order) and stops at the first graphic
// with raycastTarget on. Each event then goes to the hit object or its
// nearest ancestor that handles that kind of event (see PointerHandlers.h).
// One pointer at a time: a second button pressed while one is held is ignored.
// It also keeps the keyboard's and the game pad's focus (FocusNavigator), ahead
// of every other Update, so the focus takes its keys before a key shortcut does.
class EventSystem : public Behaviour {
    ENGINE_COMPONENT(EventSystem, "Engine.EventSystem")
public:
    static constexpr int ExecutionOrder = -100;

    // Travel, in reference pixels, after which a press becomes a drag.
    float dragThreshold { 10 };

    void Reflect(Fields& f) { f("dragThreshold", dragThreshold); }

    // The first active event system of the current scene, or null.
    static EventSystem* Current();

    // The front-most object whose graphic takes raycasts at the point, or null.
    GameObject* Raycast(Vector2 point) const;
    // Every such object, front to back.
    std::vector<GameObject*> RaycastAll(Vector2 point) const;

    void PointerDown(Vector2 position, PointerButton button = PointerButton::Left);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position, PointerButton button = PointerButton::Left);
    void Scroll(Vector2 position, Vector2 delta);

    bool IsPointerPressed() const { return m_pressed; }

    FocusNavigator& Focus() { return m_focus; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void BeginDragIfDue();
    void CancelPress();

    PointerEventData m_data;
    Ref<GameObject> m_clickTarget;
    bool m_pressed { false };
    bool m_dragUsesThreshold { true };
    mutable std::vector<OrderedGraphic> m_graphics;
    FocusNavigator m_focus;
};

}
