#pragma once

#include "engine/Audio/SoundSynth.h"

namespace Engine {

// Music and sound effects through SDL2_mixer. The master volume and the
// music switch take effect at once. When no audio device opens, the game
// goes on silent (one log line says so) and every call here does nothing
// but remember the settings. Nothing opens the device until it is asked to:
// headless runs play silent without one.
class Audio {
public:
    // Opens the device and makes the sounds; true when sound will play. Safe to call again.
    static bool Open();
    // From now on the first sound opens the device: music that is to play opens it at once, else the
    // first effect does. Until then nothing is opened, nothing made, nothing waited for.
    static void OpenAtFirstSound();
    static bool IsOpen();
    // Stops and frees every sound and waits for the device's thread to end.
    static void Close();
    // For the program's exit: stops and frees every sound, but leaves the device and its thread to the
    // process's end, as closing waits for that thread. SDL_Quit would close it: call SDL_QuitSubSystem
    // for the other subsystems instead. A later Open takes up the same device.
    static void CloseWithoutWaiting();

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
