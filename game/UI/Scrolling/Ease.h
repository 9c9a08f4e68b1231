#pragma once

#include <cstdint>
#include <functional>

namespace UI::Scrolling {

// The standard easing curves of t in [0, 1]; each starts at 0 and ends at 1.
enum class Ease : int32_t {
    Linear = 0,
    InBack,
    InBounce,
    InCirc,
    InCubic,
    InElastic,
    InExpo,
    InQuad,
    InQuart,
    InQuint,
    InSine,
    OutBack,
    OutBounce,
    OutCirc,
    OutCubic,
    OutElastic,
    OutExpo,
    OutQuad,
    OutQuart,
    OutQuint,
    OutSine,
    InOutBack,
    InOutBounce,
    InOutCirc,
    InOutCubic,
    InOutElastic,
    InOutExpo,
    InOutQuad,
    InOutQuart,
    InOutQuint,
    InOutSine,
};

using EasingFunction = float (*)(float);
// A curve that may carry its own figures (an exponent chosen for one scroll).
using EasingCurve = std::function<float(float)>;

// 1 - (1 - t)^exponent: out-cubic at 3; its slope at the start is the exponent.
float OutPower(float t, float exponent);

// The curve of `ease`; Linear for a value outside the table.
EasingFunction GetEasingFunction(Ease ease);

}
