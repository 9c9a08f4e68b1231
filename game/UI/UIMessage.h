#pragma once

#include "engine/Runtime/Event.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <string>

namespace UI {

// The message dialog: shows one message; its close button raises
// onCloseEvent and then closes the dialog. A notice stays above the messages
// that follow it until the dialog is closed, so that they cannot replace it.
class UIMessage : public Engine::Behaviour {
    ENGINE_COMPONENT(UIMessage, "UI.UIMessage")
public:
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Text> m_Messeage;
    Engine::Event<> onCloseEvent;

    void Reflect(Engine::Fields& f)
    {
        f("closeButton", closeButton);
        f("m_Messeage", m_Messeage);
    }

    void SetMessage(const std::string& message);
    void SetNotice(const std::string& notice);
    const std::string& Notice() const { return m_notice; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    void OnCloseClicked();
    void ShowText();

    std::string m_notice;
    std::string m_message;
};

}
