#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

enum class SoundEffect { Click, ReelSpin, ReelStop, Win, BigWin };

// The game's sounds, made from sine waves and noise rather than recorded:
// each call returns a complete WAV file (16-bit mono PCM), the same bytes
// every time.
class SoundSynth {
public:
    static constexpr int SampleRate = 22050;

    static std::vector<uint8_t> Effect(SoundEffect effect);
    // A calm pentatonic tune of a few bars that loops without a seam.
    static std::vector<uint8_t> MusicLoop();
    // Wraps samples (-1..1) in a WAV file.
    static std::vector<uint8_t> ToWav(const std::vector<float>& samples);
};

}
