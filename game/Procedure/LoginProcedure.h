#pragma once

#include "Core/Procedure/ProcedureState.h"
#include "UI/UIStart.h"
#include "engine/Assets/Language.h"
#include "engine/Runtime/WeakSelf.h"
#include "engine/Scene/Ref.h"

namespace Procedure {

// Opens the start screen and turns its buttons into the account operations;
// once the player enters the game, hands the account record to the play data
// and moves on to the game procedure.
class LoginProcedure : public Core::Procedure::ProcedureState {
    FSM_STATE(LoginProcedure, "Procedure.LoginProcedure")
public:
    LoginProcedure() = default;

    static constexpr const char* NewGameQuestion
        = Engine::Translatable("开始新游戏将清除当前进度（金币 {0}，体力 {1}）和游戏统计，确定吗？");

    void OnEnter(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm) override;
    void OnUpdate(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm) override;
    void OnLeave(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm) override;

private:
    enum class Entry { None, NewGame, Continue };

    static bool CheckCanEnterGame();
    void Logout();
    void Login();
    void OpenSettings();
    // A tap on new game or continue: acts now, or once the running age check has answered.
    void RequestEntry(Entry entry);
    void CompleteEntry(Entry entry);
    // New game over a saved one: the confirmation dialog, naming what is lost, goes on to StartNewGame.
    void AskBeforeNewGame();
    void StartNewGame();
    void UpdatePendingEntry();
    void EnterGame();

    Engine::Ref<UI::UIStart> m_UIStart;
    bool m_StartGame { false };
    Entry m_PendingEntry { Entry::None };
    // The start screen and its dialog are cached by the UI manager and may outlive this state.
    Engine::WeakSelf<LoginProcedure> m_self { this };
};

}
