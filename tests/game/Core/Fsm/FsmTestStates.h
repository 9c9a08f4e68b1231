/*
 * Gives the state machine tests a family of states that write to one shared journal, so the order
 * of hook calls can be compared across several states. RecordingState does the work; the classes
 * derived from it differ in whether they declare a name of their own. Extra behaviour goes in
 * through onUpdate, which can ask for a transition by calling MoveTo.
 */
#pragma once

#include "Core/Fsm/Fsm.h"
#include "Core/Fsm/FsmState.h"

#include <functional>
#include <string>
#include <vector>

// States that write every hook call to a shared journal as "label.Hook".
namespace Tests::Fsm {

struct Owner { };
struct OtherOwner { };
struct NotAState { };

using Machine = Core::Fsm::Fsm<Owner>;
using Journal = std::vector<std::string>;

class RecordingState : public Core::Fsm::FsmState<Owner> {
public:
    RecordingState(Journal& journal, std::string label)
        : m_journal(journal)
        , m_label(std::move(label))
    {
    }

    void OnInit(Machine&) override { Write("OnInit"); }
    void OnEnter(Machine&) override { Write("OnEnter"); }
    void OnUpdate(Machine& fsm) override
    {
        // Written before the callback runs, so the hooks of a transition made inside it can only
        // land after this entry.
        Write("OnUpdate");
        if (onUpdate)
            onUpdate(fsm, *this);
    }
    void OnLeave(Machine&) override { Write("OnLeave"); }
    void OnDestroy(Machine&) override { Write("OnDestroy"); }

    template<typename TState> void MoveTo(Machine& fsm) { ChangeFsmState<TState>(fsm); }

    std::function<void(Machine&, RecordingState&)> onUpdate;

private:
    void Write(const char* hook) { m_journal.push_back(m_label + "." + hook); }

    // Held by reference: the journal has to outlive the states, as OnDestroy writes to it too.
    Journal& m_journal;
    std::string m_label;
};

class StateA : public RecordingState {
    FSM_STATE(StateA, "Tests.Fsm.StateA")
public:
    using RecordingState::RecordingState;
};

class StateB : public RecordingState {
    FSM_STATE(StateB, "Tests.Fsm.StateB")
public:
    using RecordingState::RecordingState;
};

// Never registered in the machines of the tests.
class StateC : public RecordingState {
    FSM_STATE(StateC, "Tests.Fsm.StateC")
public:
    using RecordingState::RecordingState;
};

class SubStateA : public StateA {
    FSM_STATE(SubStateA, "Tests.Fsm.SubStateA")
public:
    using StateA::StateA;
};

// Forgot its own FSM_STATE, so it would pass for StateA.
class UndeclaredSubStateA : public StateA {
public:
    using StateA::StateA;
};

class OtherOwnerState : public Core::Fsm::FsmState<OtherOwner> {
    FSM_STATE(OtherOwnerState, "Tests.Fsm.OtherOwnerState")
};

}
