#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// A rectangle of whole pixels of the drawing target, y down, right and bottom excluded.
struct PixelRect {
    int left { 0 };
    int top { 0 };
    int right { 0 };
    int bottom { 0 };

    bool IsEmpty() const { return right <= left || bottom <= top; }
    int64_t Area() const { return IsEmpty() ? 0 : int64_t(right - left) * (bottom - top); }
    PixelRect Intersect(const PixelRect& other) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect Union(const PixelRect& other) const;
    bool Intersects(const PixelRect& other) const { return !Intersect(other).IsEmpty(); }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// One graphic as a frame draws it: what it draws (equal keys draw the same
// pixels) and every pixel it may touch.
struct DrawnGraphic {
    uint64_t key { 0 };
    PixelRect bounds;
    friend bool operator==(const DrawnGraphic&, const DrawnGraphic&) = default;
};

// Which parts of the picture a frame changes. Outside the regions it returns,
// every pixel is covered by the same graphics, in the same order, drawing the
// same way as in the frame before, so it keeps its colour; inside them the
// frame is drawn again from the background up.
class FrameDamage {
public:
    // More regions than this are merged: each one costs a pass over the graphics.
    static constexpr size_t MaxRegions = 8;

    // The regions of `area` that differ from the frame given last: none when
    // nothing changed, the whole area the first time, after Forget, or when
    // the area changed.
    std::vector<PixelRect> Update(const std::vector<DrawnGraphic>& frame, const PixelRect& area);
    // The next Update redraws the whole area (the picture was lost or the view changed).
    void Forget() { m_known = false; }

private:
    std::vector<DrawnGraphic> m_last;
    PixelRect m_area;
    bool m_known { false };
};

}
