#include "Core/Fsm/FsmComponent.h"

#include <cassert>

namespace Core::Fsm {

// Counts this host's calls into its machine on the stack; when the outermost
// one returns, the machines SetFsm replaced meanwhile are released.
class FsmComponent::CallScope {
public:
    explicit CallScope(FsmComponent& host)
        : m_host(host)
    {
        ++m_host.m_callDepth;
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
    ~CallScope()
    {
        if (--m_host.m_callDepth > 0)
            return;
        auto retired = std::move(m_host.m_retiredFsms);
        m_host.m_retiredFsms.clear();
    }

private:
    FsmComponent& m_host;
};

void FsmComponent::SetFsm(std::unique_ptr<IFsmBase> fsm)
{
    if (m_callDepth > 0 && m_Fsm)
        m_retiredFsms.push_back(std::move(m_Fsm));
    m_Fsm = std::move(fsm);
}

void FsmComponent::StartFsm(StateType fsmType)
{
    assert(m_Fsm && "StartFsm before SetFsm");
    CallScope scope(*this);
    if (m_Fsm)
        m_Fsm->Start(fsmType);
}

void FsmComponent::ClearFsm()
{
    assert(m_Fsm && "ClearFsm before SetFsm");
    CallScope scope(*this);
    if (m_Fsm)
        m_Fsm->Clear();
}

void FsmComponent::Update()
{
    CallScope scope(*this);
    if (IsRunning())
        m_Fsm->Update();
}

}
