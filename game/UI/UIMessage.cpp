/*
 * Composes the dialog's text from a notice and a message stored separately, so either can change
 * without losing the other. Each setter stores its part and calls ShowText; hiding the dialog
 * clears both and takes the paytable away.
 */
#include "UI/UIMessage.h"

#include "UI/UIComponent.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace UI {

void UIMessage::SetMessage(const std::string& message)
{
    m_message = message;
    ShowPaytable(false);
    ShowText();
}

void UIMessage::SetMessage(const std::string& message, const std::vector<Game::ItemData>& items, float bet)
{
    // The plain overload hides the paytable and puts the text back first, so the lift below starts
    // from the form's own position.
    SetMessage(message);
    if (!paytable)
        return;
    ShowPaytable(true);
    paytable->Show(items, bet);
}

void UIMessage::ShowPaytable(bool shown)
{
    if (!paytable)
        return;
    paytable->gameObject().SetActive(shown);
    auto* text = m_Messeage ? dynamic_cast<Engine::RectTransform*>(&m_Messeage->transform()) : nullptr;
    if (!text)
        return;
    // The saved position also marks the text as lifted, so showing twice lifts once. With y at 40
    // and a lift of 30, the text goes to 70, stays there on a second call, and returns to 40 when
    // hidden.
    if (shown && !m_textPosition) {
        m_textPosition = text->anchoredPosition;
        text->anchoredPosition.y += paytableTextLift;
    } else if (!shown && m_textPosition) {
        text->anchoredPosition = *m_textPosition;
        m_textPosition.reset();
    }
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
    ShowPaytable(false);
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
