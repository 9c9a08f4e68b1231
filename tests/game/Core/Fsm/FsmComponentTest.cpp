/*
 * Tests the scene component that hosts a state machine: it takes a machine through SetFsm, starts
 * it through StartFsm, updates it once per player tick and drops it through ClearFsm or another
 * SetFsm. The first tests cover running state, updates and type checks. The last one lets a state
 * remove or replace the machine that is updating it, and uses a journal of hook calls and
 * destructors to show that the state stays alive until its update returns.
 */
#include "Core/Fsm/FsmComponent.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Serves both as the component under test and as the owner type of its machine, so a state reaches
// it through fsm.Owner().
class Host : public Core::Fsm::FsmComponent {
    ENGINE_COMPONENT(Host, "Tests.Fsm.Host")
};

class Counting : public Core::Fsm::FsmState<Host> {
    FSM_STATE(Counting, "Tests.Fsm.Counting")
public:
    void OnUpdate(Core::Fsm::Fsm<Host>& fsm) override
    {
        ++updates;
        owner = fsm.Owner();
    }
    int updates { 0 };
    Host* owner { nullptr };
};

struct HostScene : testing::Test {
    // Members are built in declaration order before this body runs, so the scene exists for the
    // player and the host, and the clock is reset last.
    HostScene() { Engine::Time::Reset(); }

    Engine::Scene scene;
    Engine::Player player { scene };
    Host* host { scene.CreateGameObject("Host").AddComponent<Host>() };
};

}

TEST_F(HostScene, IsRunningFollowsTheHostedMachine)
{
    EXPECT_FALSE(host->IsRunning());
    Core::Fsm::Fsm<Host>::StateList states;
    states.push_back(std::make_unique<Counting>());
    host->SetFsm(Core::Fsm::FsmComponent::CreateFsm(host, std::move(states)));
    // Holding a machine is not enough; the host counts as running only once the machine has been
    // started.
    EXPECT_FALSE(host->IsRunning());
    host->StartFsm<Counting>();
    EXPECT_TRUE(host->IsRunning());
    host->ClearFsm();
    EXPECT_FALSE(host->IsRunning());
}

TEST_F(HostScene, EachFrameUpdatesTheCurrentStateOnce)
{
    Core::Fsm::Fsm<Host>::StateList states;
    states.push_back(std::make_unique<Counting>());
    auto fsm = Core::Fsm::FsmComponent::CreateFsm(host, std::move(states));
    // Fetched before the machine is moved into the host. Moving the unique_ptr leaves the machine
    // and its states where they are, so the pointer stays valid.
    auto* counting = fsm->GetState<Counting>();
    host->SetFsm(std::move(fsm));
    player.Tick();
    EXPECT_EQ(counting->updates, 0);
    host->StartFsm(Core::Fsm::StateType::Of<Counting>());
    player.Tick();
    player.Tick();
    // Three ticks have passed, but the one before StartFsm did not count.
    EXPECT_EQ(counting->updates, 2);
    EXPECT_EQ(counting->owner, host);
}

TEST_F(HostScene, StartFsmChecksTheStateTypeAtRunTime)
{
    // CreateFsm takes an array of states as well as a StateList.
    std::array<std::unique_ptr<Core::Fsm::FsmState<Host>>, 1> states { std::make_unique<Counting>() };
    host->SetFsm(Core::Fsm::FsmComponent::CreateFsm(host, states));
    try {
        // Host is a component and no state, yet this compiles; the mistake shows only at run time,
        // with the declared type name in the message.
        host->StartFsm<Host>();
        ADD_FAILURE() << "no failure";
    } catch (const Core::Fsm::FsmException& e) {
        EXPECT_STREQ(e.what(), "State type 'Tests.Fsm.Host' is invalid.");
    }
}

namespace {

using Journal = std::vector<std::string>;
using HostMachine = Core::Fsm::Fsm<Host>;

// Notes its hooks and its own end; runs a step on its host from its OnUpdate.
class Noting : public Core::Fsm::FsmState<Host> {
public:
    Noting(Journal& journal, std::string label)
        : m_journal(journal)
        , m_label(std::move(label))
    {
    }
    // Marks when the object is really freed, which can be later than its OnDestroy.
    ~Noting() override { Write("~"); }

    // May be left empty; OnUpdate then only records itself.
    std::function<void(Host&, Journal&)> fromUpdate;

    void OnEnter(HostMachine&) override { Write("OnEnter"); }
    void OnUpdate(HostMachine& fsm) override
    {
        Write("OnUpdate");
        if (!fromUpdate)
            return;
        fromUpdate(*fsm.Owner(), m_journal);
        // Reads members after the step may have removed the machine, so it depends on the host
        // keeping the old machine alive until the update is over.
        Write("OnUpdate returned");
    }
    void OnLeave(HostMachine&) override { Write("OnLeave"); }
    void OnDestroy(HostMachine&) override { Write("OnDestroy"); }

private:
    void Write(const char* what) { m_journal.push_back(m_label + "." + what); }

    // Must outlive the state, because the destructor still writes to it.
    Journal& m_journal;
    std::string m_label;
};

class OldState : public Noting {
    FSM_STATE(OldState, "Tests.Fsm.OldState")
public:
    using Noting::Noting;
};

class NewState : public Noting {
    FSM_STATE(NewState, "Tests.Fsm.NewState")
public:
    using Noting::Noting;
};

// The expected journal covers two ticks and starts after the machine was started.
struct ReplaceCase {
    const char* what;
    std::function<void(Host&, Journal&)> fromUpdate;
    Journal expected;
    bool runningAfter;
};

}

TEST(FsmComponent, AStateMayClearOrReplaceItsHostsMachineFromItsOwnUpdate)
{
    // ClearFsm runs OnLeave and OnDestroy inside the call, while SetFsm drops the old machine
    // without either hook. In both cases "old.~" comes only after "old.OnUpdate returned".
    const ReplaceCase cases[] = {
        { "ClearFsm", [](Host& host, Journal&) { host.ClearFsm(); },
            { "old.OnUpdate", "old.OnLeave", "old.OnDestroy", "old.OnUpdate returned", "old.~" }, false },
        { "SetFsm with none", [](Host& host, Journal&) { host.SetFsm(nullptr); },
            { "old.OnUpdate", "old.OnUpdate returned", "old.~" }, false },
        { "ClearFsm, then SetFsm with none",
            [](Host& host, Journal&) {
                host.ClearFsm();
                // Adds nothing after ClearFsm: the expected journal is the same as for ClearFsm
                // alone.
                host.SetFsm(nullptr);
            },
            { "old.OnUpdate", "old.OnLeave", "old.OnDestroy", "old.OnUpdate returned", "old.~" }, false },
        { "SetFsm with a new running machine",
            [](Host& host, Journal& journal) {
                HostMachine::StateList states;
                states.push_back(std::make_unique<NewState>(journal, "new"));
                auto fsm = Core::Fsm::FsmComponent::CreateFsm(&host, std::move(states));
                // Started before it is handed over, so "new.OnEnter" falls inside the old state's
                // update. "new.OnUpdate" appears once, because the first tick still belongs to the
                // old machine and only the second reaches the new one.
                fsm->Start<NewState>();
                host.SetFsm(std::move(fsm));
            },
            { "old.OnUpdate", "new.OnEnter", "old.OnUpdate returned", "old.~", "new.OnUpdate" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Time::Reset();
        Journal journal;
        {
            // The inner block destroys the scene, and with it any machine left, while the journal
            // still exists.
            Engine::Scene scene;
            Engine::Player player { scene };
            auto* host = scene.CreateGameObject("Host").AddComponent<Host>();
            HostMachine::StateList states;
            states.push_back(std::make_unique<OldState>(journal, "old"));
            auto fsm = Core::Fsm::FsmComponent::CreateFsm(host, std::move(states));
            fsm->GetState<OldState>()->fromUpdate = c.fromUpdate;
            host->SetFsm(std::move(fsm));
            host->StartFsm<OldState>();
            // Drops the "old.OnEnter" entry, so the expected lists can begin with the first
            // update.
            journal.clear();
            player.Tick();
            // The second tick shows that the old state gets no further update and that a new
            // machine does.
            player.Tick();
            EXPECT_EQ(journal, c.expected);
            EXPECT_EQ(host->IsRunning(), c.runningAfter);
            journal.clear();
        }
    }
}
