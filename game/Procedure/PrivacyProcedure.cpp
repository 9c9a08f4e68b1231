/*
 * Shows the privacy prompt unless the stored settings already hold an answer, and keeps the
 * procedures from going further until the terms are accepted. The button handlers only record the
 * answer or quit; OnUpdate polls the resulting flag and changes to the asset procedure, and
 * OnLeave takes the prompt down.
 */
#include "Procedure/PrivacyProcedure.h"

#include "Procedure/InitAssetProcedure.h"
#include "UI/UIConfig.h"
#include "engine/Assets/Resources.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/StoredSettings.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/Instantiate.h"

namespace Procedure {

void PrivacyProcedure::OnEnter(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnEnter(fsm);
    // The key's presence counts, not its value. Decline stores nothing, so the question comes up
    // again at the next launch.
    if (Engine::StoredSettings::HasKey(m_AcceptKey))
        m_AcceptPrivay = true;
    else
        InitAcceptUI();
}

void PrivacyProcedure::InitAcceptUI()
{
    auto* scene = Engine::Scene::Current();
    auto* root = scene->Find("/UI");
    auto prefab = Engine::Resources::Load(UI::UIConfig::PrivacyUiInResources);
    if (!prefab)
        return;
    auto& copy = Engine::Instantiate(prefab->Root(), root);
    m_PrivacyUI = copy.GetComponent<UI::UIPrivacy>();
    if (!m_PrivacyUI)
        return;
    m_AcceptButton = m_PrivacyUI->acceptButton;
    if (m_AcceptButton) {
        m_acceptClick = m_AcceptButton->onClick.Subscribe(Engine::Bind(m_self.Handle(), &PrivacyProcedure::Accept));
    }
    if (auto decline = m_PrivacyUI->unAcceptButton)
        m_declineClick = decline->onClick.Subscribe(Engine::Bind(m_self.Handle(), &PrivacyProcedure::Decline));
}

void PrivacyProcedure::Accept()
{
    // Written through to disk at once, so the answer survives a crash right after the click.
    Engine::StoredSettings::SetInt(m_AcceptKey, 1);
    // Picked up by OnUpdate, so the state is not left from inside the button's own click.
    m_AcceptPrivay = true;
}

void PrivacyProcedure::Decline()
{
    Engine::Application::Quit();
}

void PrivacyProcedure::OnUpdate(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnUpdate(fsm);
    if (m_AcceptPrivay)
        ChangeFsmState<InitAssetProcedure>(fsm);
}

void PrivacyProcedure::OnLeave(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm)
{
    ProcedureState::OnLeave(fsm);
    // Empty when the answer was already stored, since no prompt was created then.
    if (m_PrivacyUI)
        Engine::Destroy(&m_PrivacyUI->gameObject());
}

}
