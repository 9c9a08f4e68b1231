#pragma once

#include "Core/Fsm/Fsm.h"
#include "Core/Fsm/FsmState.h"
#include "Core/Procedure/ProcedureComponent.h"

namespace Core::Procedure {

// Base of every procedure; its hooks do nothing, and procedures call them first.
class ProcedureState : public Fsm::FsmState<ProcedureComponent> {
    FSM_STATE(ProcedureState, "Core.Procedure.ProcedureState")

protected:
    ProcedureState() = default;
};

}
