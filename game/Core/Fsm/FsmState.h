#pragma once

#include "Core/Fsm/StateType.h"

namespace Core::Fsm {

template<typename T> class Fsm;

// Base of every state of a machine owned by a T. Each hook gets the machine
// and does nothing here. Concrete state classes declare FSM_STATE.
template<typename T> class FsmState {
public:
    using FsmOwnerType = T;

    virtual ~FsmState() = default;

    // The concrete class of this state, as the machine keys it.
    virtual StateType GetStateType() const = 0;

    // Once, when the state is registered in a new machine.
    virtual void OnInit(Fsm<T>& fsm) { (void)fsm; }
    virtual void OnEnter(Fsm<T>& fsm) { (void)fsm; }
    // Once per machine update while the state is current.
    virtual void OnUpdate(Fsm<T>& fsm) { (void)fsm; }
    // When the machine leaves the state: a change of state, or clearing while current.
    virtual void OnLeave(Fsm<T>& fsm) { (void)fsm; }
    // When the machine is cleared.
    virtual void OnDestroy(Fsm<T>& fsm) { (void)fsm; }

protected:
    FsmState() = default;

    template<typename TState> void ChangeFsmState(Fsm<T>& fsm) { fsm.template ChangeState<TState>(); }
};

}
