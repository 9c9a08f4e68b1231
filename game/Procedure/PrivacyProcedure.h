#pragma once

#include "Core/Procedure/ProcedureState.h"

namespace Procedure {

class PrivacyProcedure : public Core::Procedure::ProcedureState {
    FSM_STATE(PrivacyProcedure, "Procedure.PrivacyProcedure")
};

}
