/*
 * Fits the start screen's buttons to the account's login state and marks the one button whose tap
 * is waiting. Start finds the account component and subscribes to its two events; both lead to
 * UpdateLoginUI, the second by way of OnAccountDataLoaded, which asks for the state again.
 * ShowWaiting and ShowReady share one remembered label and its former text, so at most one button
 * waits at a time.
 */
#include "UI/UIStart.h"

#include "engine/Runtime/Log.h"
#include "engine/Scene/Bind.h"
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
        Engine::Log::Warn("UI.UIStart: no account component in the scene; the buttons stay as the form shows them");
        return;
    }
    // The screen may be gone before the account component: bound through a Ref, never `this`.
    m_stateChanged = _accountComponent->accountStateChangeEvent.Subscribe(Engine::Bind(this, &UIStart::UpdateLoginUI));
    // The first login check is announced before the saved game is loaded; "continue" shows once it is.
    m_dataLoaded
        = _accountComponent->accountDataLoadedEvent.Subscribe(Engine::Bind(this, &UIStart::OnAccountDataLoaded));
    // Applied once directly, so the buttons fit the present state without waiting for an event.
    UpdateLoginUI(_accountComponent->GetAccountState());
}

void UIStart::OnDestroy()
{
    // At once, not when the frame frees the screen.
    m_stateChanged.Reset();
    m_dataLoaded.Reset();
}

void UIStart::OnAccountDataLoaded()
{
    if (_accountComponent)
        UpdateLoginUI(_accountComponent->GetAccountState());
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
        // Asked at each call and not kept, so the same Logged state can hide continue on one call
        // and show it on the next.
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
    // Must come before the new text is saved, because m_labelBeforeWaiting has room for one. A
    // null button, or one without a text, still ends the former wait.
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
    // With the label forgotten, a repeated call does nothing and cannot put an old text over a
    // newer one.
    m_waitingLabel = nullptr;
}

}
