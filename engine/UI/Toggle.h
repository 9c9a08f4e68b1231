#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/ControlEvent.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/PointerHandlers.h"

namespace Engine {

// An on/off switch. A click flips it; setting it notifies onValueChanged only
// when the state changes. Its `graphic` (the check mark) shows while it is on.
class Toggle : public Behaviour, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle, "Engine.Toggle")
public:
    bool interactable { true };
    Ref<Graphic> graphic;
    ControlEvent<bool> onValueChanged;

    void Reflect(Fields& f)
    {
        f("interactable", interactable);
        f("isOn", m_isOn);
        f("graphic", graphic);
        f("onValueChanged", onValueChanged.persistentCalls);
    }

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, Notify::Yes); }
    void SetIsOnWithoutNotify(bool on) { Set(on, Notify::No); }

    static void RegisterMethods(ComponentType& type);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    enum class Notify { No, Yes };
    void Set(bool on, Notify notify);
    void UpdateVisuals();

    bool m_isOn { true };
};

}
