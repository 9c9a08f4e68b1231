/*
 * Hands the machine one instance of each procedure and starts it. The procedures choose their
 * successors themselves by type: privacy leads to asset initialisation, that to login, and login
 * to the game.
 */
#include "Core/Procedure/ProcedureComponent.h"

#include "Procedure/GameProcedure.h"
#include "Procedure/InitAssetProcedure.h"
#include "Procedure/LoginProcedure.h"
#include "Procedure/PrivacyProcedure.h"
#include "Procedure/UpdateAssetProcedure.h"

namespace Core::Procedure {

void ProcedureComponent::Start()
{
    Fsm::Fsm<ProcedureComponent>::StateList procedures;
    procedures.push_back(std::make_unique<::Procedure::InitAssetProcedure>());
    procedures.push_back(std::make_unique<::Procedure::UpdateAssetProcedure>());
    procedures.push_back(std::make_unique<::Procedure::LoginProcedure>());
    procedures.push_back(std::make_unique<::Procedure::GameProcedure>());
    procedures.push_back(std::make_unique<::Procedure::PrivacyProcedure>());
    SetFsm(CreateFsm(this, std::move(procedures)));
    // The start state is named by type, so its place at the end of the list has no effect.
    StartFsm<::Procedure::PrivacyProcedure>();
}

}
