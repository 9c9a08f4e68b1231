#pragma once

#include "Core/MusicAndSound/SoundManager.h"
#include "engine/Runtime/Subscription.h"
#include "engine/Scene/Behaviour.h"

#include <memory>

namespace Core::MusicAndSound {

// Owns the sound settings for the run and makes them heard: from its
// creation the music loop plays, and the volume and the music switch go
// straight to the audio output.
class SoundComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(SoundComponent, "Core.MusicAndSound.SoundComponent")
public:
    MusicAndSound::SoundManager& SoundManager() const { return *m_SoundManager; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<MusicAndSound::SoundManager> m_SoundManager { std::make_unique<MusicAndSound::SoundManager>() };
    Engine::Subscription m_volumeChanged;
    Engine::Subscription m_musicChanged;
};

}
