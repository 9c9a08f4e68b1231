#pragma once

#include "Core/Procedure/ProcedureState.h"

namespace Procedure {

// The last procedure: opens the main menu and starts the resource system;
// from here the screens drive the game until it ends.
class GameProcedure : public Core::Procedure::ProcedureState {
    FSM_STATE(GameProcedure, "Procedure.GameProcedure")
public:
    GameProcedure() = default;

    void OnEnter(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm) override;
};

}
