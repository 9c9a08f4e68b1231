#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Ref.h"

namespace Core::Asset {
class AssetComponent;
}
namespace Core::MusicAndSound {
class SoundComponent;
}
namespace Core::Procedure {
class ProcedureComponent;
}
namespace UI {
class UIManager;
}
namespace Account {
class AccountComponent;
}
namespace Resource {
class GameResourceComponent;
}

namespace Core {

// The process-wide registry of the scene's six service components. It is
// filled once, when a CoreComponent is created, and outlives that instance;
// the accessors read null for a service that was missing or is gone.
class CoreComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(CoreComponent, "Core.CoreComponent")

public:
    static Engine::Ref<Asset::AssetComponent> AssetComponent() { return m_AssetComponent; }
    static Engine::Ref<Procedure::ProcedureComponent> ProcedureComponent() { return m_ProcedureComponent; }
    static Engine::Ref<MusicAndSound::SoundComponent> SoundComponent() { return m_SoundComponent; }
    static Engine::Ref<::UI::UIManager> UIManager() { return m_UIManager; }
    static Engine::Ref<::Account::AccountComponent> AccountComponent() { return m_AccountCompont; }
    static Engine::Ref<::Resource::GameResourceComponent> GameResourceComponent() { return m_GameResourceComponent; }

protected:
    void Awake() override;

private:
    void BuildComponentParameter();

    static inline Engine::Ref<Asset::AssetComponent> m_AssetComponent;
    static inline Engine::Ref<Procedure::ProcedureComponent> m_ProcedureComponent;
    static inline Engine::Ref<MusicAndSound::SoundComponent> m_SoundComponent;
    static inline Engine::Ref<::UI::UIManager> m_UIManager;
    static inline Engine::Ref<::Account::AccountComponent> m_AccountCompont;
    static inline Engine::Ref<::Resource::GameResourceComponent> m_GameResourceComponent;
};

}
