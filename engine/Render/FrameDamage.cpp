#include "engine/Render/FrameDamage.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace Engine {

PixelRect PixelRect::Intersect(const PixelRect& other) const
{
    return { std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
        std::min(bottom, other.bottom) };
}

PixelRect PixelRect::Union(const PixelRect& other) const
{
    if (IsEmpty())
        return other;
    if (other.IsEmpty())
        return *this;
    return { std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
        std::max(bottom, other.bottom) };
}

namespace {

// Beyond this many cells of the comparison table, the middle of the two
// frames is taken as changed whole rather than matched graphic by graphic.
constexpr size_t MaxComparedCells = size_t(1) << 18;

// The bounds of the graphics that a longest common subsequence of the two
// frames leaves unmatched: the common ones keep their place in the drawing
// order, so they draw their pixels as before.
void AddUnmatched(
    std::span<const DrawnGraphic> before, std::span<const DrawnGraphic> after, std::vector<PixelRect>& changed)
{
    size_t n = before.size();
    size_t m = after.size();
    auto addAll = [&](std::span<const DrawnGraphic> graphics) {
        for (auto& graphic : graphics)
            changed.push_back(graphic.bounds);
    };
    if (n == 0 || m == 0 || n * m > MaxComparedCells) {
        addAll(before);
        addAll(after);
        return;
    }
    // length(i, j): the longest common subsequence of before[i..] and after[j..];
    // at most min(n, m) <= 512 under the cell limit.
    std::vector<uint16_t> table((n + 1) * (m + 1), 0);
    auto length = [&](size_t i, size_t j) -> uint16_t& { return table[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;) {
            length(i, j) = before[i] == after[j] ? static_cast<uint16_t>(length(i + 1, j + 1) + 1)
                                                 : std::max(length(i + 1, j), length(i, j + 1));
        }
    }
    size_t i = 0;
    size_t j = 0;
    while (i < n && j < m) {
        if (before[i] == after[j] && length(i, j) == length(i + 1, j + 1) + 1) {
            ++i;
            ++j;
        } else if (length(i + 1, j) >= length(i, j + 1)) {
            changed.push_back(before[i++].bounds);
        } else {
            changed.push_back(after[j++].bounds);
        }
    }
    addAll(before.subspan(i));
    addAll(after.subspan(j));
}

// Fewer, larger regions: overlapping ones and ones whose union costs no more
// pixels become one, then the cheapest pairs until at most MaxRegions remain.
std::vector<PixelRect> Merge(std::vector<PixelRect> regions)
{
    std::erase_if(regions, [](const PixelRect& r) { return r.IsEmpty(); });
    if (regions.size() > FrameDamage::MaxRegions * 8) {
        PixelRect all;
        for (auto& r : regions)
            all = all.Union(r);
        return { all };
    }
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t a = 0; a < regions.size() && !merged; ++a) {
            for (size_t b = a + 1; b < regions.size() && !merged; ++b) {
                PixelRect both = regions[a].Union(regions[b]);
                if (regions[a].Intersects(regions[b]) || both.Area() <= regions[a].Area() + regions[b].Area()) {
                    regions[a] = both;
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                }
            }
        }
        if (!merged && regions.size() > FrameDamage::MaxRegions) {
            size_t bestA = 0;
            size_t bestB = 1;
            int64_t bestCost = INT64_MAX;
            for (size_t a = 0; a < regions.size(); ++a) {
                for (size_t b = a + 1; b < regions.size(); ++b) {
                    int64_t cost = regions[a].Union(regions[b]).Area() - regions[a].Area() - regions[b].Area();
                    if (cost < bestCost) {
                        bestCost = cost;
                        bestA = a;
                        bestB = b;
                    }
                }
            }
            regions[bestA] = regions[bestA].Union(regions[bestB]);
            regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestB));
            merged = true;
        }
    }
    return regions;
}

}

std::vector<PixelRect> FrameDamage::Update(const std::vector<DrawnGraphic>& frame, const PixelRect& area)
{
    std::vector<PixelRect> changed;
    if (!m_known || area != m_area) {
        changed.push_back(area);
    } else {
        size_t prefix = 0;
        size_t limit = std::min(m_last.size(), frame.size());
        while (prefix < limit && m_last[prefix] == frame[prefix])
            ++prefix;
        size_t suffix = 0;
        while (suffix < limit - prefix && m_last[m_last.size() - 1 - suffix] == frame[frame.size() - 1 - suffix])
            ++suffix;
        std::span<const DrawnGraphic> before(m_last);
        std::span<const DrawnGraphic> after(frame);
        AddUnmatched(before.subspan(prefix, before.size() - prefix - suffix),
            after.subspan(prefix, after.size() - prefix - suffix), changed);
        for (auto& r : changed)
            r = r.Intersect(area);
    }
    m_last = frame;
    m_area = area;
    m_known = true;
    return Merge(std::move(changed));
}

}
