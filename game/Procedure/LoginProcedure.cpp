#include "Procedure/LoginProcedure.h"

#include "Achieve/AchieveComponent.h"

#include "Account/AccountComponent.h"
#include "Core/CoreComponent.h"
#include "Main.h"
#include "Procedure/GameProcedure.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"
#include "engine/Runtime/Log.h"

namespace Procedure {

void LoginProcedure::OnEnter(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnEnter(fsm);
    m_StartGame = false;
    if (auto account = Core::CoreComponent::AccountComponent())
        account->Init();
    m_UIStart = Core::CoreComponent::UIManager()->LoadUIFormPathAsync<UI::UIStart>(
        UI::UIConfig::StartUI, UI::LoadMode::Additive);
    if (!m_UIStart) {
        Engine::Log::Write("Procedure.LoginProcedure: " + UI::UIConfig::StartUI + " has no UI.UIStart on its root");
        return;
    }

    if (auto button = m_UIStart->exitAccountButton) {
        button->onClick.AddListener([] {
            if (auto account = Core::CoreComponent::AccountComponent())
                account->Logout();
        });
    }
    if (auto button = m_UIStart->loginAccountButton) {
        button->onClick.AddListener([] {
            // Nothing waits here for the outcome: the state announcements update the screen, and a
            // failed login ends up in the log as an unobserved task failure.
            if (auto account = Core::CoreComponent::AccountComponent())
                static_cast<void>(account->Login());
        });
    }
    if (auto button = m_UIStart->newGameButton) {
        button->onClick.AddListener([this] {
            if (!CheckCanEnterGame())
                return;
            Core::CoreComponent::AccountComponent()->CreateAndSaveGameData();
            EnterGame();
        });
    }
    if (auto button = m_UIStart->continueButton) {
        button->onClick.AddListener([this] {
            if (CheckCanEnterGame())
                EnterGame();
        });
    }
    if (auto button = m_UIStart->settingButton) {
        button->onClick.AddListener([] {
            if (auto ui = Core::CoreComponent::UIManager())
                ui->OpenSettingUI();
        });
    }
}

bool LoginProcedure::CheckCanEnterGame()
{
    auto account = Core::CoreComponent::AccountComponent();
    return account && account->CheckCanEnterGame();
}

void LoginProcedure::EnterGame()
{
    auto account = Core::CoreComponent::AccountComponent();
    if (auto main = Main::Instance())
        main->SetUserData(account->GetAccountData());
    else
        Engine::Log::Write("Procedure.LoginProcedure: no Main in the scene to take the account record");
    // The achievements count for this record from here on.
    if (auto* achievements = Achieve::AchieveComponent::FindInScene())
        achievements->EnterGame(account->GetAccountData());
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
    if (m_StartGame)
        ChangeFsmState<GameProcedure>(fsm);
}

void LoginProcedure::OnLeave(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnLeave(fsm);
    if (m_UIStart)
        Core::CoreComponent::UIManager()->CloseUI(&m_UIStart->gameObject());
}

}
