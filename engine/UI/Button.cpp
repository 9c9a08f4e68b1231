/*
 * Turns pointer events into a tint and onClick calls. The handlers share m_pressed and call
 * UpdateTint after setting it, and the disabled tint takes precedence over the pressed one.
 */
#include "engine/UI/Button.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/Graphic.h"

namespace Engine {

void Button::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !interactable)
        return;
    m_pressed = true;
    UpdateTint();
}

void Button::OnPointerUp(PointerEventData&)
{
    // Cleared for every button and even when not interactable, so a press cannot outlast its
    // release.
    m_pressed = false;
    UpdateTint();
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !interactable || !IsActiveAndEnabled())
        return;
    onClick.Invoke();
}

void Button::OnDisable()
{
    m_pressed = false;
    UpdateTint();
}

void Button::UpdateTint()
{
    auto* graphic = GetComponent<Graphic>();
    if (!graphic)
        return;
    if (!interactable)
        graphic->SetStateTint(disabledTint);
    else if (m_pressed)
        graphic->SetStateTint(pressedTint);
    else
        graphic->SetStateTint({});
}

}
