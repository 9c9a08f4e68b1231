#pragma once

#include "Core/Fsm/DeferredRelease.h"
#include "Core/Fsm/Fsm.h"
#include "Core/Fsm/IFsmBase.h"
#include "engine/Scene/Behaviour.h"

#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace Core::Fsm {

// A scene component that hosts one state machine and updates it every frame.
// Its host calls CreateFsm, SetFsm and StartFsm before its first frame.
class FsmComponent : public Engine::Behaviour {
public:
    // False while no machine is set.
    bool IsRunning() const { return m_Fsm && m_Fsm->IsRunning(); }
    const IFsmBase* GetFsm() const { return m_Fsm.get(); }

    template<typename T> static std::unique_ptr<Fsm<T>> CreateFsm(T* owner, typename Fsm<T>::StateList states)
    {
        return Fsm<T>::Create(owner, std::move(states));
    }
    template<typename T>
    static std::unique_ptr<Fsm<T>> CreateFsm(
        T* owner, std::span<std::unique_ptr<FsmState<std::type_identity_t<T>>>> states)
    {
        return Fsm<T>::Create(owner, states);
    }

    // Replaces any earlier machine. Called from a hook of the hosted machine,
    // the earlier machine lives on until this host's call into it returns.
    void SetFsm(std::unique_ptr<IFsmBase> fsm);
    void StartFsm(StateType fsmType);
    template<typename TState> void StartFsm() { StartFsm(StateType::Of<TState>()); }
    void ClearFsm();

protected:
    FsmComponent() = default;

    void Update() override;

private:
    std::unique_ptr<IFsmBase> m_Fsm;
    // Replaced machines whose hooks may still be on the stack.
    DeferredRelease<IFsmBase> m_release;
};

}
