#pragma once

#include "Core/MusicAndSound/ISoundManager.h"
#include "Core/ParameterAttribute.h"

namespace Core::MusicAndSound {

// The player's sound volume and music switch for this run; every launch
// starts again at full volume with music on.
class SoundManager : public ISoundManager {
public:
    ParameterAttribute<float> soundVolume { 1.0f };
    ParameterAttribute<bool> musicActive { true };

    // Stored as given; the settings screen decides the range it offers.
    void SetVolume(float value) override { soundVolume.SetValue(value); }
    void SetMusicActive(bool active) override { musicActive.SetValue(active); }
    // The click effect.
    void PlaySound() override;
};

}
