#include "engine/Audio/Audio.h"

#include "engine/Runtime/Log.h"

#include <SDL_mixer.h>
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
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(Read32(wav, 4), wav.size() - 8);
        EXPECT_EQ(Read32(wav, 40), wav.size() - 44);
        float seconds = static_cast<float>(Read32(wav, 40)) / 2 / Engine::SoundSynth::SampleRate;
        EXPECT_GE(seconds, c.minimumSeconds);
        EXPECT_LE(seconds, c.maximumSeconds);
        EXPECT_EQ(wav, Engine::SoundSynth::Effect(c.effect));
    }
}

TEST_F(AudioTest, VolumeAndMusicSwitchTakeEffectAtOnce)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Engine::Audio::Open());
    Engine::Audio::PlayMusic();
    EXPECT_TRUE(Engine::Audio::IsMusicPlaying());

    Engine::Audio::SetMasterVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    Engine::Audio::SetMasterVolume(3);
    EXPECT_EQ(Engine::Audio::MasterVolume(), 1.0f);

    Engine::Audio::SetMusicEnabled(false);
    EXPECT_FALSE(Engine::Audio::IsMusicPlaying());
    Engine::Audio::PlayEffect(Engine::SoundEffect::Click);
    Engine::Audio::SetMusicEnabled(true);
    EXPECT_TRUE(Engine::Audio::IsMusicPlaying());
}

TEST_F(AudioTest, WithoutADeviceTheGameGoesOnSilentAndSaysSoOnce)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Engine::Audio::Open());
    EXPECT_FALSE(Engine::Audio::Open());
    Engine::Audio::PlayMusic();
    Engine::Audio::PlayEffect(Engine::SoundEffect::Win);
    Engine::Audio::SetMasterVolume(0.25f);
    Engine::Audio::SetMusicEnabled(false);
    EXPECT_FALSE(Engine::Audio::IsMusicPlaying());
    EXPECT_EQ(Engine::Audio::MasterVolume(), 0.25f);
    int lines = 0;
    for (auto& line : log)
        lines += line.find("without sound") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

}
}
