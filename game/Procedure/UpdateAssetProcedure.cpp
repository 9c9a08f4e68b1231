/*
 * Passes initialisation straight to the base state and adds nothing.
 */
#include "Procedure/UpdateAssetProcedure.h"

namespace Procedure {

void UpdateAssetProcedure::OnInit(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnInit(fsm);
}

}
