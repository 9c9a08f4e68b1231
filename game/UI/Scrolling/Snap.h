#pragma once

#include "UI/Scrolling/Ease.h"
#include "engine/Serialization/Fields.h"

namespace UI::Scrolling {

// Snapping to the nearest item once inertia has slowed the strip down.
struct Snap {
    bool Enable { true };
    // Items per second below which the strip snaps.
    float VelocityThreshold { 0.5f };
    float Duration { 0.3f };
    Ease Easing { Ease::InOutCubic };

    void Reflect(Engine::Fields& f)
    {
        f("Enable", Enable);
        f("VelocityThreshold", VelocityThreshold);
        f("Duration", Duration);
        f("Easing", Easing);
    }
};

}
