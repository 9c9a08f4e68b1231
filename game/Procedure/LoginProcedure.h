#pragma once

#include "Core/Procedure/ProcedureState.h"

namespace Procedure {

class LoginProcedure : public Core::Procedure::ProcedureState {
    FSM_STATE(LoginProcedure, "Procedure.LoginProcedure")
};

}
