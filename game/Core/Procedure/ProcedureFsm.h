#pragma once

#include "Core/Fsm/Fsm.h"
#include "Core/Procedure/ProcedureComponent.h"

namespace Core::Procedure {

// Names the host's machine type; the host itself makes a plain Fsm<ProcedureComponent>.
class ProcedureFsm : public Fsm::Fsm<ProcedureComponent> { };

}
