/*
 * Starts the asset manager's initialisation as a coroutine on the procedure component, then waits
 * frame by frame until its completion callback raises a flag that lets the login begin.
 */
#include "Procedure/InitAssetProcedure.h"

#include "Core/Asset/AssetComponent.h"
#include "Core/CoreComponent.h"
#include "Core/Procedure/ProcedureComponent.h"
#include "Procedure/LoginProcedure.h"
#include "engine/Scene/Bind.h"

namespace Procedure {

void InitAssetProcedure::OnEnter(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnEnter(fsm);
    auto assetComponent = Core::CoreComponent::AssetComponent();
    // The routine runs on the procedure host, which may outlive this machine.
    fsm.Owner()->StartCoroutine(assetComponent->assetManager->Init(
        Engine::Bind(m_self.Handle(), &InitAssetProcedure::AfterInit), assetComponent->runtimeLoadType));
}

void InitAssetProcedure::AfterInit()
{
    // Only raises the flag: the callback is handed no fsm to change state with, so OnUpdate does
    // that.
    m_AfterInit = true;
}

void InitAssetProcedure::OnUpdate(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnUpdate(fsm);
    if (m_AfterInit)
        ChangeFsmState<LoginProcedure>(fsm);
}

}
