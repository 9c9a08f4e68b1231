#pragma once

#include "Core/MusicAndSound/SoundManager.h"

#include "engine/Scene/Behaviour.h"

#include <memory>

namespace Core::MusicAndSound {

// Owns the sound settings for the run.
class SoundComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(SoundComponent, "Core.MusicAndSound.SoundComponent")
public:
    MusicAndSound::SoundManager& SoundManager() const { return *m_SoundManager; }

private:
    std::unique_ptr<MusicAndSound::SoundManager> m_SoundManager { std::make_unique<MusicAndSound::SoundManager>() };
};

}
