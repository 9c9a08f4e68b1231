#include "Core/MusicAndSound/SoundManager.h"

namespace Core::MusicAndSound {

void SoundManager::PlaySound()
{
}

}
