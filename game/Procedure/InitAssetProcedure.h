/*
 * Declares the state that spans the asset manager's start-up, from launching the routine to the
 * update that sees it finished.
 */
#pragma once

#include "Core/Procedure/ProcedureState.h"
#include "engine/Runtime/WeakSelf.h"

namespace Procedure {

// Prepares the asset package, then hands over to the login.
class InitAssetProcedure : public Core::Procedure::ProcedureState {
    FSM_STATE(InitAssetProcedure, "Procedure.InitAssetProcedure")
public:
    void OnEnter(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm) override;
    void OnUpdate(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm) override;

private:
    void AfterInit();

    // Carries completion from AfterInit to OnUpdate, which has the fsm.
    bool m_AfterInit { false };
    Engine::WeakSelf<InitAssetProcedure> m_self { this };
};

}
