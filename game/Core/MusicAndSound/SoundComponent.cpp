#include "Core/MusicAndSound/SoundComponent.h"

#include "engine/Audio/Audio.h"

namespace Core::MusicAndSound {

void SoundComponent::Awake()
{
    // The output starts from this run's values: nothing is kept from an earlier launch.
    Engine::Audio::SetMasterVolume(m_SoundManager->soundVolume.Value());
    Engine::Audio::SetMusicEnabled(m_SoundManager->musicActive.Value());
    m_volumeChanged = m_SoundManager->soundVolume.OnValueChange.Subscribe(&Engine::Audio::SetMasterVolume);
    m_musicChanged = m_SoundManager->musicActive.OnValueChange.Subscribe(&Engine::Audio::SetMusicEnabled);
    Engine::Audio::PlayMusic();
}

void SoundComponent::OnDestroy()
{
    m_volumeChanged.Reset();
    m_musicChanged.Reset();
    Engine::Audio::StopMusic();
}

}
