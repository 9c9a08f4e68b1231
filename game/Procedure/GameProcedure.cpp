#include "Procedure/GameProcedure.h"

#include "Core/CoreComponent.h"
#include "Main.h"
#include "Resource/GameResourceComponent.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"
#include "engine/Runtime/Time.h"

namespace Procedure {

void GameProcedure::OnEnter(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnEnter(fsm);
    // 继续游戏 and 新游戏 both come here: each starts a session of play.
    if (auto main = Main::Instance())
        main->session.Begin(Engine::Time::RealtimeSinceStartupAsDouble());
    Core::CoreComponent::UIManager()->LoadUIFormPathAsync(UI::UIConfig::MenuUI, UI::LoadMode::Additive);
    Core::CoreComponent::GameResourceComponent()->Init();
}

}
