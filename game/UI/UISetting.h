#pragma once

#include "engine/Assets/Language.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Ref.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

namespace UI {

// The settings form: close, quit, the volume slider and music switch of
// the sound manager, the switch for less motion (MotionSetting), the session
// reminder's interval, and the language: its button names the language in
// use, and a tap changes to the other one at once and keeps the choice. The
// form is cached, so the controls are bound once and keep the values they were left with.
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
        f("reminderButton", reminderButton);
        f("reminderText", reminderText);
        f("languageButton", languageButton);
    }

    static constexpr const char* ReminderOffText = Engine::Translatable("关");
    static constexpr const char* ReminderMinutesText = Engine::Translatable("{0} 分钟");

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Close();
    void Quit();
    void ShowReminder();
    void StepReminder();
    void SwitchLanguage();

    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> exitButton;
    Engine::Ref<Engine::Slider> soundSlider;
    Engine::Ref<Engine::Toggle> musicToggle;
    Engine::Ref<Engine::Toggle> reduceMotionToggle;
    // 游戏时长提醒: a tap steps through off, 15, 30 and 60 minutes.
    Engine::Ref<Engine::Button> reminderButton;
    Engine::Ref<Engine::Text> reminderText;
    Engine::Ref<Engine::Button> languageButton;
};

}
