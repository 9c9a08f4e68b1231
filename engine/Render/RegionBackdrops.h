#pragma once

#include "engine/Render/FrameDamage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// Copies of a region's pixels part way up its drawing. A spinning reel's region
// is drawn again every frame over the same background, frame and panel; where a
// region is drawn again over the same lower graphics (same keys, same bounds,
// same fill), their pixels are put back with one copy instead of being drawn
// again. Only for a renderer that draws on the CPU into a target it keeps: the
// copy is read back from that target.
class RegionBackdrops {
public:
    static constexpr size_t MaxRegions = 12;

    // `format` is the target's pixel format, so that reading and restoring are plain copies;
    // the copies hold at most `pixelBudget` pixels together, the least recently drawn go first.
    RegionBackdrops(SDL_Renderer* renderer, uint32_t format, int64_t pixelBudget);
    ~RegionBackdrops();
    RegionBackdrops(const RegionBackdrops&) = delete;
    RegionBackdrops& operator=(const RegionBackdrops&) = delete;

    struct Plan {
        // This many of the region's graphics are already in its pixels, the fill under them too; 0: none.
        size_t restored { 0 };
        // A copy is to be kept once this many are drawn; SIZE_MAX: none.
        size_t keepAt { SIZE_MAX };
    };

    // The region is about to be drawn with `fill` and then `drawn` (the graphics reaching into it, in order);
    // when the plan restores some, their pixels are in the target when this returns.
    Plan Begin(const PixelRect& region, uint64_t fill, const std::vector<DrawnGraphic>& drawn, uint64_t frame);
    // The first `count` of the region's graphics are drawn: their pixels are read back and kept.
    void Keep(const PixelRect& region, uint64_t fill, const std::vector<DrawnGraphic>& drawn, size_t count);
    // Releases the copies of regions not drawn for a while.
    void Evict(uint64_t frame);
    void Clear();
    size_t Bytes() const { return m_bytes; }

private:
    struct Entry {
        PixelRect region;
        uint64_t fill { 0 };
        // The graphics drawn in the region the last time, and those under the kept copy.
        std::vector<DrawnGraphic> last;
        std::vector<DrawnGraphic> kept;
        SDL_Texture* pixels { nullptr };
        uint64_t lastUsed { 0 };
    };

    Entry* Find(const PixelRect& region, uint64_t fill);
    void Release(Entry& entry);

    SDL_Renderer* m_renderer;
    uint32_t m_format;
    int64_t m_pixelBudget;
    std::vector<Entry> m_entries;
    size_t m_bytes { 0 };
};

}
