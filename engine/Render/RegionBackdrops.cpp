/*
 * Saves the lower part of a region's drawing in a texture and puts it back when the same graphics
 * come again. Begin compares the new list with the entry's two remembered ones: a match with
 * `kept` restores pixels, and a longer match with `last` asks for a new copy. The caller draws up
 * to `keepAt`, calls Keep with that count, then draws the rest. Entries are keyed by region and
 * fill, and `m_bytes` has to follow every texture made or destroyed.
 */
#include "engine/Render/RegionBackdrops.h"

#include <SDL.h>
#include <algorithm>

namespace Engine {

namespace {

// Copies of regions not drawn for this many painted frames are released.
constexpr uint64_t LifetimeFrames = 300;

// The four-iterator mismatch stops at the end of the shorter list, so lists of different lengths
// or empty ones are fine.
size_t CommonPrefix(const std::vector<DrawnGraphic>& a, const std::vector<DrawnGraphic>& b)
{
    auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<size_t>(left - a.begin());
}

}

RegionBackdrops::RegionBackdrops(SDL_Renderer* renderer, uint32_t format, int64_t pixelBudget)
    : m_renderer(renderer)
    , m_format(format)
    , m_pixelBudget(pixelBudget)
{
}

// Textures belong to the renderer, so it must still be alive here.
RegionBackdrops::~RegionBackdrops()
{
    Clear();
}

void RegionBackdrops::Release(Entry& entry)
{
    // An entry without a texture added nothing to `m_bytes`, so nothing is subtracted for it.
    if (entry.pixels) {
        m_bytes -= static_cast<size_t>(entry.region.Area()) * 4;
        SDL_DestroyTexture(entry.pixels);
    }
    entry.pixels = nullptr;
    entry.kept.clear();
}

void RegionBackdrops::Clear()
{
    for (auto& entry : m_entries)
        Release(entry);
    m_entries.clear();
}

RegionBackdrops::Entry* RegionBackdrops::Find(const PixelRect& region, uint64_t fill)
{
    for (auto& entry : m_entries) {
        if (entry.region == region && entry.fill == fill)
            return &entry;
    }
    return nullptr;
}

RegionBackdrops::Plan RegionBackdrops::Begin(
    const PixelRect& region, uint64_t fill, const std::vector<DrawnGraphic>& drawn, uint64_t frame)
{
    Plan plan;
    if (region.IsEmpty() || region.Area() > m_pixelBudget)
        return plan;
    Entry* entry = Find(region, fill);
    if (!entry) {
        // A thirteenth region takes the place of the one drawn longest ago.
        if (m_entries.size() >= MaxRegions) {
            auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
                [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
            Release(*oldest);
            m_entries.erase(oldest);
        }
        // With no earlier list to compare, the first drawing gets an empty plan and just records
        // `drawn`.
        m_entries.push_back({ region, fill, drawn, {}, nullptr, frame });
        return plan;
    }
    entry->lastUsed = frame;
    // The whole kept list must match, as its pixels cannot be split: with 3 kept, a list sharing 2
    // restores nothing.
    if (entry->pixels && !entry->kept.empty() && CommonPrefix(entry->kept, drawn) == entry->kept.size()) {
        SDL_Rect to { region.left, region.top, region.right - region.left, region.bottom - region.top };
        // A clip left from earlier drawing could cut the copy short.
        SDL_RenderSetClipRect(m_renderer, &to);
        if (SDL_RenderCopy(m_renderer, entry->pixels, nullptr, &to) == 0)
            plan.restored = entry->kept.size();
    }
    // What stayed the same since the last time is likely to stay so: a copy is kept up to there.
    size_t same = CommonPrefix(entry->last, drawn);
    // With 3 restored and 4 unchanged out of 6, `keepAt` becomes 4; if all 6 are unchanged, no new
    // copy is asked for.
    if (same > plan.restored && same < drawn.size())
        plan.keepAt = same;
    entry->last = drawn;
    return plan;
}

void RegionBackdrops::Keep(const PixelRect& region, uint64_t fill, const std::vector<DrawnGraphic>& drawn, size_t count)
{
    Entry* entry = Find(region, fill);
    if (!entry)
        return;
    int width = region.right - region.left;
    int height = region.bottom - region.top;
    if (!entry->pixels) {
        while (static_cast<int64_t>(m_bytes / 4) + region.Area() > m_pixelBudget) {
            Entry* oldest = nullptr;
            for (auto& other : m_entries) {
                if (other.pixels && &other != entry && (!oldest || other.lastUsed < oldest->lastUsed))
                    oldest = &other;
            }
            if (!oldest)
                return;
            // The other entry loses its pixels but stays listed with its `last`, so a later Begin
            // can ask for its copy again.
            Release(*oldest);
        }
        entry->pixels = SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!entry->pixels)
            return;
        SDL_SetTextureBlendMode(entry->pixels, SDL_BLENDMODE_NONE);
        m_bytes += static_cast<size_t>(region.Area()) * 4;
    }
    // Emptied before the read, so that after a failure Begin does not restore half-written pixels.
    entry->kept.clear();
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(entry->pixels, nullptr, &pixels, &pitch) != 0)
        return;
    SDL_Rect from { region.left, region.top, width, height };
    bool read = SDL_RenderReadPixels(m_renderer, &from, m_format, pixels, pitch) == 0;
    SDL_UnlockTexture(entry->pixels);
    if (read)
        entry->kept.assign(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(count));
}

void RegionBackdrops::Evict(uint64_t frame)
{
    std::erase_if(m_entries, [&](Entry& entry) {
        // An entry last used in frame 100 stays through frame 399 and goes in frame 400.
        if (frame - entry.lastUsed < LifetimeFrames)
            return false;
        Release(entry);
        return true;
    });
}

}
