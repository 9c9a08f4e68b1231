/*
 * Wires a click on the target object to an asynchronous load of a UI form, adding the listener in
 * Start to a Button that is created there if the target has none.
 */
#include "UI/OpenUIButton.h"

#include "UI/UIComponent.h"
#include "UI/UIManager.h"
#include "engine/Runtime/Log.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"

namespace UI {

void OpenUIButton::Start()
{
    auto* target = buttonTarget.Get();
    if (!target) {
        Engine::Log::Warn("UI.OpenUIButton on " + gameObject().Path() + " has no buttonTarget");
        return;
    }
    _button = target->GetComponent<Engine::Button>();
    if (!_button)
        _button = target->AddComponent<Engine::Button>();
    _button->onClick.AddListener(Engine::Bind(this, &OpenUIButton::Open));
}

void OpenUIButton::Open()
{
    // With no manager instance the click does nothing.
    if (auto* manager = UIManager::Instance())
        manager->LoadUIFormPathAsync<UIComponent>(targetUI, true, MaskType::Transparent, loadMode);
}

}
