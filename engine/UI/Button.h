#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/ControlEvent.h"
#include "engine/UI/PointerHandlers.h"

namespace Engine {

class Graphic;

// A control that runs onClick when the player presses it and releases over
// it, with the primary button, while it is interactable. A press that turns
// into a drag is no click. Its graphic on the same object darkens while
// pressed and greys out while not interactable; where that graphic is a
// transparent touch area, the first drawing among its children does.
class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    ENGINE_COMPONENT(Button, "Engine.Button")
public:
    bool interactable { true };
    ControlEvent<> onClick;
    Color pressedTint { 0.8f, 0.8f, 0.8f, 1 };
    Color disabledTint { 0.6f, 0.6f, 0.6f, 0.7f };

    void Reflect(Fields& f)
    {
        f("interactable", interactable);
        f("onClick", onClick.persistentCalls);
        f("pressedTint", pressedTint);
        f("disabledTint", disabledTint);
    }

    bool IsPressed() const { return m_pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override { UpdateTint(); }
    void OnDisable() override;
    void Update() override { UpdateTint(); }

private:
    Graphic* TintTarget() const;
    void UpdateTint();

    bool m_pressed { false };
};

}
