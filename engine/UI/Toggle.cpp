/*
 * Flips a stored state on a left click and shows or hides the graphic to match.
 */
#include "engine/UI/Toggle.h"

namespace Engine {

void Toggle::Set(bool on, Notify notify)
{
    if (m_isOn == on)
        return;
    // Stored before the event, so a handler setting the same state again stops above.
    m_isOn = on;
    UpdateVisuals();
    if (notify == Notify::Yes)
        onValueChanged.Invoke(m_isOn);
}

void Toggle::UpdateVisuals()
{
    if (auto* mark = graphic.Get())
        mark->SetEnabled(m_isOn);
}

void Toggle::RegisterMethods(ComponentType& type)
{
    BindMethod<&Toggle::SetIsOn>(type, "SetIsOn");
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !interactable)
        return;
    SetIsOn(!m_isOn);
}

}
