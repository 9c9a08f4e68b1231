/*
 * Plays the click effect directly, without reading the stored volume or music switch.
 */
#include "Core/MusicAndSound/SoundManager.h"

#include "engine/Audio/Audio.h"

namespace Core::MusicAndSound {

void SoundManager::PlaySound()
{
    Engine::Audio::PlayEffect(Engine::SoundEffect::Click);
}

}
