#pragma once

#include "engine/Runtime/Event.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <string>

namespace UI {

// The message dialog: shows one message; its close button raises
// onCloseEvent and then closes the dialog.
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

protected:
    void Start() override;

private:
    void OnCloseClicked();
};

}
