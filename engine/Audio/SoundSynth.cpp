/*
 * Builds sounds by mixing decaying sine tones and smoothed noise into a buffer of floats, then
 * packs that buffer as a WAV file in memory. Effect and MusicLoop first size the buffer with
 * Silence, then add tones and bursts at chosen start times, and hand it to ToWav. The helpers add
 * to what is already there, so overlapping sounds sum, and ToWav clamps the sum. No state outlives
 * a call: the noise generator is local to Effect, which is why the bytes repeat.
 */
#include "engine/Audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float Tau = 2 * std::numbers::pi_v<float>;

// Deterministic noise, so the files are the same on every run.
struct Noise {
    uint32_t state { 0x9E3779B9u };
    // The state wraps modulo 2^32. Its top 24 bits fit a float exactly and are scaled to the range
    // from -1 up to, but not reaching, 1.
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    }
};

std::vector<float> Silence(float seconds)
{
    return std::vector<float>(static_cast<size_t>(seconds * SoundSynth::SampleRate));
}

// Adds a decaying tone starting at `start` seconds.
void Tone(std::vector<float>& out, float start, float seconds, float frequency, float volume, float decay)
{
    size_t first = static_cast<size_t>(start * SoundSynth::SampleRate);
    size_t count = static_cast<size_t>(seconds * SoundSynth::SampleRate);
    // What runs past the end of the buffer is dropped, so a buffer made too short cuts the tone
    // off before its fade.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / SoundSynth::SampleRate;
        // Fading 5 ms in and 10 ms out keeps the wave from starting or ending with a jump, which
        // would be heard as a click. The release matters most for slow decays: at 1.8 over 1.35 s
        // the tone still has about 9% of its level.
        float attack = std::min(1.0f, t / 0.005f);
        float release = std::min(1.0f, (seconds - t) / 0.01f);
        out[first + i] += std::sin(Tau * frequency * t) * volume * attack * release * std::exp(-decay * t);
    }
}

// Draws from the caller's generator, so the order of the bursts is part of the result. There is no
// fade out: the decay has to bring the burst down, as 300 over 0.01 s does to about 5%.
void NoiseBurst(std::vector<float>& out, Noise& noise, float start, float seconds, float volume, float decay)
{
    size_t first = static_cast<size_t>(start * SoundSynth::SampleRate);
    size_t count = static_cast<size_t>(seconds * SoundSynth::SampleRate);
    float smoothed = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / SoundSynth::SampleRate;
        // A one-pole low-pass: each sample moves 30% of the way to the new noise value, which
        // dulls the hiss.
        smoothed += (noise.Next() - smoothed) * 0.3f;
        out[first + i] += smoothed * volume * std::exp(-decay * t);
    }
}

// Twelve semitones double the frequency: 3 gives 440 * 2^(3/12), about 523 Hz, which is C5.
float Note(int semitonesFromA4)
{
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

}

std::vector<uint8_t> SoundSynth::ToWav(const std::vector<float>& samples)
{
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> wav(44 + dataBytes);
    size_t at = 0;
    // Writes the low byte first, the order WAV uses, whatever the machine's own order is.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            wav[at++] = static_cast<uint8_t>(t[i]);
    };
    tag("RIFF");
    // RIFF counts what follows this field: the 44 header bytes less the 8 of the tag and the size,
    // plus the samples.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(SampleRate, 4);
    // Bytes per second, bytes per sample and bits per sample all follow from 16-bit mono, so they
    // change together.
    put(SampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (float sample : samples)
        put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32000))), 2);
    return wav;
}

std::vector<uint8_t> SoundSynth::Effect(SoundEffect effect)
{
    Noise noise;
    // A value outside the enum leaves this empty, and the result is a bare 44-byte header.
    std::vector<float> out;
    switch (effect) {
    case SoundEffect::Click:
        out = Silence(0.06f);
        Tone(out, 0, 0.06f, 1760, 0.5f, 70);
        NoiseBurst(out, noise, 0, 0.01f, 0.2f, 300);
        break;
    case SoundEffect::ReelSpin:
        // A rattle of ticks, as the symbols pass the window.
        out = Silence(0.8f);
        for (int i = 0; i < 16; ++i) {
            // Ticks start every 50 ms, the last at 0.75 s, so it ends at 0.78 s inside the buffer.
            float at = static_cast<float>(i) * 0.05f;
            Tone(out, at, 0.03f, 900 + static_cast<float>(i % 4) * 40, 0.25f, 90);
            NoiseBurst(out, noise, at, 0.02f, 0.15f, 200);
        }
        break;
    case SoundEffect::ReelStop:
        out = Silence(0.2f);
        Tone(out, 0, 0.2f, 150, 0.7f, 25);
        Tone(out, 0, 0.08f, 600, 0.2f, 60);
        NoiseBurst(out, noise, 0, 0.04f, 0.35f, 90);
        break;
    case SoundEffect::Win: {
        out = Silence(0.9f);
        const int arpeggio[] = { 3, 7, 10, 15 }; // C5 E5 G5 C6
        for (int i = 0; i < 4; ++i)
            Tone(out, static_cast<float>(i) * 0.11f, 0.45f, Note(arpeggio[i]), 0.3f, 5);
        Tone(out, 0.44f, 0.45f, Note(19), 0.2f, 6);
        break;
    }
    case SoundEffect::BigWin: {
        // A quick rising run into a held major chord, under a shower of coin pings.
        out = Silence(1.8f);
        const int run[] = { 3, 7, 10, 15, 19, 22 }; // C5 E5 G5 C6 E6 G6
        for (int i = 0; i < 6; ++i)
            Tone(out, static_cast<float>(i) * 0.06f, 0.3f, Note(run[i]), 0.22f, 7);
        const int chord[] = { 15, 19, 22, 27 }; // C6 E6 G6 C7
        for (int note : chord) {
            Tone(out, 0.36f, 1.35f, Note(note), 0.09f, 1.8f);
            // A slightly detuned twin makes the chord shimmer.
            Tone(out, 0.36f, 1.35f, Note(note) * 1.004f, 0.06f, 1.8f);
        }
        Tone(out, 0.36f, 1.2f, Note(-9), 0.2f, 2.5f); // C4 under it
        for (int i = 0; i < 28; ++i) {
            // Next() is moved from -1..1 to 0..1, so pings start between 0.3 and 1.5 s and end
            // before 1.8 s. The start is drawn before the pitch; swapping the draws would change
            // the sound.
            float at = 0.3f + 1.2f * (noise.Next() * 0.5f + 0.5f);
            float pitch = 2600 + 1600 * (noise.Next() * 0.5f + 0.5f);
            Tone(out, at, 0.09f, pitch, 0.1f, 45);
            Tone(out, at, 0.09f, pitch * 1.5f, 0.05f, 60);
        }
        break;
    }
    }
    return ToWav(out);
}

std::vector<uint8_t> SoundSynth::MusicLoop()
{
    // Eight bars of 2 beats at 100 beats a minute, on the major pentatonic of C.
    constexpr float Beat = 0.6f;
    const int melody[] = { 3, 5, 7, 10, 12, 10, 7, 5, 3, 7, 5, 0, 3, 5, 7, 3 };
    const int bass[] = { -21, -21, -16, -16, -14, -14, -21, -21 };
    // Sixteen beats of 0.6 s make 9.6 s. The last melody note ends at 9.57 s and the last bass
    // note at 9.54 s, so the loop point falls in silence.
    std::vector<float> out = Silence(Beat * 16);
    for (int i = 0; i < 16; ++i)
        Tone(out, static_cast<float>(i) * Beat, Beat * 0.95f, Note(melody[i]), 0.16f, 3);
    for (int i = 0; i < 8; ++i)
        Tone(out, static_cast<float>(i) * Beat * 2, Beat * 1.9f, Note(bass[i]), 0.18f, 1.5f);
    return ToWav(out);
}

}
