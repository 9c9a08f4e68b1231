/*
 * Checks how the start-up's privacy step begins and ends, by running frames of the game in a
 * harness and clicking the form's accept button. IsIn asks the scene's ProcedureComponent which
 * state its machine is in, and the stored "Accept" key shows whether a click reached the
 * procedure. The move to the next state happens in an update and not in the click, so a frame has
 * to run between the click and the check.
 */
#include "Procedure/PrivacyProcedure.h"

#include "Core/Procedure/ProcedureComponent.h"
#include "Procedure/InitAssetProcedure.h"
#include "engine/UI/Button.h"
#include "game/GameHarness.h"

using GameTests::GameHarness;

namespace {

bool IsIn(GameHarness& game, Core::Fsm::StateType state)
{
    auto* host = game.scene().FindObjectOfType<Core::Procedure::ProcedureComponent>();
    // A missing host, a machine of another type or one without a current state all make the answer
    // false.
    auto* fsm
        = host ? dynamic_cast<const Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>*>(host->GetFsm()) : nullptr;
    return fsm && fsm->CurrentState() && fsm->CurrentState()->GetStateType() == state;
}

}

TEST(PrivacyProcedure, FirstLaunchWaitsForAcceptanceAndMovesOnInTheNextUpdate)
{
    GameHarness game({ .privacyAccepted = false });
    game.Frames(5);
    EXPECT_TRUE(IsIn(game, Core::Fsm::StateType::Of<Procedure::PrivacyProcedure>()));
    ASSERT_NE(game.Find("/UI/PrivacyUI", Engine::ScriptRunner::Hidden::Skip), nullptr);
    // Two clicks before the next update: stored twice, one move.
    auto* accept = game.Get<Engine::Button>("acceptButton");
    accept->onClick.Invoke();
    accept->onClick.Invoke();
    EXPECT_TRUE(Engine::StoredSettings::HasKey("Accept"));
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "StoredSettings.json"));
    game.Frames(1);
    EXPECT_FALSE(IsIn(game, Core::Fsm::StateType::Of<Procedure::PrivacyProcedure>()));
    EXPECT_EQ(game.Find("PrivacyUI"), nullptr);
}

TEST(PrivacyProcedure, AStoredAcceptOfAnyValueSkipsTheForm)
{
    // The value 0 shows that the key's presence counts as acceptance, whatever it holds.
    GameHarness game({ .privacyAccepted = true, .acceptValue = 0 });
    game.Frames(1);
    EXPECT_EQ(game.Find("PrivacyUI"), nullptr);
    EXPECT_FALSE(IsIn(game, Core::Fsm::StateType::Of<Procedure::PrivacyProcedure>()));
}

TEST(PrivacyProcedure, TheFormOutlivingItsProcedureCallsNothingIntoIt)
{
    GameHarness game({ .privacyAccepted = false });
    game.Frames(1);
    auto* host = game.scene().FindObjectOfType<Core::Procedure::ProcedureComponent>();
    ASSERT_NE(host, nullptr);
    // A new machine replaces the old one and frees its states without leaving them: the form stays.
    Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>::StateList states;
    states.push_back(std::make_unique<Procedure::InitAssetProcedure>());
    host->SetFsm(Core::Fsm::FsmComponent::CreateFsm(host, std::move(states)));
    auto* accept = game.Get<Engine::Button>("acceptButton");
    ASSERT_NE(accept, nullptr);
    accept->onClick.Invoke();
    // A click that still reached the procedure would have stored the key.
    EXPECT_FALSE(Engine::StoredSettings::HasKey("Accept"));
}
