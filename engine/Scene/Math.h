#pragma once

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

}
