/*
 * The abstract sound controls: a volume, a music switch and a sound trigger.
 */
#pragma once

namespace Core::MusicAndSound {

class ISoundManager {
public:
    virtual ~ISoundManager() = default;

    virtual void SetVolume(float value) = 0;
    virtual void PlaySound() = 0;
    virtual void SetMusicActive(bool active) = 0;
};

}
