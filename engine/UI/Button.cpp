/*
 * Tracks one press and turns it into a tint and a click. The pointer handlers set and clear
 * m_pressed, and UpdateTint picks one of three tints from that flag and interactable. The header's
 * Update repeats the choice, so code that changes interactable directly needs no further call.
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
    // Neither the button nor interactable is tested here, so a control switched off during a press
    // still loses its pressed state.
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

Graphic* Button::TintTarget() const
{
    auto* graphic = GetComponent<Graphic>();
    if (!graphic || graphic->color.a > 0)
        return graphic;
    // A transparent touch area round a smaller drawing: the drawing shows the state.
    for (size_t i = 0; i < gameObject().ChildCount(); ++i) {
        auto* drawing = gameObject().GetChild(i).GetComponent<Graphic>();
        if (drawing && drawing->color.a > 0)
            return drawing;
    }
    return graphic;
}

void Button::UpdateTint()
{
    auto* graphic = TintTarget();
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
