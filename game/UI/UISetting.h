#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Ref.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"

namespace UI {

// The settings form: close, quit, the volume slider and music switch of
// the sound manager, the switch for less motion (MotionSetting), and the
// language: its button names the language in use, and a tap changes to the
// other one at once and keeps the choice. The form is cached, so the controls
// are bound once and keep the values they were left with.
class UISetting : public Engine::Behaviour {
    ENGINE_COMPONENT(UISetting, "UI.UISetting")
public:
    void Reflect(Engine::Fields& f)
    {
        f("closeButton", closeButton);
        f("exitButton", exitButton);
        f("soundSlider", soundSlider);
        f("musicToggle", musicToggle);
        f("reduceMotionToggle", reduceMotionToggle);
        f("languageButton", languageButton);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Close();
    void Quit();
    void SwitchLanguage();

    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> exitButton;
    Engine::Ref<Engine::Slider> soundSlider;
    Engine::Ref<Engine::Toggle> musicToggle;
    Engine::Ref<Engine::Toggle> reduceMotionToggle;
    Engine::Ref<Engine::Button> languageButton;
};

}
