#include "Procedure/LoginProcedure.h"

#include "Account/AccountComponent.h"
#include "Achieve/AchieveComponent.h"
#include "Core/CoreComponent.h"
#include "Main.h"
#include "Procedure/GameProcedure.h"
#include "UI/UIConfig.h"
#include "UI/UIConfirm.h"
#include "UI/UIManager.h"
#include "engine/Assets/Language.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/NumberFormat.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/Scene.h"

#include <fmt/format.h>

namespace Procedure {

void LoginProcedure::OnEnter(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnEnter(fsm);
    m_StartGame = false;
    m_PendingEntry = Entry::None;
    if (auto account = Core::CoreComponent::AccountComponent())
        account->Init();
    m_UIStart = Core::CoreComponent::UIManager()->LoadUIFormPathAsync<UI::UIStart>(
        UI::UIConfig::StartUI, UI::LoadMode::Additive);
    if (!m_UIStart) {
        Engine::Log::Warn("Procedure.LoginProcedure: " + UI::UIConfig::StartUI + " has no UI.UIStart on its root");
        return;
    }

    if (auto button = m_UIStart->exitAccountButton) {
        button->onClick.AddListener(Engine::Bind(m_self.Handle(), &LoginProcedure::Logout));
    }
    if (auto button = m_UIStart->loginAccountButton) {
        button->onClick.AddListener(Engine::Bind(m_self.Handle(), &LoginProcedure::Login));
    }
    if (auto button = m_UIStart->newGameButton) {
        button->onClick.AddListener(Engine::Bind(m_self.Handle(), &LoginProcedure::RequestEntry, Entry::NewGame));
    }
    if (auto button = m_UIStart->continueButton) {
        button->onClick.AddListener(Engine::Bind(m_self.Handle(), &LoginProcedure::RequestEntry, Entry::Continue));
    }
    if (auto button = m_UIStart->settingButton) {
        button->onClick.AddListener(Engine::Bind(m_self.Handle(), &LoginProcedure::OpenSettings));
    }
}

void LoginProcedure::Logout()
{
    if (auto account = Core::CoreComponent::AccountComponent())
        account->Logout();
}

void LoginProcedure::Login()
{
    // Nothing waits here for the outcome: the state announcements update the screen, and a
    // failed login ends up in the log as an unobserved task failure.
    if (auto account = Core::CoreComponent::AccountComponent())
        static_cast<void>(account->Login());
}

void LoginProcedure::OpenSettings()
{
    if (auto ui = Core::CoreComponent::UIManager())
        ui->OpenSettingUI();
}

bool LoginProcedure::CheckCanEnterGame()
{
    auto account = Core::CoreComponent::AccountComponent();
    return account && account->CheckCanEnterGame();
}

void LoginProcedure::RequestEntry(Entry entry)
{
    auto account = Core::CoreComponent::AccountComponent();
    // An unknown age is a refusal only once the check has answered: a tap in the first moments of a launch waits.
    if (account && account->IsAgeCheckRunning() && !account->IsOver18()) {
        m_PendingEntry = entry;
        if (m_UIStart)
            m_UIStart->ShowWaiting(entry == Entry::NewGame ? m_UIStart->newGameButton : m_UIStart->continueButton);
        return;
    }
    CompleteEntry(entry);
}

void LoginProcedure::CompleteEntry(Entry entry)
{
    m_PendingEntry = Entry::None;
    if (m_UIStart)
        m_UIStart->ShowReady();
    if (!CheckCanEnterGame())
        return;
    if (entry == Entry::NewGame) {
        if (Core::CoreComponent::AccountComponent()->CheckGameData()) {
            AskBeforeNewGame();
            return;
        }
        StartNewGame();
        return;
    }
    EnterGame();
}

void LoginProcedure::AskBeforeNewGame()
{
    auto* confirm = Core::CoreComponent::UIManager()->LoadUIFormPathAsync<UI::UIConfirm>(
        UI::UIConfig::ConfirmUI, UI::LoadMode::Additive);
    if (!confirm) {
        // Replacing a saved game unasked is what the dialog is there to prevent.
        Engine::Log::Warn("Procedure.LoginProcedure: " + UI::UIConfig::ConfirmUI
            + " has no UI.UIConfirm on its root; the saved game stays");
        return;
    }
    auto record = Core::CoreComponent::AccountComponent()->GetAccountData();
    float gold = record && record->NetData ? record->NetData->Gold : 0;
    float physical = record && record->NetData ? record->NetData->Physical : 0;
    confirm->Ask(fmt::format(fmt::runtime(Engine::Tr(NewGameQuestion)), Engine::FormatGeneral(gold),
                     Engine::FormatGeneral(physical)),
        Engine::Bind(m_self.Handle(), &LoginProcedure::StartNewGame));
}

void LoginProcedure::StartNewGame()
{
    // The entry check is asked again: the dialog may have stood open for a while.
    if (m_StartGame || !CheckCanEnterGame())
        return;
    if (!Core::CoreComponent::AccountComponent()->CreateAndSaveGameData())
        return;
    EnterGame();
}

void LoginProcedure::UpdatePendingEntry()
{
    if (m_PendingEntry == Entry::None)
        return;
    auto account = Core::CoreComponent::AccountComponent();
    if (!account || !account->GetIsLogin()) {
        // Logged out while waiting: the start screen now offers the login, and the tap is forgotten.
        m_PendingEntry = Entry::None;
        if (m_UIStart)
            m_UIStart->ShowReady();
        return;
    }
    if (account->IsAgeCheckRunning() && !account->IsOver18())
        return;
    CompleteEntry(m_PendingEntry);
}

void LoginProcedure::EnterGame()
{
    auto account = Core::CoreComponent::AccountComponent();
    auto main = Main::Instance();
    if (main)
        main->SetUserData(account->GetAccountData());
    else
        Engine::Log::Warn("Procedure.LoginProcedure: no Main in the scene to take the account record");
    // The achievements count for this record, and the rounds and exchanges of play, from here on.
    auto* scene = Engine::Scene::Current();
    if (auto* achievements = scene ? scene->FindObjectOfType<Achieve::AchieveComponent>() : nullptr) {
        if (main)
            achievements->EnterGame(account->GetAccountData(), main->gameEvents);
        else
            achievements->EnterGame(account->GetAccountData());
    }
    // No further account action may start from this screen; the setting button keeps its handler.
    if (m_UIStart) {
        for (auto* button : { &m_UIStart->exitAccountButton, &m_UIStart->loginAccountButton, &m_UIStart->newGameButton,
                 &m_UIStart->continueButton }) {
            if (*button)
                (*button)->onClick.RemoveAllListeners();
        }
    }
    m_StartGame = true;
    account->EnterGame();
}

void LoginProcedure::OnUpdate(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnUpdate(fsm);
    if (m_StartGame) {
        ChangeFsmState<GameProcedure>(fsm);
        return;
    }
    // An entry made here moves on at the next frame, as a tap's does.
    UpdatePendingEntry();
}

void LoginProcedure::OnLeave(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnLeave(fsm);
    m_PendingEntry = Entry::None;
    if (m_UIStart)
        Core::CoreComponent::UIManager()->CloseUI(&m_UIStart->gameObject());
}

}
