#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/UI/Button.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/Text.h"

namespace UI {

// The privacy terms form. A click anywhere on it opens the link nearest to
// the pointer in the browser; the privacy procedure binds the two buttons.
class UIPrivacy : public Engine::Behaviour, public Engine::IPointerClickHandler {
    ENGINE_COMPONENT(UIPrivacy, "UI.UIPrivacy")
public:
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Button> unAcceptButton;
    Engine::Ref<Engine::Button> acceptButton;

    void OnPointerClick(Engine::PointerEventData& eventData) override;

    void Reflect(Engine::Fields& f)
    {
        f("text", text);
        f("unAcceptButton", unAcceptButton);
        f("acceptButton", acceptButton);
    }
};

}
