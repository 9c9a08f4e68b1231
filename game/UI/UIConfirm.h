#pragma once

#include "engine/Runtime/Subscription.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <functional>
#include <string>

namespace UI {

// A yes-or-no question before something that cannot be undone. Only
// confirmButton goes on: it closes the dialog, then runs the action it was
// asked with. cancelButton, the back key or any other way of hiding the
// dialog drops the action, so a later tap cannot run it.
class UIConfirm : public Engine::Behaviour {
    ENGINE_COMPONENT(UIConfirm, "UI.UIConfirm")
public:
    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<Engine::Button> cancelButton;
    Engine::Ref<Engine::Text> questionText;

    void Reflect(Engine::Fields& f)
    {
        f("confirmButton", confirmButton);
        f("cancelButton", cancelButton);
        f("questionText", questionText);
    }

    // Shows `question`; `onConfirm` runs once, if and when the player confirms.
    void Ask(const std::string& question, std::function<void()> onConfirm);
    bool IsAsking() const { return static_cast<bool>(m_onConfirm); }

    void Confirm();
    void Cancel();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void CloseForm();

    std::function<void()> m_onConfirm;
    Engine::Subscription m_confirmClick;
    Engine::Subscription m_cancelClick;
};

}
