#include "UI/UIStart.h"

#include "engine/Runtime/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"

namespace UI {

namespace {

void Show(const Engine::Ref<Engine::Button>& button, bool shown)
{
    if (button)
        button->gameObject().SetActive(shown);
}

}

void UIStart::Start()
{
    _accountComponent = gameObject().GetScene()->FindObjectOfType<Account::AccountComponent>();
    if (!_accountComponent) {
        Engine::Log::Write("UI.UIStart: no account component in the scene; the buttons stay as the form shows them");
        return;
    }
    // The screen may be gone before the account component: the listeners hold a Ref, never `this`.
    Engine::Ref<UIStart> self(this);
    m_stateListener = _accountComponent->accountStateChangeEvent.Add([self](Account::AccountLoginState state) {
        if (self)
            self->UpdateLoginUI(state);
    });
    // The first login check is announced before the saved game is loaded; "continue" shows once it is.
    m_dataListener = _accountComponent->accountDataLoadedEvent.Add([self] {
        if (self && self->_accountComponent)
            self->UpdateLoginUI(self->_accountComponent->GetAccountState());
    });
    UpdateLoginUI(_accountComponent->GetAccountState());
}

void UIStart::OnDestroy()
{
    if (!_accountComponent)
        return;
    _accountComponent->accountStateChangeEvent.Remove(m_stateListener);
    _accountComponent->accountDataLoadedEvent.Remove(m_dataListener);
}

void UIStart::UpdateLoginUI(Account::AccountLoginState state)
{
    switch (state) {
    case Account::AccountLoginState::NotLogged:
        Show(loginAccountButton, true);
        Show(continueButton, false);
        Show(newGameButton, false);
        Show(exitAccountButton, false);
        break;
    case Account::AccountLoginState::Logged: {
        bool hasData = _accountComponent && _accountComponent->accountSystem.HasData();
        Show(loginAccountButton, false);
        Show(continueButton, hasData);
        Show(newGameButton, true);
        Show(exitAccountButton, true);
        break;
    }
    }
}

}

namespace UI {

void UIStart::ShowWaiting(const Engine::Ref<Engine::Button>& button)
{
    auto* label = button ? button->gameObject().GetComponentInChildren<Engine::Text>(true) : nullptr;
    if (label && label == m_waitingLabel.Get())
        return;
    ShowReady();
    if (!label)
        return;
    m_waitingLabel = label;
    m_labelBeforeWaiting = label->GetText();
    label->SetText(waitingText);
}

void UIStart::ShowReady()
{
    if (m_waitingLabel)
        m_waitingLabel->SetText(m_labelBeforeWaiting);
    m_waitingLabel = nullptr;
}

}
