/*
 * Forwards calls to the hosted machine inside a release scope, so a hook can replace the machine
 * without destroying the code it runs in.
 */
#include "Core/Fsm/FsmComponent.h"

#include <cassert>

namespace Core::Fsm {

void FsmComponent::SetFsm(std::unique_ptr<IFsmBase> fsm)
{
    // Outside a call nothing is retired, and the assignment below destroys the old machine at
    // once.
    if (m_release.IsInCall())
        m_release.Retire(std::move(m_Fsm));
    m_Fsm = std::move(fsm);
}

void FsmComponent::StartFsm(StateType fsmType)
{
    assert(m_Fsm && "StartFsm before SetFsm");
    DeferredRelease<IFsmBase>::Scope scope(m_release);
    if (m_Fsm)
        m_Fsm->Start(fsmType);
}

void FsmComponent::ClearFsm()
{
    assert(m_Fsm && "ClearFsm before SetFsm");
    DeferredRelease<IFsmBase>::Scope scope(m_release);
    if (m_Fsm)
        m_Fsm->Clear();
}

void FsmComponent::Update()
{
    DeferredRelease<IFsmBase>::Scope scope(m_release);
    if (IsRunning())
        m_Fsm->Update();
}

}
