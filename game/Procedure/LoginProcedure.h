#pragma once

#include "Core/Procedure/ProcedureState.h"
#include "UI/UIStart.h"
#include "engine/Scene/Ref.h"

namespace Procedure {

// Opens the start screen and turns its buttons into the account operations;
// once the player enters the game, hands the account record to the play data
// and moves on to the game procedure.
class LoginProcedure : public Core::Procedure::ProcedureState {
    FSM_STATE(LoginProcedure, "Procedure.LoginProcedure")
public:
    LoginProcedure() = default;

    void OnEnter(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm) override;
    void OnUpdate(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm) override;
    void OnLeave(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm) override;

private:
    enum class Entry { None, NewGame, Continue };

    static bool CheckCanEnterGame();
    // A tap on new game or continue: acts now, or once the running age check has answered.
    void RequestEntry(Entry entry);
    void CompleteEntry(Entry entry);
    void UpdatePendingEntry();
    void EnterGame();

    Engine::Ref<UI::UIStart> m_UIStart;
    bool m_StartGame { false };
    Entry m_PendingEntry { Entry::None };
};

}
