#include "Core/Fsm/FsmComponent.h"

#include "engine/Runtime/Player.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Scene.h"

#include <gtest/gtest.h>

namespace {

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
    auto* counting = fsm->GetState<Counting>();
    host->SetFsm(std::move(fsm));
    player.Tick();
    EXPECT_EQ(counting->updates, 0);
    host->StartFsm(Core::Fsm::StateType::Of<Counting>());
    player.Tick();
    player.Tick();
    EXPECT_EQ(counting->updates, 2);
    EXPECT_EQ(counting->owner, host);
}

TEST_F(HostScene, StartFsmChecksTheStateTypeAtRunTime)
{
    std::array<std::unique_ptr<Core::Fsm::FsmState<Host>>, 1> states { std::make_unique<Counting>() };
    host->SetFsm(Core::Fsm::FsmComponent::CreateFsm(host, states));
    try {
        host->StartFsm<Host>();
        ADD_FAILURE() << "no failure";
    } catch (const Core::Fsm::FsmException& e) {
        EXPECT_STREQ(e.what(), "State type 'Tests.Fsm.Host' is invalid.");
    }
}
