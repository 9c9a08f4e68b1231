#include "Core/CoreComponent.h"

#include "Account/AccountComponent.h"
#include "Core/Asset/AssetComponent.h"
#include "Core/MusicAndSound/SoundComponent.h"
#include "Core/Procedure/ProcedureComponent.h"
#include "Resource/GameResourceComponent.h"
#include "UI/UIManager.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"

namespace Core {

void CoreComponent::Awake()
{
    BuildComponentParameter();
}

void CoreComponent::BuildComponentParameter()
{
    Engine::Scene& scene = *gameObject().GetScene();
    m_AssetComponent = scene.FindObjectOfType<Asset::AssetComponent>();
    m_ProcedureComponent = scene.FindObjectOfType<Procedure::ProcedureComponent>();
    m_SoundComponent = scene.FindObjectOfType<MusicAndSound::SoundComponent>();
    m_UIManager = scene.FindObjectOfType<::UI::UIManager>();
    m_AccountCompont = scene.FindObjectOfType<::Account::AccountComponent>();
    m_GameResourceComponent = scene.FindObjectOfType<::Resource::GameResourceComponent>();
}

}
