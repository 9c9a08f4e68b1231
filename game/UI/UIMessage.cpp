#include "UI/UIMessage.h"

#include "UI/UIComponent.h"
#include "engine/Scene/GameObject.h"

namespace UI {

void UIMessage::SetMessage(const std::string& message)
{
    if (m_Messeage)
        m_Messeage->SetText(message);
}

void UIMessage::Start()
{
    if (!closeButton)
        return;
    closeButton->onClick.AddListener([self = Engine::Ref<UIMessage>(this)] {
        if (self)
            self->OnCloseClicked();
    });
}

void UIMessage::OnCloseClicked()
{
    Engine::Ref<UIMessage> self(this);
    onCloseEvent.Invoke();
    // A subscriber may have destroyed the dialog.
    if (!self)
        return;
    if (auto* form = GetComponent<UIComponent>())
        form->Close();
}

}
