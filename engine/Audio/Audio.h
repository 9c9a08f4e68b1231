#pragma once

#include "engine/Audio/SoundSynth.h"

namespace Engine {

// Music and sound effects through SDL2_mixer. The master volume and the
// music switch take effect at once. When no audio device opens, the game
// goes on silent (one log line says so) and every call here does nothing
// but remember the settings. Headless runs use SDL's dummy audio driver.
class Audio {
public:
    // Opens the device and makes the sounds; true when sound will play. Safe to call again.
    static bool Open();
    static void Close();

    // Starts the looping music track, if the music switch is on.
    static void PlayMusic();
    static void StopMusic();
    static bool IsMusicPlaying();
    static void PlayEffect(SoundEffect effect);

    // 0 (silent) to 1 (full); other values are clamped. The volume is what
    // the slider shows; the output follows the ear (OutputGain).
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    // The gain a volume plays at: its cube, so equal steps of the slider
    // sound about equally loud (0.5 is -18 dB, 0.3 is -31 dB); 0 is silent, 1 full.
    static float OutputGain(float volume);
    // Off pauses the music at once; on resumes it when it was asked to play.
    static void SetMusicEnabled(bool enabled);
    static bool IsMusicEnabled();
};

}
