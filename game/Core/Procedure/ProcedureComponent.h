#pragma once

#include "Core/Fsm/FsmComponent.h"

namespace Core::Procedure {

// The procedure host: its machine, owned by the host itself, takes the game
// from launch to play; the inherited per-frame update drives it.
class ProcedureComponent : public Fsm::FsmComponent {
    ENGINE_COMPONENT(ProcedureComponent, "Core.Procedure.ProcedureComponent")

protected:
    // Builds the machine with the five procedures and enters the privacy procedure.
    void Start() override;
};

}
