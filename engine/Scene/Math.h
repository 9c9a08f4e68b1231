#pragma once

#include <algorithm>
#include <cstdint>

namespace Engine {

// Reference-pixel coordinates: x to the right, y upwards.
struct Vector2 {
    float x { 0 };
    float y { 0 };

    friend Vector2 operator+(Vector2 a, Vector2 b) { return { a.x + b.x, a.y + b.y }; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return { a.x - b.x, a.y - b.y }; }
    friend Vector2 operator*(Vector2 a, float s) { return { a.x * s, a.y * s }; }
    friend bool operator==(Vector2, Vector2) = default;
};

// Straight (not premultiplied) colour, each channel 0..1. Files write "#RRGGBB" or "#RRGGBBAA".
struct Color {
    float r { 1 };
    float g { 1 };
    float b { 1 };
    float a { 1 };

    friend bool operator==(Color, Color) = default;
};

// One step of a critically damped spring from `current` towards `target` over
// `deltaTime`, never overshooting; `velocity` carries over between steps.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    if (deltaTime <= 0)
        return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

}
