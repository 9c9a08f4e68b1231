/*
 * Plays synthesised music and effects through SDL_mixer, whose functions are called through a
 * table of pointers filled when the device is first opened. One AudioState keeps what the caller
 * wants (volume, music wanted and enabled) apart from what the device holds, so wishes made while
 * it is closed take effect once it opens; ApplyMusicState brings the track in line with them.
 * OpenAtFirstSound arms the device, and an effect or wanted music then opens it. Close gives
 * everything back, whereas CloseWithoutWaiting keeps the device for a later Open.
 */
#include "engine/Audio/Audio.h"

#include "engine/Runtime/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace Engine {

namespace {

// The mixer's library and the sound libraries it pulls in are loaded at the first sound, not at launch.
#define LR_MIXER_FUNCTIONS(X)                                                                                          \
    X(Mix_OpenAudio)                                                                                                   \
    X(Mix_CloseAudio)                                                                                                  \
    X(Mix_AllocateChannels)                                                                                            \
    X(Mix_LoadWAV_RW)                                                                                                  \
    X(Mix_LoadMUS_RW)                                                                                                  \
    X(Mix_FreeChunk)                                                                                                   \
    X(Mix_FreeMusic)                                                                                                   \
    X(Mix_Volume)                                                                                                      \
    X(Mix_VolumeMusic)                                                                                                 \
    X(Mix_PlayChannelTimed)                                                                                            \
    X(Mix_HaltChannel)                                                                                                 \
    X(Mix_PlayMusic)                                                                                                   \
    X(Mix_PlayingMusic)                                                                                                \
    X(Mix_PausedMusic)                                                                                                 \
    X(Mix_PauseMusic)                                                                                                  \
    X(Mix_ResumeMusic)                                                                                                 \
    X(Mix_HaltMusic)

struct Mixer {
// Takes the exact signature from the mixer's header. The member has the same name as the global
// function, hence the `::`.
#define LR_MIXER_POINTER(name) decltype(&::name) name { nullptr };
    LR_MIXER_FUNCTIONS(LR_MIXER_POINTER)
#undef LR_MIXER_POINTER
};

Mixer mixer;

bool LoadMixer()
{
    // This one pointer stands for the whole table: `mixer` is assigned only after each function
    // has been found, so a partial load never shows here.
    if (mixer.Mix_OpenAudio)
        return true;
    Mixer loaded;
#ifdef __EMSCRIPTEN__
#define LR_MIXER_LINK(name) loaded.name = &::name;
    LR_MIXER_FUNCTIONS(LR_MIXER_LINK)
#undef LR_MIXER_LINK
#else
    // Never unloaded: the mixer's thread may go on after the game lets go of the device.
    static void* library = nullptr;
    if (!library)
        library = SDL_LoadObject(LR_MIXER_LIBRARY);
    if (!library)
        return false;
#define LR_MIXER_FIND(name)                                                                                            \
    loaded.name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(library, #name));                               \
    if (!loaded.name)                                                                                                  \
        return false;
    LR_MIXER_FUNCTIONS(LR_MIXER_FIND)
#undef LR_MIXER_FIND
#endif
    mixer = loaded;
    return true;
}

struct AudioState {
    bool open { false };
    // Set by a failed open so that the warning is not repeated until an open has succeeded in
    // between.
    bool failed { false };
    // Open at the first sound.
    bool armed { false };
    // The device was left open and silent, its thread running: Open takes it up again.
    bool leftOpen { false };
    float volume { 1 };
    bool musicEnabled { true };
    bool musicWanted { false };
    std::vector<uint8_t> musicBytes;
    Mix_Music* music { nullptr };
    // Indexed by the SoundEffect value; null where a sound could not be prepared, and PlayEffect
    // then plays nothing.
    std::array<Mix_Chunk*, 5> effects {};
};

AudioState& State()
{
    static AudioState state;
    return state;
}

int MixerVolume(float volume)
{
    float gain = Audio::OutputGain(volume);
    // Volume 0.5 has gain 0.125 and gives 16; volume 0.1 has gain 0.001, which rounds to 0 and is
    // raised to 1.
    if (gain <= 0)
        return 0;
    // The mixer counts in 128 steps; a volume above 0 never rounds to silence.
    return std::max(1, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

Mix_Chunk* LoadChunk(const std::vector<uint8_t>& wav)
{
    SDL_RWops* stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The 1 has the mixer free the stream. The WAV bytes may go afterwards, as the chunk holds its
    // own copy of the samples; the music differs, see Open.
    return stream ? mixer.Mix_LoadWAV_RW(stream, 1) : nullptr;
}

void ApplyMusicState()
{
    auto& state = State();
    // Open calls back into this function once `open` is true, and that nested call takes the path
    // below. Open also clears `armed`, so a failed try does not come round again here.
    if (!state.open && state.armed && state.musicWanted && state.musicEnabled) {
        // Open plays the music itself.
        Audio::Open();
        return;
    }
    if (!state.open || !state.music)
        return;
    mixer.Mix_VolumeMusic(MixerVolume(state.volume));
    bool shouldPlay = state.musicWanted && state.musicEnabled;
    if (shouldPlay) {
        // A paused track still counts as playing, so this test means "not started or halted" and
        // the pause is asked for separately. The -1 repeats the loop without end.
        if (!mixer.Mix_PlayingMusic())
            mixer.Mix_PlayMusic(state.music, -1);
        else if (mixer.Mix_PausedMusic())
            mixer.Mix_ResumeMusic();
    } else if (mixer.Mix_PlayingMusic() && !mixer.Mix_PausedMusic()) {
        // Paused, not halted: enabling the music again resumes where it stopped, while after
        // StopMusic the track starts from its beginning.
        mixer.Mix_PauseMusic();
    }
}

}

bool Audio::Open()
{
    auto& state = State();
    if (state.open)
        return true;
    // Once tried, the first sound has had its chance: a missing device is not tried at every sound.
    state.armed = false;
    // After CloseWithoutWaiting the mixer's functions, the audio subsystem and the device are all
    // still there; only the sounds have to be made again.
    if (state.leftOpen) {
        state.leftOpen = false;
    } else if (!LoadMixer() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0
        || mixer.Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (!state.failed)
            Log::Warn(std::string("Audio: no audio device could be opened (") + SDL_GetError()
                + "); the game goes on without sound");
        state.failed = true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state.open = true;
    state.failed = false;
    // Up to eight effects sound at once. PlayEffect asks for any free channel, and an effect that
    // finds none is not played.
    mixer.Mix_AllocateChannels(8);
    const SoundEffect kinds[]
        = { SoundEffect::Click, SoundEffect::ReelSpin, SoundEffect::ReelStop, SoundEffect::Win, SoundEffect::BigWin };
    for (auto kind : kinds)
        state.effects[static_cast<size_t>(kind)] = LoadChunk(SoundSynth::Effect(kind));
    // The music streams from these bytes while it plays; they live as long as the track.
    state.musicBytes = SoundSynth::MusicLoop();
    if (SDL_RWops* stream = SDL_RWFromConstMem(state.musicBytes.data(), static_cast<int>(state.musicBytes.size())))
        state.music = mixer.Mix_LoadMUS_RW(stream, 1);
    // A missing track does not fail the opening: effects still play, and ApplyMusicState returns
    // early on the null.
    if (!state.music)
        Log::Warn(std::string("Audio: the music could not be prepared: ") + Mix_GetError());
    mixer.Mix_Volume(-1, MixerVolume(state.volume));
    ApplyMusicState();
    return true;
}

void Audio::OpenAtFirstSound()
{
    auto& state = State();
    if (state.open)
        return;
    // With music already wanted and enabled, the call below opens the device at once; otherwise
    // the flag waits for PlayMusic, SetMusicEnabled or PlayEffect.
    state.armed = true;
    ApplyMusicState();
}

bool Audio::IsOpen()
{
    return State().open;
}

namespace {

// After this the mixer's thread touches none of the sounds: halting takes its lock.
void FreeSounds()
{
    auto& state = State();
    mixer.Mix_HaltMusic();
    mixer.Mix_HaltChannel(-1);
    if (state.music)
        mixer.Mix_FreeMusic(state.music);
    for (auto*& chunk : state.effects) {
        if (chunk)
            mixer.Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    state.music = nullptr;
    // Cleared only after the track is freed, as it reads from these bytes.
    state.musicBytes.clear();
}

}

void Audio::Close()
{
    auto& state = State();
    state.armed = false;
    if (!state.open && !state.leftOpen)
        return;
    // A device left open by CloseWithoutWaiting has no sounds any more, but still has to be closed
    // below.
    if (state.open)
        FreeSounds();
    mixer.Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.open = false;
    state.leftOpen = false;
}

void Audio::CloseWithoutWaiting()
{
    auto& state = State();
    state.armed = false;
    if (!state.open)
        return;
    // The mixer's thread goes on mixing silence: every channel and the music are halted.
    FreeSounds();
    // Mix_CloseAudio is left out because it waits for the audio thread to end. `leftOpen` records
    // that the device is still held, for Open to take up or Close to release.
    state.open = false;
    state.leftOpen = true;
}

void Audio::PlayMusic()
{
    State().musicWanted = true;
    ApplyMusicState();
}

void Audio::StopMusic()
{
    auto& state = State();
    state.musicWanted = false;
    if (state.open)
        mixer.Mix_HaltMusic();
}

bool Audio::IsMusicPlaying()
{
    return State().open && mixer.Mix_PlayingMusic() && !mixer.Mix_PausedMusic();
}

void Audio::PlayEffect(SoundEffect effect)
{
    auto& state = State();
    // Returns before Open, so effects at volume 0 do not open the device.
    if (state.volume <= 0)
        return;
    if (!state.open && state.armed)
        Open();
    if (!state.open)
        return;
    if (Mix_Chunk* chunk = state.effects[static_cast<size_t>(effect)])
        mixer.Mix_PlayChannelTimed(-1, chunk, 0, -1);
}

void Audio::SetMasterVolume(float volume)
{
    auto& state = State();
    // NaN keeps the old volume; clamp would let it through, as comparisons with NaN are false.
    state.volume = std::isnan(volume) ? state.volume : std::clamp(volume, 0.0f, 1.0f);
    if (!state.open)
        return;
    mixer.Mix_Volume(-1, MixerVolume(state.volume));
    mixer.Mix_VolumeMusic(MixerVolume(state.volume));
}

float Audio::OutputGain(float volume)
{
    if (std::isnan(volume))
        return 0;
    float clamped = std::clamp(volume, 0.0f, 1.0f);
    // Hearing is roughly logarithmic, so the cube makes equal steps of volume sound more even: 0.5
    // gives 0.125, about -18 dB.
    return clamped * clamped * clamped;
}

float Audio::MasterVolume()
{
    return State().volume;
}

void Audio::SetMusicEnabled(bool enabled)
{
    State().musicEnabled = enabled;
    // Can open an armed device when the music is wanted, or pause a playing track when it is
    // disabled.
    ApplyMusicState();
}

bool Audio::IsMusicEnabled()
{
    return State().musicEnabled;
}

}
