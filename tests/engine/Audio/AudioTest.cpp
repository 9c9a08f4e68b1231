/*
 * Checks the generated sound effects, the volume curve and when the audio device is opened.
 * Playback runs on SDL's dummy driver, which needs no hardware, and a driver name that does not
 * exist makes opening fail; the variable must be set before the device opens. Results are read
 * from the engine and from SDL_mixer's own channels and volumes. Volume, music switch and device
 * are global, so the fixture puts them back after each test.
 */
#include "engine/Audio/Audio.h"

#include "engine/Runtime/Log.h"

#include <SDL_mixer.h>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace EngineTests {
namespace {

class AudioTest : public testing::Test {
protected:
    AudioTest()
    {
        m_listener = Engine::Log::AddListener([this](std::string_view line) { log.emplace_back(line); });
    }
    // The listener goes last, while the log it writes to still exists, so lines from closing have
    // somewhere to go. The driver is set back to dummy so that a test with a missing one does not
    // pass it on.
    ~AudioTest() override
    {
        Engine::Audio::StopMusic();
        Engine::Audio::SetMusicEnabled(true);
        Engine::Audio::SetMasterVolume(1);
        Engine::Audio::Close();
        Engine::Log::RemoveListener(m_listener);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    std::vector<std::string> log;

private:
    int m_listener { 0 };
};

// Reads four bytes, lowest first, as WAV files store their sizes: 0x10 0x27 0 0 gives 10000. The
// top byte is made unsigned before the shift so that it cannot run into an int's sign bit. Nothing
// checks the range, so at + 3 must lie inside b.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(SoundSynthTest, EffectsAreWholeWavFilesOfTheirLengthAndAlwaysTheSame)
{
    struct Case {
        Engine::SoundEffect effect;
        float minimumSeconds, maximumSeconds;
    };
    const Case cases[] = { { Engine::SoundEffect::Click, 0.02f, 0.2f }, { Engine::SoundEffect::ReelSpin, 0.3f, 2 },
        { Engine::SoundEffect::ReelStop, 0.05f, 0.5f }, { Engine::SoundEffect::Win, 0.4f, 2 },
        { Engine::SoundEffect::BigWin, 1, 2.5f } };
    for (auto& c : cases) {
        auto wav = Engine::SoundSynth::Effect(c.effect);
        // Fatal on purpose: the reads below go up to byte 43 and need a whole header.
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        // The size at byte 4 leaves out the 8 bytes up to its own end; the one at byte 40 counts
        // the samples after the 44-byte header.
        EXPECT_EQ(Read32(wav, 4), wav.size() - 8);
        EXPECT_EQ(Read32(wav, 40), wav.size() - 44);
        // Two bytes for each sample on one channel, so 2 * SampleRate bytes of data last one
        // second.
        float seconds = static_cast<float>(Read32(wav, 40)) / 2 / Engine::SoundSynth::SampleRate;
        EXPECT_GE(seconds, c.minimumSeconds);
        EXPECT_LE(seconds, c.maximumSeconds);
        // Made a second time, the effect is the same byte for byte.
        EXPECT_EQ(wav, Engine::SoundSynth::Effect(c.effect));
    }
}

TEST_F(AudioTest, VolumeAndMusicSwitchTakeEffectAtOnce)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Engine::Audio::Open());
    Engine::Audio::PlayMusic();
    EXPECT_TRUE(Engine::Audio::IsMusicPlaying());

    // Half way on the slider is an eighth of the gain (-18 dB); the volume itself stays 0.5.
    Engine::Audio::SetMasterVolume(0.5f);
    // Passing -1 asks for the volume without changing it. 0.5 cubed is 0.125, and an eighth of 128
    // is 16.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 8);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 8);
    EXPECT_EQ(Engine::Audio::MasterVolume(), 0.5f);
    // The lowest step above 0 still plays, just audibly; 0 is silence.
    Engine::Audio::SetMasterVolume(0.05f);
    // 0.05 cubed times 128 is about 0.016, which would become 0 as a whole number; any volume
    // above 0 is meant to be heard, so it is held at 1.
    EXPECT_EQ(Mix_Volume(0, -1), 1);
    Engine::Audio::SetMasterVolume(0);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    // A volume above 1 is cut to 1.
    Engine::Audio::SetMasterVolume(3);
    EXPECT_EQ(Engine::Audio::MasterVolume(), 1.0f);

    Engine::Audio::SetMusicEnabled(false);
    EXPECT_FALSE(Engine::Audio::IsMusicPlaying());
    Engine::Audio::PlayEffect(Engine::SoundEffect::Click);
    // Music asked for earlier resumes with the switch, without another PlayMusic.
    Engine::Audio::SetMusicEnabled(true);
    EXPECT_TRUE(Engine::Audio::IsMusicPlaying());
}

// Nothing opens the device by itself; once asked to, the first sound does: music that is to play at
// once, else the first effect. Silence (the switch off, the volume at 0) opens nothing.
TEST_F(AudioTest, TheDeviceOpensAtTheFirstSoundOnlyOnceAskedTo)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Both calls come before OpenAtFirstSound, so neither may open the device, but the wish for
    // music is remembered.
    Engine::Audio::PlayMusic();
    Engine::Audio::PlayEffect(Engine::SoundEffect::Click);
    EXPECT_FALSE(Engine::Audio::IsOpen());
    EXPECT_FALSE(Engine::Audio::IsMusicPlaying());

    Engine::Audio::OpenAtFirstSound();
    // The remembered music is a sound due now, so the device opens within the call.
    EXPECT_TRUE(Engine::Audio::IsOpen());
    EXPECT_TRUE(Engine::Audio::IsMusicPlaying());
    Engine::Audio::Close();

    Engine::Audio::SetMusicEnabled(false);
    // Music is still wanted but switched off, so the device waits for another sound.
    Engine::Audio::OpenAtFirstSound();
    EXPECT_FALSE(Engine::Audio::IsOpen());
    Engine::Audio::SetMasterVolume(0);
    Engine::Audio::PlayEffect(Engine::SoundEffect::Click);
    EXPECT_FALSE(Engine::Audio::IsOpen());
    Engine::Audio::SetMasterVolume(1);
    Engine::Audio::PlayEffect(Engine::SoundEffect::Click);
    EXPECT_TRUE(Engine::Audio::IsOpen());
    // Just one channel is busy: the effects asked for while the device was closed were dropped,
    // not saved up.
    EXPECT_EQ(Mix_Playing(-1), 1);
    Engine::Audio::Close();

    // Turning the music on is a sound too.
    Engine::Audio::OpenAtFirstSound();
    EXPECT_FALSE(Engine::Audio::IsOpen());
    Engine::Audio::SetMusicEnabled(true);
    EXPECT_TRUE(Engine::Audio::IsOpen());
    EXPECT_TRUE(Engine::Audio::IsMusicPlaying());
}

// A device that cannot open is tried once, at the first sound, not at every sound after it.
TEST_F(AudioTest, AMissingDeviceIsTriedAtTheFirstSoundAndNotAgain)
{
    // A device that opened clears an earlier failure, so this one is told again.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Engine::Audio::Open());
    Engine::Audio::Close();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // With the music off, OpenAtFirstSound has nothing to play, so no attempt is made and the log
    // stays empty until the first effect.
    Engine::Audio::SetMusicEnabled(false);
    Engine::Audio::OpenAtFirstSound();
    EXPECT_TRUE(log.empty());
    Engine::Audio::PlayEffect(Engine::SoundEffect::Click);
    Engine::Audio::PlayEffect(Engine::SoundEffect::Win);
    Engine::Audio::SetMusicEnabled(true);
    EXPECT_FALSE(Engine::Audio::IsOpen());
    int lines = 0;
    for (auto& line : log)
        lines += line.find("without sound") != std::string::npos ? 1 : 0;
    // Three sounds followed, two effects and the music, but a single line: the first failure is
    // remembered.
    EXPECT_EQ(lines, 1);
}

// Left at exit, the device is silent and its sounds freed; opened again, it plays as before.
TEST_F(AudioTest, ADeviceLeftAtExitIsSilentAndOpensAgain)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Engine::Audio::Open());
    Engine::Audio::PlayMusic();
    Engine::Audio::PlayEffect(Engine::SoundEffect::Win);
    Engine::Audio::CloseWithoutWaiting();
    EXPECT_FALSE(Engine::Audio::IsOpen());
    EXPECT_FALSE(Engine::Audio::IsMusicPlaying());
    // Asks SDL_mixer directly, so the silence does not rest on the engine's own flags.
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    Engine::Audio::PlayEffect(Engine::SoundEffect::Win);
    // An effect after closing does not bring the device back; that takes another Open.
    EXPECT_EQ(Mix_Playing(-1), 0);

    ASSERT_TRUE(Engine::Audio::Open());
    // The wish for music outlives the closed device, so opening again starts it without PlayMusic.
    EXPECT_TRUE(Engine::Audio::IsMusicPlaying());
    Engine::Audio::PlayEffect(Engine::SoundEffect::Win);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// The gain is the cube of the volume: 0.5 gives 0.125, and 20 * log10(0.125) is -18.06 dB. Values
// outside 0 to 1 are held to the ends, and a NaN counts as silence.
TEST(AudioGainTest, TheSliderMapsToTheGainOnACurveThatEndsSilentAndFull)
{
    struct Case {
        float volume;
        float decibels;
    };
    // Equal slider steps are about equal steps of loudness: 0.3 is no longer a mere -10.5 dB.
    const Case cases[] = { { 1, 0 }, { 0.75f, -7.5f }, { 0.5f, -18.06f }, { 0.3f, -31.37f }, { 0.1f, -60 } };
    for (auto& c : cases) {
        float gain = Engine::Audio::OutputGain(c.volume);
        EXPECT_NEAR(20 * std::log10(gain), c.decibels, 0.05f) << c.volume;
    }
    EXPECT_EQ(Engine::Audio::OutputGain(0), 0.0f);
    EXPECT_EQ(Engine::Audio::OutputGain(-1), 0.0f);
    EXPECT_EQ(Engine::Audio::OutputGain(2), 1.0f);
    EXPECT_EQ(Engine::Audio::OutputGain(std::nanf("")), 0.0f);
    // Starts below 0 so that the first step, whose gain is 0, passes the strict comparison.
    float previous = -1;
    for (int step = 0; step <= 100; ++step) {
        float gain = Engine::Audio::OutputGain(static_cast<float>(step) / 100);
        // Strictly greater, so each of the hundred slider steps changes the loudness and none is
        // flat.
        EXPECT_GT(gain, previous) << step;
        previous = gain;
    }
}

TEST_F(AudioTest, WithoutADeviceTheGameGoesOnSilentAndSaysSoOnce)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Engine::Audio::Open());
    // A second direct attempt fails as well but must not add a second line to the log.
    EXPECT_FALSE(Engine::Audio::Open());
    Engine::Audio::PlayMusic();
    Engine::Audio::PlayEffect(Engine::SoundEffect::Win);
    Engine::Audio::SetMasterVolume(0.25f);
    Engine::Audio::SetMusicEnabled(false);
    EXPECT_FALSE(Engine::Audio::IsMusicPlaying());
    // The volume is kept without a device, so the setting is not lost.
    EXPECT_EQ(Engine::Audio::MasterVolume(), 0.25f);
    int lines = 0;
    for (auto& line : log)
        lines += line.find("without sound") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

}
}
