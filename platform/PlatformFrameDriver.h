#pragma once

#include "engine/Scene/Behaviour.h"

namespace Platform {

// Gives the installed platform its per-frame update (scripted callbacks, the
// end of a minor's play hour). One in the scene is enough.
class PlatformFrameDriver : public Engine::Behaviour {
    ENGINE_COMPONENT(PlatformFrameDriver, "Platform.PlatformFrameDriver")
protected:
    void Update() override;
};

}
