#include "Core/MusicAndSound/SoundComponent.h"

#include "engine/Audio/Audio.h"

namespace Core::MusicAndSound {

void SoundComponent::Awake()
{
    // The output starts from this run's values: nothing is kept from an earlier launch.
    Engine::Audio::SetMasterVolume(m_SoundManager->soundVolume.Value());
    Engine::Audio::SetMusicEnabled(m_SoundManager->musicActive.Value());
    m_volumeListener
        = m_SoundManager->soundVolume.OnValueChange.Add([](float volume) { Engine::Audio::SetMasterVolume(volume); });
    m_musicListener
        = m_SoundManager->musicActive.OnValueChange.Add([](bool active) { Engine::Audio::SetMusicEnabled(active); });
    Engine::Audio::PlayMusic();
}

void SoundComponent::OnDestroy()
{
    m_SoundManager->soundVolume.OnValueChange.Remove(m_volumeListener);
    m_SoundManager->musicActive.OnValueChange.Remove(m_musicListener);
    Engine::Audio::StopMusic();
}

}
