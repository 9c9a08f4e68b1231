/*
 * Runs the asset initialisation as a coroutine and waits for it by polling: the completion
 * callback only sets a flag, and the next update acts on it.
 */
#include "Procedure/InitAssetProcedure.h"

#include "Core/Asset/AssetComponent.h"
#include "Core/CoreComponent.h"
#include "Core/Procedure/ProcedureComponent.h"
#include "Procedure/LoginProcedure.h"

namespace Procedure {

void InitAssetProcedure::OnEnter(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnEnter(fsm);
    auto assetComponent = Core::CoreComponent::AssetComponent();
    // The routine runs on the procedure host, which lives as long as the machine.
    fsm.Owner()->StartCoroutine(
        assetComponent->assetManager->Init([this] { m_AfterInit = true; }, assetComponent->runtimeLoadType));
}

void InitAssetProcedure::OnUpdate(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnUpdate(fsm);
    // Until the callback has run, each update ends here and the machine stays in this state.
    if (m_AfterInit)
        ChangeFsmState<LoginProcedure>(fsm);
}

}
