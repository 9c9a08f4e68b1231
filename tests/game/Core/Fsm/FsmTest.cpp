/*
 * Pins down the contract of the state machine by itself, without a scene: creation, start, update,
 * state changes, named data, and clearing. Most tests build a machine from a Bench, whose states
 * write their hook calls into a shared journal, and then compare that journal with the expected
 * order. One table lists refused operations with their messages. The last table has states clear
 * the machine from inside their own hooks, and checks that they are freed only after the outermost
 * machine call is done.
 */
#include "game/Core/Fsm/FsmTestStates.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

using namespace Tests::Fsm;
using Core::Fsm::FsmException;
using Core::Fsm::StateType;
using State = Core::Fsm::FsmState<Owner>;

namespace {

// Supplies the journal and the owner that a test's machine refers to. Declare it before the
// machine, so that it is destroyed after it.
struct Bench {
    Journal journal;
    Owner owner;

    // Builds states in label order. "A'" gives a second instance of StateA under another label,
    // which is how the duplicate cases tell the two apart in the journal.
    Machine::StateList States(std::initializer_list<const char*> labels)
    {
        Machine::StateList states;
        for (const char* name : labels) {
            // A std::string cannot be made from a null pointer, so null becomes the text "null".
            // That matches no branch and ends as an empty slot, as any unknown label would.
            std::string label = name ? name : "null";
            if (label == "A" || label == "A'")
                states.push_back(std::make_unique<StateA>(journal, label));
            else if (label == "B")
                states.push_back(std::make_unique<StateB>(journal, label));
            else if (label == "SubA")
                states.push_back(std::make_unique<SubStateA>(journal, label));
            else
                states.push_back(nullptr);
        }
        return states;
    }

    // Leaves "A.OnInit", "B.OnInit" in the journal; the machine is not started.
    std::unique_ptr<Machine> MakeAB() { return Machine::Create(&owner, States({ "A", "B" })); }
    // Adds "A.OnEnter" to what MakeAB records, with StateA as the current state.
    std::unique_ptr<Machine> MakeRunningAB()
    {
        auto fsm = MakeAB();
        fsm->Start<StateA>();
        return fsm;
    }
};

// One refused operation: act runs on a fresh bench and must throw an FsmException with exactly
// this message.
struct FailureCase {
    const char* what;
    std::function<void(Bench&)> act;
    std::string message;
    // The hooks the failing call ran before it failed.
    Journal calls {};
};

}

// Some cases break two rules at once to fix the order of the checks: the owner is checked before
// the states, "is running" before the type given to Start, and the missing current state before
// the type given to ChangeState.
TEST(Fsm, RefusedOperationsFailWithTheirMessagesAndCallNoFurtherHooks)
{
    // The expected calls include those of MakeAB or MakeRunningAB, so a list that ends there shows
    // that the refused call ran no hook. The machine is destroyed as the exception leaves act, and
    // no OnLeave or OnDestroy is listed: only Clear runs those, not destruction.
    const FailureCase cases[] = {
        { "Create without owner or states", [](Bench&) { Machine::Create(nullptr, Machine::StateList {}); },
            "FSM owner is invalid." },
        { "Create without owner", [](Bench& b) { Machine::Create(nullptr, b.States({ "A" })); },
            "FSM owner is invalid." },
        { "Create over an empty list", [](Bench& b) { Machine::Create(&b.owner, Machine::StateList {}); },
            "FSM states is invalid." },
        { "Create over an empty array",
            [](Bench& b) {
                // Create has a form for a span besides the one for a StateList, and both must
                // refuse an empty input.
                std::array<std::unique_ptr<State>, 0> none;
                Machine::Create(&b.owner, std::span<std::unique_ptr<State>>(none));
            },
            "FSM states is invalid." },
        { "Create over [A, null]",
            [](Bench& b) {
                // "A.OnInit" is expected, so the states are checked one by one during registration
                // and not all up front.
                Machine::Create(&b.owner, b.States({ "A", nullptr }));
            },
            "FSM states is invalid.", { "A.OnInit" } },
        { "Create over [A, B, A']",
            [](Bench& b) {
                // A and B are already initialised when the second StateA is refused; "A'.OnInit"
                // is missing because the type is checked before the hook runs.
                Machine::Create(&b.owner, b.States({ "A", "B", "A'" }));
            },
            "FSM  state 'Tests.Fsm.StateA' is already exist.", { "A.OnInit", "B.OnInit" } },
        { "Create over an array [A, A']",
            [](Bench& b) {
                std::array<std::unique_ptr<State>, 2> states { std::make_unique<StateA>(b.journal, "A"),
                    std::make_unique<StateA>(b.journal, "A'") };
                Machine::Create(&b.owner, std::span<std::unique_ptr<State>>(states));
            },
            "FSM  state 'Tests.Fsm.StateA' is already exist.", { "A.OnInit" } },
        { "Start while running", [](Bench& b) { b.MakeRunningAB()->Start(StateType::Of<StateB>()); },
            "FSM is running, can not start again.", { "A.OnInit", "B.OnInit", "A.OnEnter" } },
        { "Start<T> while running", [](Bench& b) { b.MakeRunningAB()->Start<StateB>(); },
            "FSM is running, can not start again.", { "A.OnInit", "B.OnInit", "A.OnEnter" } },
        { "Start while running, with a missing type", [](Bench& b) { b.MakeRunningAB()->Start(StateType {}); },
            "FSM is running, can not start again.", { "A.OnInit", "B.OnInit", "A.OnEnter" } },
        { "Start with a missing type", [](Bench& b) { b.MakeAB()->Start(nullptr); }, "State type is invalid.",
            { "A.OnInit", "B.OnInit" } },
        { "Start with a state of another owner", [](Bench& b) { b.MakeAB()->Start(StateType::Of<OtherOwnerState>()); },
            "State type 'Tests.Fsm.OtherOwnerState' is invalid.", { "A.OnInit", "B.OnInit" } },
        { "Start with a class that is no state", [](Bench& b) { b.MakeAB()->Start(StateType::Of<NotAState>()); },
            "State type 'Tests.Fsm.NotAState' is invalid.", { "A.OnInit", "B.OnInit" } },
        { "Start an unregistered state", [](Bench& b) { b.MakeAB()->Start(StateType::Of<StateC>()); },
            "FSM  can not start state 'Tests.Fsm.StateC' which is not exist.", { "A.OnInit", "B.OnInit" } },
        { "Start<T> an unregistered state", [](Bench& b) { b.MakeAB()->Start<StateC>(); },
            "FSM  can not start state 'Tests.Fsm.StateC' which is not exist.", { "A.OnInit", "B.OnInit" } },
        { "Start after Clear",
            [](Bench& b) {
                auto fsm = b.MakeAB();
                fsm->Clear();
                // Clear has removed the states, so the start fails on the lookup, after both
                // OnDestroy calls.
                fsm->Start(StateType::Of<StateA>());
            },
            "FSM  can not start state 'Tests.Fsm.StateA' which is not exist.",
            { "A.OnInit", "B.OnInit", "A.OnDestroy", "B.OnDestroy" } },
        { "GetState with a missing type", [](Bench& b) { b.MakeAB()->GetState(StateType {}); },
            "State type is invalid.", { "A.OnInit", "B.OnInit" } },
        { "GetState with a class that is no state", [](Bench& b) { b.MakeAB()->GetState(StateType::Of<NotAState>()); },
            "State type 'Tests.Fsm.NotAState' is invalid.", { "A.OnInit", "B.OnInit" } },
        { "ChangeState before Start", [](Bench& b) { b.MakeAB()->ChangeState<StateB>(); }, "Current state is invalid.",
            { "A.OnInit", "B.OnInit" } },
        { "ChangeState before Start, with a missing type", [](Bench& b) { b.MakeAB()->ChangeState(StateType {}); },
            "Current state is invalid.", { "A.OnInit", "B.OnInit" } },
        { "ChangeState with a missing type", [](Bench& b) { b.MakeRunningAB()->ChangeState(StateType {}); },
            "State type is invalid.", { "A.OnInit", "B.OnInit", "A.OnEnter" } },
        { "ChangeState to a state of another owner",
            [](Bench& b) { b.MakeRunningAB()->ChangeState<OtherOwnerState>(); },
            "State type 'Tests.Fsm.OtherOwnerState' is invalid.", { "A.OnInit", "B.OnInit", "A.OnEnter" } },
        { "ChangeState to an unregistered state", [](Bench& b) { b.MakeRunningAB()->ChangeState<StateC>(); },
            "FSM can not change state to 'Tests.Fsm.StateC' which is not exist.",
            { "A.OnInit", "B.OnInit", "A.OnEnter" } },
        { "HasData with an empty name", [](Bench& b) { b.MakeAB()->HasData(""); }, "Data name is invalid.",
            { "A.OnInit", "B.OnInit" } },
        { "GetData with an empty name", [](Bench& b) { b.MakeAB()->GetData(""); }, "Data name is invalid.",
            { "A.OnInit", "B.OnInit" } },
        { "GetData<T> with an empty name", [](Bench& b) { b.MakeAB()->GetData<int>(""); }, "Data name is invalid.",
            { "A.OnInit", "B.OnInit" } },
        { "SetData with an empty name", [](Bench& b) { b.MakeAB()->SetData("", 1); }, "Data name is invalid.",
            { "A.OnInit", "B.OnInit" } },
        { "SetData of null with an empty name", [](Bench& b) { b.MakeAB()->SetData("", nullptr); },
            "Data name is invalid.", { "A.OnInit", "B.OnInit" } },
        { "RemoveData with an empty name", [](Bench& b) { b.MakeAB()->RemoveData(""); }, "Data name is invalid.",
            { "A.OnInit", "B.OnInit" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh journal for each case, so no calls carry over from the one before.
        Bench bench;
        try {
            c.act(bench);
            ADD_FAILURE() << "no failure";
        } catch (const FsmException& e) {
            // Compared character by character, doubled spaces included. An exception of another
            // type is not caught here and would fail the whole test.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(bench.journal, c.calls);
    }
}

TEST(Fsm, RefusedStartAndChangeLeaveTheCurrentStateAsItWas)
{
    Bench bench;
    auto fsm = bench.MakeRunningAB();
    // A raw pointer to the registered state, which the machine keeps owning.
    State* before = fsm->CurrentState();
    EXPECT_THROW(fsm->Start<StateB>(), FsmException);
    // The target is looked up before the current state is left; the table above lists no
    // "A.OnLeave" for this case.
    EXPECT_THROW(fsm->ChangeState<StateC>(), FsmException);
    EXPECT_EQ(fsm->CurrentState(), before);
    EXPECT_TRUE(fsm->IsRunning());
}

TEST(Fsm, CreateRegistersInListOrderAndInitialisesEachStateAtOnce)
{
    Bench bench;
    auto fsm = bench.MakeAB();
    EXPECT_EQ(bench.journal, (Journal { "A.OnInit", "B.OnInit" }));
    // The types come back in the order of the list given to Create.
    EXPECT_EQ(fsm->GetStateTypes(), (std::vector { StateType::Of<StateA>(), StateType::Of<StateB>() }));
    EXPECT_EQ(fsm->Owner(), &bench.owner);
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_EQ(fsm->CurrentState(), nullptr);
}

TEST(Fsm, TwoSubclassesOfOneStateClassAreDifferentStates)
{
    Bench bench;
    // Create does not report a duplicate here, so registration goes by the exact declared type.
    auto fsm = Machine::Create(&bench.owner, bench.States({ "A", "SubA" }));
    EXPECT_NE(fsm->GetState<StateA>(), nullptr);
    EXPECT_NE(fsm->GetState<SubStateA>(), nullptr);
    // One side is cast to the common State base so that the two pointers can be compared; they
    // must be different instances.
    EXPECT_NE(static_cast<State*>(fsm->GetState<StateA>()), fsm->GetState<SubStateA>());
}

TEST(Fsm, CreateRefusesAStateClassThatDoesNotDeclareItsOwnType)
{
    Bench bench;
    Machine::StateList states;
    states.push_back(std::make_unique<UndeclaredSubStateA>(bench.journal, "U"));
    // The failure expected here is a std::logic_error, not the FsmException used for the refusals
    // in the table.
    EXPECT_THROW(Machine::Create(&bench.owner, std::move(states)), std::logic_error);
}

TEST(Fsm, StartEntersOnlyTheGivenState)
{
    Bench bench;
    auto fsm = bench.MakeAB();
    bench.journal.clear();
    // Starts with the second state in the list, which shows that the order of registration does
    // not decide where the machine begins.
    fsm->Start(StateType::Of<StateB>());
    EXPECT_EQ(bench.journal, (Journal { "B.OnEnter" }));
    EXPECT_TRUE(fsm->IsRunning());
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<StateB>());
}

TEST(Fsm, UpdateReachesOnlyTheCurrentStateAndNothingBeforeStart)
{
    Bench bench;
    auto fsm = bench.MakeAB();
    bench.journal.clear();
    // Before Start this does nothing and does not fail, so a host may update a machine that is not
    // running yet.
    fsm->Update();
    EXPECT_TRUE(bench.journal.empty());
    fsm->Start<StateA>();
    fsm->Update();
    EXPECT_EQ(bench.journal, (Journal { "A.OnEnter", "A.OnUpdate" }));
}

TEST(Fsm, ChangeStateLeavesTheCurrentStateThenEntersTheTarget)
{
    Bench bench;
    auto fsm = bench.MakeRunningAB();
    bench.journal.clear();
    fsm->ChangeState<StateB>();
    EXPECT_EQ(bench.journal, (Journal { "A.OnLeave", "B.OnEnter" }));
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<StateB>());
}

TEST(Fsm, ChangeStateToTheCurrentStateLeavesAndReentersIt)
{
    Bench bench;
    auto fsm = bench.MakeRunningAB();
    bench.journal.clear();
    // There is no shortcut for the state that is already current: it is left and entered again
    // like any other target.
    fsm->ChangeState(StateType::Of<StateA>());
    EXPECT_EQ(bench.journal, (Journal { "A.OnLeave", "A.OnEnter" }));
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<StateA>());
}

TEST(Fsm, AStateMovesOnFromItsOwnUpdate)
{
    Bench bench;
    auto fsm = bench.MakeRunningAB();
    // The hook gets the machine and the state itself, and asks for the change while Update is
    // still running.
    fsm->GetState<StateA>()->onUpdate = [](Machine& machine, RecordingState& self) { self.MoveTo<StateB>(machine); };
    bench.journal.clear();
    fsm->Update();
    // The change happens at once inside Update, and B gets no OnUpdate in that same call.
    EXPECT_EQ(bench.journal, (Journal { "A.OnUpdate", "A.OnLeave", "B.OnEnter" }));
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<StateB>());
}

namespace {

class Throwing : public StateB {
    FSM_STATE(Throwing, "Tests.Fsm.Throwing")
public:
    using StateB::StateB;
    // Throws without writing to the journal, in place of the recorded OnEnter of StateB.
    void OnEnter(Machine&) override { throw std::runtime_error("enter failed"); }
};

}

TEST(Fsm, AnExceptionFromOnEnterPassesThroughAfterTheSwitch)
{
    Bench bench;
    Machine::StateList states = bench.States({ "A" });
    states.push_back(std::make_unique<Throwing>(bench.journal, "T"));
    auto fsm = Machine::Create(&bench.owner, std::move(states));
    fsm->Start<StateA>();
    EXPECT_THROW(fsm->ChangeState<Throwing>(), std::runtime_error);
    // The target becomes current before its OnEnter runs, so an exception there is not rolled
    // back: A has been left and Throwing stays current.
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<Throwing>());
}

TEST(Fsm, GetStateGivesTheRegisteredInstanceOrNone)
{
    Bench bench;
    auto fsm = bench.MakeAB();
    EXPECT_EQ(fsm->GetState(StateType::Of<StateB>()), fsm->GetState<StateB>());
    EXPECT_NE(fsm->GetState<StateB>(), nullptr);
    // A valid state type that was not registered gives null, while a missing type or a class that
    // is no state throws, as the table shows.
    EXPECT_EQ(fsm->GetState(StateType::Of<StateC>()), nullptr);
    EXPECT_EQ(fsm->GetState<StateC>(), nullptr);
}

TEST(Fsm, DataNamesAreExactAndTheLastWriteWins)
{
    Bench bench;
    auto fsm = bench.MakeAB();
    fsm->SetData("Gold", 1);
    fsm->SetData("gold", 2);
    // Replaces the 1 stored first under "Gold"; "gold" is a separate name and keeps its 2.
    fsm->SetData("Gold", 3);
    EXPECT_EQ(fsm->GetData<int>("Gold"), 3);
    EXPECT_EQ(fsm->GetData<int>("gold"), 2);
    EXPECT_FALSE(fsm->HasData("GOLD"));
    // Reading an absent name is no error: the untyped form gives an empty std::any, the typed one
    // std::nullopt.
    EXPECT_FALSE(fsm->GetData("GOLD").has_value());
    EXPECT_EQ(fsm->GetData<int>("GOLD"), std::nullopt);
    EXPECT_EQ(std::any_cast<int>(fsm->GetData("gold")), 2);
}

TEST(Fsm, ANullValueIsStoredAndReadsAsNone)
{
    Bench bench;
    auto fsm = bench.MakeAB();
    fsm->SetData("Empty", nullptr);
    // HasData is what tells a stored null from a name that was never set, since both getters read
    // the same in the two cases.
    EXPECT_TRUE(fsm->HasData("Empty"));
    EXPECT_FALSE(fsm->GetData("Empty").has_value());
    // The typed read of a null gives nullopt and does not fail as a wrong type would.
    EXPECT_EQ(fsm->GetData<std::string>("Empty"), std::nullopt);
}

TEST(Fsm, GetDataOfAnotherTypeIsAnInvalidCast)
{
    Bench bench;
    auto fsm = bench.MakeAB();
    fsm->SetData("Name", std::string("Lucky"));
    EXPECT_EQ(fsm->GetData<std::string>("Name"), "Lucky");
    EXPECT_THROW(fsm->GetData<int>("Name"), Core::Fsm::InvalidCastException);
    // The exception must also be catchable as the standard std::bad_cast, for callers that do not
    // know the machine's own type.
    EXPECT_THROW(fsm->GetData<int>("Name"), std::bad_cast);
}

TEST(Fsm, RemoveDataSaysWhetherTheNameWasThere)
{
    Bench bench;
    auto fsm = bench.MakeAB();
    EXPECT_FALSE(fsm->RemoveData("Absent"));
    fsm->SetData("Present", 1.5f);
    EXPECT_TRUE(fsm->RemoveData("Present"));
    EXPECT_FALSE(fsm->HasData("Present"));
    // The first removal deleted the entry, so a repeated one reports false, just like a name that
    // was never set.
    EXPECT_FALSE(fsm->RemoveData("Present"));
}

TEST(Fsm, ClearOfAMachineNeverStartedDestroysEveryStateInOrderWithoutLeaving)
{
    Bench bench;
    auto fsm = bench.MakeAB();
    fsm->SetData("Gold", 1);
    bench.journal.clear();
    fsm->Clear();
    // No "OnLeave" is expected, since there was no current state to leave.
    EXPECT_EQ(bench.journal, (Journal { "A.OnDestroy", "B.OnDestroy" }));
    EXPECT_FALSE(fsm->IsRunning());
    // Clear lets go of the owner, the states and the data together, so the machine is left empty
    // and not merely stopped.
    EXPECT_EQ(fsm->Owner(), nullptr);
    EXPECT_TRUE(fsm->GetStateTypes().empty());
    EXPECT_FALSE(fsm->HasData("Gold"));
}

TEST(Fsm, ClearOfARunningMachineLeavesTheCurrentStateFirst)
{
    Bench bench;
    auto fsm = Machine::Create(&bench.owner, bench.States({ "A", "B" }));
    // Starting with B keeps the two orders apart: B is left first because it is current, and then
    // A and B are destroyed in list order.
    fsm->Start<StateB>();
    bench.journal.clear();
    fsm->Clear();
    EXPECT_EQ(bench.journal, (Journal { "B.OnLeave", "A.OnDestroy", "B.OnDestroy" }));
    EXPECT_EQ(fsm->CurrentState(), nullptr);
}

namespace {

// Clears its machine from inside one chosen hook and notes when that call came
// back, and notes its own end, so the journal shows whether it outlived the call.
class ClearingState : public State {
public:
    ClearingState(Journal& journal, std::string label)
        : m_journal(journal)
        , m_label(std::move(label))
    {
    }
    // Tells OnDestroy, which is a hook, from the real end of the object.
    ~ClearingState() override { m_journal.push_back(m_label + ".~"); }

    // Names the hook that calls Clear. While it is empty no hook matches, so the state only
    // records its calls.
    std::string clearFrom;

    void OnEnter(Machine& fsm) override { Run(fsm, "OnEnter"); }
    void OnUpdate(Machine& fsm) override { Run(fsm, "OnUpdate"); }
    void OnLeave(Machine& fsm) override { Run(fsm, "OnLeave"); }
    void OnDestroy(Machine& fsm) override { Run(fsm, "OnDestroy"); }

private:
    void Run(Machine& fsm, const std::string& hook)
    {
        m_journal.push_back(m_label + "." + hook);
        // Also stops the recursion: when Clear is called from OnUpdate it runs this state's
        // OnLeave and OnDestroy, which do not match and only record themselves.
        if (hook != clearFrom)
            return;
        fsm.Clear();
        // Reads m_label and m_journal after Clear, so the machine must not free its states while
        // one of their hooks is on the stack.
        m_journal.push_back(m_label + "." + hook + " cleared");
    }

    Journal& m_journal;
    std::string m_label;
};

// Two separate types are needed because a machine holds just one state of each type.
class ClearingA : public ClearingState {
    FSM_STATE(ClearingA, "Tests.Fsm.ClearingA")
public:
    using ClearingState::ClearingState;
};

class ClearingB : public ClearingState {
    FSM_STATE(ClearingB, "Tests.Fsm.ClearingB")
public:
    using ClearingState::ClearingState;
};

// The clearer is "A" or "B" and picks the state that gets the hook name; drive then makes the
// machine calls that lead to that hook.
struct ClearFromHookCase {
    const char* what;
    const char* clearer;
    const char* hook;
    std::function<void(Machine&)> drive;
    Journal expected;
};

}

TEST(Fsm, AStateThatClearsItsMachineLivesUntilTheOutermostCallReturns)
{
    const ClearFromHookCase cases[] = {
        { "OnUpdate, in Update", "A", "OnUpdate",
            [](Machine& fsm) {
                fsm.Start<ClearingA>();
                fsm.Update();
            },
            { "A.OnEnter", "A.OnUpdate", "A.OnLeave", "A.OnDestroy", "B.OnDestroy", "A.OnUpdate cleared", "A.~",
                "B.~" } },
        { "OnEnter, in Start", "A", "OnEnter", [](Machine& fsm) { fsm.Start(StateType::Of<ClearingA>()); },
            { "A.OnEnter", "A.OnLeave", "A.OnDestroy", "B.OnDestroy", "A.OnEnter cleared", "A.~", "B.~" } },
        { "OnLeave, in ChangeState: the target is never entered", "A", "OnLeave",
            [](Machine& fsm) {
                fsm.Start<ClearingA>();
                // A calls Clear while it is being left. Its OnLeave is not repeated, and
                // ChangeState must notice that the machine is now empty and stop before entering
                // B.
                fsm.ChangeState<ClearingB>();
            },
            { "A.OnEnter", "A.OnLeave", "A.OnDestroy", "B.OnDestroy", "A.OnLeave cleared", "A.~", "B.~" } },
        { "the target's OnEnter, in ChangeState", "B", "OnEnter",
            [](Machine& fsm) {
                fsm.Start<ClearingA>();
                // B is already current when its OnEnter runs, so Clear leaves B and not A, and
                // then destroys both in list order.
                fsm.ChangeState<ClearingB>();
            },
            { "A.OnEnter", "A.OnLeave", "B.OnEnter", "B.OnLeave", "A.OnDestroy", "B.OnDestroy", "B.OnEnter cleared",
                "A.~", "B.~" } },
        { "OnLeave, in Clear: left once", "A", "OnLeave",
            [](Machine& fsm) {
                fsm.Start<ClearingA>();
                // The Clear made from OnLeave is nested in this one and runs no hooks: "A.OnLeave
                // cleared" directly follows "A.OnLeave", and the outer call then carries on with
                // the OnDestroy hooks.
                fsm.Clear();
            },
            { "A.OnEnter", "A.OnLeave", "A.OnLeave cleared", "A.OnDestroy", "B.OnDestroy", "A.~", "B.~" } },
        { "OnDestroy, in Clear: destroyed once", "A", "OnDestroy", [](Machine& fsm) { fsm.Clear(); },
            { "A.OnDestroy", "A.OnDestroy cleared", "B.OnDestroy", "A.~", "B.~" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench;
        Machine::StateList states;
        states.push_back(std::make_unique<ClearingA>(bench.journal, "A"));
        states.push_back(std::make_unique<ClearingB>(bench.journal, "B"));
        auto fsm = Machine::Create(&bench.owner, std::move(states));
        // The cast gives both branches of the conditional a common type; the ClearingB pointer
        // converts by itself.
        ClearingState* clearer = std::string_view(c.clearer) == "A"
            ? static_cast<ClearingState*>(fsm->GetState<ClearingA>())
            : fsm->GetState<ClearingB>();
        // Set on the registered instance after Create and before drive starts the machine, so only
        // the chosen state clears.
        clearer->clearFrom = c.hook;
        c.drive(*fsm);
        // The machine object is still alive here, so the "~" entries come from the end of the
        // cleared call and not from the machine's own destructor.
        EXPECT_EQ(bench.journal, c.expected);
        // Whichever hook cleared the machine, it must end in the same empty condition as after a
        // plain Clear.
        EXPECT_FALSE(fsm->IsRunning());
        EXPECT_EQ(fsm->CurrentState(), nullptr);
        EXPECT_EQ(fsm->Owner(), nullptr);
        EXPECT_TRUE(fsm->GetStateTypes().empty());
    }
}
