#include "Core/Fsm/FsmComponent.h"

#include <cassert>

namespace Core::Fsm {

void FsmComponent::StartFsm(StateType fsmType)
{
    assert(m_Fsm && "StartFsm before SetFsm");
    if (m_Fsm)
        m_Fsm->Start(fsmType);
}

void FsmComponent::ClearFsm()
{
    assert(m_Fsm && "ClearFsm before SetFsm");
    if (m_Fsm)
        m_Fsm->Clear();
}

void FsmComponent::Update()
{
    if (IsRunning())
        m_Fsm->Update();
}

}
