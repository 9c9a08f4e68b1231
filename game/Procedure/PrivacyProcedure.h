/*
 * Declares the state that asks for the privacy terms, with the prompt it creates, the
 * subscriptions to its two buttons and the flag that ends the wait.
 */
#pragma once

#include "Core/Procedure/ProcedureState.h"
#include "UI/UIPrivacy.h"
#include "engine/Runtime/Subscription.h"
#include "engine/Runtime/WeakSelf.h"
#include "engine/Scene/Ref.h"
#include "engine/UI/Button.h"

#include <string>

namespace Procedure {

// Asks once per device for the privacy terms; declining quits.
class PrivacyProcedure : public Core::Procedure::ProcedureState {
    FSM_STATE(PrivacyProcedure, "Procedure.PrivacyProcedure")
public:
    PrivacyProcedure() = default;

    void OnEnter(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm) override;
    void OnUpdate(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm) override;
    void OnLeave(Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>& fsm) override;

private:
    void InitAcceptUI();
    void Accept();
    void Decline();

    Engine::Ref<UI::UIPrivacy> m_PrivacyUI;
    Engine::Ref<Engine::Button> m_AcceptButton;
    // Set by a stored answer on entry or by a click on accept; both ways leave through OnUpdate.
    bool m_AcceptPrivay { false };
    // Name of the stored setting; changing it would make devices that had accepted ask again.
    std::string m_AcceptKey { "Accept" };
    // Declared last: dropped first, before the state it calls into.
    Engine::WeakSelf<PrivacyProcedure> m_self { this };
    Engine::Subscription m_acceptClick;
    Engine::Subscription m_declineClick;
};

}
