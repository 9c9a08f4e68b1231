/*
 * Connects the settings form's controls to the language, motion and sound settings. Start copies
 * current values into the toggles and the slider and then listens, so later changes go straight to
 * the setting; OnDestroy detaches those value listeners.
 */
#include "UI/UISetting.h"

#include "Core/CoreComponent.h"
#include "Core/MusicAndSound/SoundComponent.h"
#include "UI/MotionSetting.h"
#include "UI/UIManager.h"
#include "engine/Assets/Language.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Log.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"

namespace UI {

void UISetting::Close()
{
    // Closing through the manager also takes the form off the stack, which hiding it alone would
    // not do.
    if (UIManager::Instance())
        UIManager::Instance()->CloseUI(&gameObject());
}

void UISetting::Quit()
{
    Engine::Application::Quit();
}

void UISetting::SwitchLanguage()
{
    // Any current language other than Chinese switches to Chinese.
    bool chinese = Engine::Language::Current() == Engine::LanguageCode::Chinese;
    Engine::Language::Choose(chinese ? Engine::LanguageCode::English : Engine::LanguageCode::Chinese);
}

void UISetting::Start()
{
    if (closeButton) {
        closeButton->onClick.AddListener(Engine::Bind(this, &UISetting::Close));
    }
    if (exitButton)
        exitButton->onClick.AddListener(Engine::Bind(this, &UISetting::Quit));
    if (reduceMotionToggle) {
        reduceMotionToggle->SetIsOn(MotionSetting::IsReduced());
        reduceMotionToggle->onValueChanged.AddListener(&MotionSetting::SetReduced);
    }
    if (languageButton)
        languageButton->onClick.AddListener(Engine::Bind(this, &UISetting::SwitchLanguage));

    // Comes after the controls that need no sound, so the early return leaves closing, quitting,
    // motion and language working.
    auto sound = Core::CoreComponent::SoundComponent();
    if (!sound) {
        Engine::Log::Warn("UI.UISetting: no sound component; the volume and music controls do nothing");
        return;
    }
    // Each control shows the value before it listens, so setting it up changes no setting.
    if (soundSlider) {
        soundSlider->SetValue(sound->SoundManager().soundVolume.Value());
        // Tested again on each change, because the listener runs long after the check in Start.
        soundSlider->onValueChanged.AddListener([sound](float volume) {
            if (sound)
                sound->SoundManager().SetVolume(volume);
        });
    }
    if (musicToggle) {
        musicToggle->SetIsOn(sound->SoundManager().musicActive.Value());
        musicToggle->onValueChanged.AddListener([sound](bool active) {
            if (sound)
                sound->SoundManager().SetMusicActive(active);
        });
    }
}

void UISetting::OnDestroy()
{
    // These listeners are a plain function and lambdas that capture only the sound component, so
    // nothing ties them to this object. RemoveAllListeners drops everything registered on the
    // control, not just what Start added.
    if (soundSlider)
        soundSlider->onValueChanged.RemoveAllListeners();
    if (musicToggle)
        musicToggle->onValueChanged.RemoveAllListeners();
    if (reduceMotionToggle)
        reduceMotionToggle->onValueChanged.RemoveAllListeners();
}

}
