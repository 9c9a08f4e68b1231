#pragma once

#include "engine/Scene/Behaviour.h"

namespace Core::MusicAndSound {

class SoundComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(SoundComponent, "Core.MusicAndSound.SoundComponent")
};

}
