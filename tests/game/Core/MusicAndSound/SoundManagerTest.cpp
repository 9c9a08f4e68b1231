/*
 * Checks the sound settings alone, with no audio output opened.
 */
#include "Core/MusicAndSound/SoundManager.h"

#include <gtest/gtest.h>

using Core::MusicAndSound::SoundManager;

TEST(SoundManager, StartsAtFullVolumeWithMusicOnAndNotifiesEveryWrite)
{
    SoundManager sound;
    EXPECT_EQ(sound.soundVolume.Value(), 1.0f);
    EXPECT_TRUE(sound.musicActive.Value());
    std::vector<float> volumes;
    sound.soundVolume.OnValueChange.Add([&](float v) { volumes.push_back(v); });
    // Writing the 1 already held must notify too, and 3.5 must arrive uncut although full volume
    // is 1.
    sound.SetVolume(1);
    sound.SetVolume(0);
    sound.SetVolume(3.5f);
    EXPECT_EQ(volumes, (std::vector<float> { 1, 0, 3.5f }));
    sound.SetMusicActive(false);
    EXPECT_FALSE(sound.musicActive.Value());
}
