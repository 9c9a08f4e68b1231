/*
 * Checks the procedure by itself in a state machine built by hand, without the login that would
 * normally lead to it. The fixture supplies the UI package, the resource component and the core
 * registry. The test starts the machine and looks at the results before any update has run.
 */
#include "Procedure/GameProcedure.h"

#include "Core/CoreComponent.h"
#include "Core/Procedure/ProcedureComponent.h"
#include "Resource/GameResourceComponent.h"
#include "game/UI/UiPackageFixture.h"

namespace {

// The test package's stand-in menu stands where the game's own will be.
class GameProcedureTest : public UITests::UiPackageFixture {
protected:
    void SetUp() override
    {
        UiPackageFixture::SetUp();
        resources = scene.CreateGameObject("GameResourceComponent").AddComponent<Resource::GameResourceComponent>();
        scene.CreateGameObject("Core").AddComponent<Core::CoreComponent>();
    }

    Resource::GameResourceComponent* resources {};
};

}

TEST_F(GameProcedureTest, EnteringOpensTheMenuAndStartsTheResourcesAtOnce)
{
    Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>::StateList states;
    states.push_back(std::make_unique<Procedure::GameProcedure>());
    // A host that never starts its own machine.
    auto& hostObject = scene.CreateGameObject("ProcedureComponent");
    // The object is made inactive before the component is added, so the component's own start-up
    // does not run beside the machine built below.
    hostObject.SetActive(false);
    auto* host = hostObject.AddComponent<Core::Procedure::ProcedureComponent>();
    auto fsm = Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>::Create(host, std::move(states));
    fsm->Start<Procedure::GameProcedure>();

    // No update lies between Start and these checks, so the menu and the resource system must
    // exist by the time Start returns.
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
    EXPECT_EQ(manager->GetTopUI()->Path(), UI::UIConfig::MenuUI);
    EXPECT_NE(resources->GetResourceSystem(), nullptr);
    // It stays: its update changes nothing.
    fsm->Update();
    EXPECT_EQ(fsm->CurrentState()->GetStateType(), Core::Fsm::StateType::Of<Procedure::GameProcedure>());
}
