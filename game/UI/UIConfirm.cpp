/*
 * Holds one pending action between Ask and the player's answer. Confirm moves it out, closes the
 * form and runs it, while Cancel and OnDisable drop it; a second Ask replaces it.
 */
#include "UI/UIConfirm.h"

#include "UI/UIComponent.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"

namespace UI {

void UIConfirm::Awake()
{
    if (confirmButton)
        m_confirmClick = confirmButton->onClick.Subscribe(Engine::Bind(this, &UIConfirm::Confirm));
    if (cancelButton)
        m_cancelClick = cancelButton->onClick.Subscribe(Engine::Bind(this, &UIConfirm::Cancel));
}

void UIConfirm::OnDisable()
{
    m_onConfirm = nullptr;
}

void UIConfirm::Ask(const std::string& question, std::function<void()> onConfirm)
{
    if (questionText)
        questionText->SetText(question);
    m_onConfirm = std::move(onConfirm);
}

void UIConfirm::Confirm()
{
    // Taken before the dialog closes: hiding it drops the action.
    auto action = std::move(m_onConfirm);
    m_onConfirm = nullptr;
    // A second tap finds nothing pending and ends here.
    if (!action)
        return;
    // Closed before the action runs, so an action that asks again through this dialog does not
    // have its new question dropped by OnDisable.
    CloseForm();
    action();
}

void UIConfirm::Cancel()
{
    m_onConfirm = nullptr;
    CloseForm();
}

void UIConfirm::CloseForm()
{
    if (auto* form = GetComponent<UIComponent>())
        form->Close();
    else
        gameObject().SetActive(false);
}

}
