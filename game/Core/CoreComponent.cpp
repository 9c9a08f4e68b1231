/*
 * Fills the static service references from the scene when the component awakes, then gives the
 * login messages a display that forwards to the registry's UI manager. The display fetches that
 * manager on every call, so it follows whatever the registry holds at that moment.
 */
#include "Core/CoreComponent.h"

#include "Account/AccountComponent.h"
#include "Account/ILoginMessages.h"
#include "Account/LoginMessages.h"
#include "Core/Asset/AssetComponent.h"
#include "Core/MusicAndSound/SoundComponent.h"
#include "Core/Procedure/ProcedureComponent.h"
#include "Resource/GameResourceComponent.h"
#include "UI/UIManager.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"

namespace Core {

namespace {

// The login's dialogs open on the registry's UI manager while there is one.
class UIManagerMessages final : public Account::ILoginMessages {
public:
    bool OpenMessage(const std::string& message) override
    {
        auto ui = CoreComponent::UIManager();
        if (ui)
            ui->OpenMessageUI(message);
        // False tells the caller that there was no UI manager and the message was not opened.
        return static_cast<bool>(ui);
    }
    bool OpenNotice(const std::string& notice) override
    {
        auto ui = CoreComponent::UIManager();
        if (ui)
            ui->OpenNoticeUI(notice);
        return static_cast<bool>(ui);
    }
};

// Has static storage because its address is passed to LoginMessages, and it must stay valid after
// the component is gone.
UIManagerMessages uiManagerMessages;

}

void CoreComponent::Awake()
{
    BuildComponentParameter();
}

void CoreComponent::BuildComponentParameter()
{
    // Every Awake overwrites all six shared references, so a later instance replaces what an
    // earlier one found.
    Engine::Scene& scene = *gameObject().GetScene();
    m_AssetComponent = scene.FindObjectOfType<Asset::AssetComponent>();
    m_ProcedureComponent = scene.FindObjectOfType<Procedure::ProcedureComponent>();
    m_SoundComponent = scene.FindObjectOfType<MusicAndSound::SoundComponent>();
    m_UIManager = scene.FindObjectOfType<::UI::UIManager>();
    m_AccountCompont = scene.FindObjectOfType<::Account::AccountComponent>();
    m_GameResourceComponent = scene.FindObjectOfType<::Resource::GameResourceComponent>();
    ::Account::LoginMessages::SetDisplay(&uiManagerMessages);
}

}
