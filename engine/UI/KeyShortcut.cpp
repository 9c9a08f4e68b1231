#include "engine/UI/KeyShortcut.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Input.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

bool KeyShortcut::IsReachable() const
{
    auto* button = GetComponent<Button>();
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    auto* system = EventSystem::Current();
    if (!button || !rect || !system || !button->IsActiveAndEnabled() || !button->interactable)
        return false;
    for (auto* hit = system->Raycast(rect->WorldRect().Center()); hit; hit = hit->Parent()) {
        if (hit == &gameObject())
            return true;
    }
    return false;
}

void KeyShortcut::Update()
{
    if (key == 0 || InputField::Focused() || Input::AreKeystrokesTaken())
        return;
    // The pad's Start is its Space: it spins where Space does, whatever has the focus.
    bool pressed = key == Input::SpaceKey && Input::GetGamepadButtonDown(GamepadButton::Start);
    for (auto& stroke : Input::Keystrokes()) {
        bool chord = HasModifier(stroke.modifiers, KeyModifiers::Control | KeyModifiers::Alt);
        pressed = pressed || (stroke.key == key && !chord);
    }
    if (!pressed || !IsReachable())
        return;
    // One press, one click: a button the click uncovers, or one it opens, waits for the next press.
    Input::MarkKeystrokesTaken();
    GetComponent<Button>()->onClick.Invoke();
}

}
