/*
 * Starts the procedure host inside the scene of services and looks at its state machine from
 * outside. The helpers reach the machine through the host's GetFsm, and a probe component records
 * the current procedure at the earliest update. Both tests follow the same order: Build, then
 * Load, then a tick, since the host is not yet running after Load alone.
 */
#include "Core/Fsm/Fsm.h"
#include "Procedure/GameProcedure.h"
#include "Procedure/InitAssetProcedure.h"
#include "Procedure/LoginProcedure.h"
#include "Procedure/PrivacyProcedure.h"
#include "Procedure/UpdateAssetProcedure.h"
#include "game/Core/ServiceScene.h"

#include <vector>

using Core::Fsm::StateType;
using Core::Procedure::ProcedureComponent;
using ProcedureMachine = Core::Fsm::Fsm<ProcedureComponent>;

namespace {

const ProcedureMachine* MachineOf(const ProcedureComponent& host)
{
    // Gives null when the host has no machine yet as well as when the machine is of another type.
    return dynamic_cast<const ProcedureMachine*>(host.GetFsm());
}

StateType CurrentProcedure(const ProcedureComponent& host)
{
    const ProcedureMachine* machine = MachineOf(host);
    // Falls back to the empty type when there is no machine or no current state, so the probe can
    // record "nothing running" as a value that a test can compare.
    return machine && machine->CurrentState() ? machine->CurrentState()->GetStateType() : StateType {};
}

// Runs before every other update and notes what the host looks like then.
class FirstUpdateProbe : public Engine::Behaviour {
    ENGINE_COMPONENT(FirstUpdateProbe, "Tests.FirstUpdateProbe")
public:
    static constexpr int ExecutionOrder = -1000;

    Engine::Ref<ProcedureComponent> host;
    std::vector<StateType> seen;

protected:
    void Update() override { seen.push_back(CurrentProcedure(*host)); }
};

struct ProcedureComponentTest : Tests::ServiceScene { };

}

TEST_F(ProcedureComponentTest, RunsInThePrivacyProcedureBeforeItsFirstFrame)
{
    Build();
    auto* probe = scene.CreateGameObject("Probe").AddComponent<FirstUpdateProbe>();
    // Has to be set before the first tick, because the probe's Update follows host without a
    // check.
    probe->host = procedure;
    Load();
    EXPECT_FALSE(procedure->IsRunning());
    player.Tick();
    ASSERT_EQ(probe->seen.size(), 1u);
    // The probe ran in the very first tick, so the privacy procedure must have been entered before
    // the updates of that frame.
    EXPECT_EQ(probe->seen[0], StateType::Of<Procedure::PrivacyProcedure>());
    EXPECT_TRUE(procedure->IsRunning());
}

TEST_F(ProcedureComponentTest, RegistersTheFiveProceduresInOrderOwnedByTheHost)
{
    Build();
    Load();
    player.Tick();
    const ProcedureMachine* machine = MachineOf(*procedure);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->Owner(), procedure);
    // The comparison includes the order. PrivacyProcedure is registered last although it is the
    // one that runs first, so registration order does not choose the start.
    EXPECT_EQ(machine->GetStateTypes(),
        (std::vector { StateType::Of<Procedure::InitAssetProcedure>(), StateType::Of<Procedure::UpdateAssetProcedure>(),
            StateType::Of<Procedure::LoginProcedure>(), StateType::Of<Procedure::GameProcedure>(),
            StateType::Of<Procedure::PrivacyProcedure>() }));
    EXPECT_EQ(StateType::Of<Procedure::LoginProcedure>().FullName(), "Procedure.LoginProcedure");
}
