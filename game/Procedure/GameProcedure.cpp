/*
 * Opens the menu, then initialises the game resources, all on entry; with no update step of its
 * own, it requests no further state.
 */
#include "Procedure/GameProcedure.h"

#include "Core/CoreComponent.h"
#include "Resource/GameResourceComponent.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"

namespace Procedure {

void GameProcedure::OnEnter(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnEnter(fsm);
    Core::CoreComponent::UIManager()->LoadUIFormPathAsync(UI::UIConfig::MenuUI, UI::LoadMode::Additive);
    Core::CoreComponent::GameResourceComponent()->Init();
}

}
