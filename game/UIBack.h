#pragma once

#include "engine/Runtime/Subscription.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"

// Makes `backButton` perform the UI manager's back action; unset, it does nothing.
class UIBack : public Engine::Behaviour {
    ENGINE_COMPONENT(UIBack, "UIBack")
public:
    Engine::Ref<Engine::Button> backButton;

    void Reflect(Engine::Fields& f) { f("backButton", backButton); }

protected:
    void Start() override;

private:
    void Back();

    Engine::Subscription m_backClick;
};
