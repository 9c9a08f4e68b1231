#pragma once

#include "engine/Scene/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// An axis-aligned rectangle in canvas reference pixels: (x, y) is the lower
// left corner, y grows upwards.
struct Rect {
    float x { 0 };
    float y { 0 };
    float width { 0 };
    float height { 0 };

    float Left() const { return x; }
    float Right() const { return x + width; }
    float Bottom() const { return y; }
    float Top() const { return y + height; }
    Vector2 Center() const { return { x + width / 2, y + height / 2 }; }
    Vector2 Size() const { return { width, height }; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    // Half-open on the right and top, so neighbouring cells never both contain a point.
    bool Contains(Vector2 point) const
    {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    // The overlap of two rectangles; empty (zero size) when they do not meet.
    Rect Intersect(const Rect& other) const
    {
        float left = std::max(Left(), other.Left());
        float bottom = std::max(Bottom(), other.Bottom());
        float right = std::min(Right(), other.Right());
        float top = std::min(Top(), other.Top());
        return { left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom) };
    }

    // Distance from the point to the nearest point of the rectangle; zero inside.
    float DistanceTo(Vector2 point) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

inline float Rect::DistanceTo(Vector2 point) const
{
    float dx = std::max({ Left() - point.x, 0.0f, point.x - Right() });
    float dy = std::max({ Bottom() - point.y, 0.0f, point.y - Top() });
    return dx == 0 ? dy : (dy == 0 ? dx : std::sqrt(dx * dx + dy * dy));
}

}
