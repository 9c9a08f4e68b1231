/*
 * Maps progress t to eased progress through plain functions, picked from a table by the numeric
 * value of Ease. GetEasingFunction does the lookup, and OutPower stands apart because its exponent
 * is an argument. The curves do not clamp t, so callers keep it in [0, 1]; InCirc, for example,
 * takes the root of a negative number beyond 1.
 */
#include "UI/Scrolling/Ease.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace UI::Scrolling {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Back = 1.70158f;
constexpr float BackInOut = Back * 1.525f;
// One swing lasts 3 units of the sine's argument t * 10, so 0.3 of the whole run; the in-out
// version below swings once per 0.225.
constexpr float Elastic = 2 * Pi / 3;
constexpr float ElasticInOut = 2 * Pi / 4.5f;

float Linear(float t)
{
    return t;
}

float InQuad(float t)
{
    return t * t;
}
float OutQuad(float t)
{
    return 1 - (1 - t) * (1 - t);
}
float InOutQuad(float t)
{
    // Both halves meet at 0.5 when t is 0.5; at 0.75 the second gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
}

float InCubic(float t)
{
    return t * t * t;
}
float OutCubic(float t)
{
    return (t - 1) * (t - 1) * (t - 1) + 1;
}
float InOutCubic(float t)
{
    return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}

float InQuart(float t)
{
    return t * t * t * t;
}
float OutQuart(float t)
{
    return 1 - std::pow(1 - t, 4.0f);
}
float InOutQuart(float t)
{
    return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
}

float InQuint(float t)
{
    return std::pow(t, 5.0f);
}
float OutQuint(float t)
{
    return 1 - std::pow(1 - t, 5.0f);
}
float InOutQuint(float t)
{
    return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
}

float InSine(float t)
{
    return 1 - std::cos(t * Pi / 2);
}
float OutSine(float t)
{
    return std::sin(t * Pi / 2);
}
float InOutSine(float t)
{
    return -(std::cos(Pi * t) - 1) / 2;
}

float InExpo(float t)
{
    // The power alone would start at 2^-10, about 0.001, so the guard makes the start exactly 0.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float OutExpo(float t)
{
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}
float InOutExpo(float t)
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

float InCirc(float t)
{
    return 1 - std::sqrt(1 - t * t);
}
float OutCirc(float t)
{
    return std::sqrt(1 - (t - 1) * (t - 1));
}
float InOutCirc(float t)
{
    return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
}

float InBack(float t)
{
    // Dips below the start, to about -0.1 near t = 0.42, before it rises to 1.
    return (Back + 1) * t * t * t - Back * t * t;
}
float OutBack(float t)
{
    return 1 + (Back + 1) * std::pow(t - 1, 3.0f) + Back * std::pow(t - 1, 2.0f);
}
float InOutBack(float t)
{
    return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((BackInOut + 1) * 2 * t - BackInOut)) / 2
                    : (std::pow(2 * t - 2, 2.0f) * ((BackInOut + 1) * (t * 2 - 2) + BackInOut) + 2) / 2;
}

float InElastic(float t)
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * Elastic);
}
float OutElastic(float t)
{
    if (t <= 0)
        return 0;
    // At 1 the formula still leaves about 0.0005 of swing, so the end is returned outright.
    if (t >= 1)
        return 1;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * Elastic) + 1;
}
float InOutElastic(float t)
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * ElasticInOut)) / 2
                    : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * ElasticInOut)) / 2 + 1;
}

// Four arcs of one parabola, split where each reaches 1: the first does so at t = 1 / 2.75, as
// 7.5625 is 2.75 squared. The later ones are shifted to dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t)
{
    return 1 - OutBounce(1 - t);
}
float InOutBounce(float t)
{
    return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

// In the order of the Ease values.
constexpr EasingFunction Table[] = {
    Linear,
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
// Catches a missing or extra entry, but not two entries in swapped order.
static_assert(std::size(Table) == static_cast<size_t>(Ease::InOutSine) + 1);

}

EasingFunction GetEasingFunction(Ease ease)
{
    // A negative value turns into a huge index and so falls back to Linear as well.
    auto index = static_cast<size_t>(ease);
    return index < std::size(Table) ? Table[index] : Linear;
}

float OutPower(float t, float exponent)
{
    return 1 - std::pow(1 - t, exponent);
}

}
