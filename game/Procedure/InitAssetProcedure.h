#pragma once

#include "Core/Procedure/ProcedureState.h"

namespace Procedure {

class InitAssetProcedure : public Core::Procedure::ProcedureState {
    FSM_STATE(InitAssetProcedure, "Procedure.InitAssetProcedure")
};

}
