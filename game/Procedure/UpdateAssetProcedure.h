#pragma once

#include "Core/Procedure/ProcedureState.h"

namespace Procedure {

// Registered with the others and never entered.
class UpdateAssetProcedure : public Core::Procedure::ProcedureState {
    FSM_STATE(UpdateAssetProcedure, "Procedure.UpdateAssetProcedure")

public:
    void OnInit(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm) override;
};

}
