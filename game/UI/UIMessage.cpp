#include "UI/UIMessage.h"

#include "UI/UIComponent.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"

namespace UI {

void UIMessage::SetMessage(const std::string& message)
{
    m_message = message;
    ShowText();
}

void UIMessage::SetNotice(const std::string& notice)
{
    m_notice = notice;
    ShowText();
}

void UIMessage::ShowText()
{
    if (!m_Messeage)
        return;
    if (m_notice.empty())
        m_Messeage->SetText(m_message);
    else if (m_message.empty())
        m_Messeage->SetText(m_notice);
    else
        m_Messeage->SetText(m_notice + "\n\n" + m_message);
}

void UIMessage::OnDisable()
{
    // Closed, by its button or the back key: the next opening starts with nothing shown.
    m_notice.clear();
    m_message.clear();
}

void UIMessage::Start()
{
    if (!closeButton)
        return;
    closeButton->onClick.AddListener(Engine::Bind(this, &UIMessage::OnCloseClicked));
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
