#pragma once

#include "Core/Procedure/ProcedureState.h"

namespace Procedure {

class GameProcedure : public Core::Procedure::ProcedureState {
    FSM_STATE(GameProcedure, "Procedure.GameProcedure")
};

}
