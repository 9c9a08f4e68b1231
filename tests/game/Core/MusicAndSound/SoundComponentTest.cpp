#include "Core/MusicAndSound/SoundComponent.h"

#include "engine/Audio/Audio.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"

#include <cstdlib>
#include <gtest/gtest.h>

using Core::MusicAndSound::SoundComponent;

namespace {

// The real audio output on SDL's dummy driver: it plays nothing aloud but
// keeps the mixer's state, so music and volume can be read back.
class SoundComponentTest : public testing::Test {
protected:
    SoundComponentTest()
    {
        Engine::Time::Reset();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_opened = Engine::Audio::Open();
    }
    ~SoundComponentTest() override
    {
        Engine::Audio::StopMusic();
        Engine::Audio::SetMusicEnabled(true);
        Engine::Audio::SetMasterVolume(1);
        Engine::Audio::Close();
    }

    SoundComponent& Create()
    {
        auto* sound = scene.CreateGameObject("SoundComponent").AddComponent<SoundComponent>();
        player.Tick(1.0 / 60);
        return *sound;
    }

    bool m_opened { false };
    Engine::Scene scene;
    Engine::Player player { scene };
};

}

TEST_F(SoundComponentTest, MusicPlaysFromTheStartAndFollowsTheSwitchAndTheVolume)
{
    ASSERT_TRUE(m_opened);
    auto& manager = Create().SoundManager();
    EXPECT_TRUE(Engine::Audio::IsMusicPlaying());
    EXPECT_EQ(Engine::Audio::MasterVolume(), 1.0f);

    manager.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(Engine::Audio::MasterVolume(), 0.3f);
    // The setting keeps what was written; the output cannot go beyond full.
    manager.SetVolume(4);
    EXPECT_EQ(manager.soundVolume.Value(), 4.0f);
    EXPECT_EQ(Engine::Audio::MasterVolume(), 1.0f);

    manager.SetMusicActive(false);
    EXPECT_FALSE(Engine::Audio::IsMusicEnabled());
    EXPECT_FALSE(Engine::Audio::IsMusicPlaying());
    manager.SetMusicActive(true);
    EXPECT_TRUE(Engine::Audio::IsMusicPlaying());
    // The click effect plays on a public call; it is never a failure.
    EXPECT_NO_THROW(manager.PlaySound());
}

TEST_F(SoundComponentTest, EveryLaunchStartsAtFullVolumeWithMusicOnWhateverTheLastOneLeft)
{
    Engine::Audio::SetMasterVolume(0.1f);
    Engine::Audio::SetMusicEnabled(false);
    auto& manager = Create().SoundManager();
    EXPECT_EQ(manager.soundVolume.Value(), 1.0f);
    EXPECT_TRUE(manager.musicActive.Value());
    EXPECT_EQ(Engine::Audio::MasterVolume(), 1.0f);
    EXPECT_TRUE(Engine::Audio::IsMusicEnabled());
}

TEST_F(SoundComponentTest, ADestroyedComponentStopsTheMusicAndNoLongerDrivesTheOutput)
{
    auto& sound = Create();
    auto& manager = sound.SoundManager();
    int listeners = 0;
    manager.soundVolume.OnValueChange.Add([&](float) { ++listeners; });
    scene.Destroy(sound);
    EXPECT_FALSE(Engine::Audio::IsMusicPlaying());
    // Memory goes at the end of the frame: the manager is still there to write to.
    manager.SetVolume(0.2f);
    EXPECT_EQ(listeners, 1);
    EXPECT_EQ(Engine::Audio::MasterVolume(), 1.0f);
}
