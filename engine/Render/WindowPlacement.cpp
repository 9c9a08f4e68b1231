/*
 * Works out where the window opens and keeps that choice in a small JSON file. Read yields a
 * placement that passed the range checks, or none; Choose then accepts it if it fits a display, or
 * falls back to FirstBounds. Write stores the same keys that Read looks for, so the two must
 * change together.
 */
#include "engine/Render/WindowPlacement.h"

#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/BoundedFile.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/ShallowJson.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// Larger than any display, small enough that sums of two never overflow.
constexpr int LargestCoordinate = 1 << 20;
constexpr uintmax_t MaximumFileSize = 4096;

// Gives nothing for a missing key, a value that is not an integer (100.0 is refused, 100 taken) or
// one out of range. The range is tested in 64 bits before narrowing to int.
std::optional<int> Whole(const nlohmann::json& json, const char* key, int lowest)
{
    auto member = json.find(key);
    if (member == json.end() || !member->is_number_integer())
        return std::nullopt;
    auto value = member->get<int64_t>();
    if (value < lowest || value > LargestCoordinate)
        return std::nullopt;
    return static_cast<int>(value);
}

}

// Shared edges count as inside: in bounds 1040 high from y 0, a window 960 high fits at y 80 but
// not at 81.
bool WindowBounds::Contains(const WindowBounds& other) const
{
    return other.x >= x && other.y >= y && other.x + other.width <= x + width && other.y + other.height <= y + height;
}

// Usable bounds of 1920 x 1040 at 0, 0 give a height of 884 and a width of 497, placed at 711, 78.
WindowBounds WindowPlacement::FirstBounds(const WindowBounds& usable)
{
    int height = static_cast<int>(std::lround(static_cast<float>(usable.height) * ShareOfUsableHeight));
    int width = static_cast<int>(std::lround(static_cast<float>(height) * 9 / 16));
    // In 400 x 1000 the height of 850 would need a width of 478, so the width becomes 400 and the
    // height 711.
    if (width > usable.width) {
        width = usable.width;
        height = static_cast<int>(std::lround(static_cast<float>(width) * 16 / 9));
    }
    // Below the minimum on a tiny screen the window may hang over its edges; SDL refuses smaller anyway.
    width = std::max(width, MinimumWidth);
    // Raised after the fitting, so the minimum wins over both the 9:16 shape and the usable size.
    height = std::max(height, MinimumHeight);
    return { usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width, height };
}

WindowPlacement WindowPlacement::Choose(
    const std::optional<WindowPlacement>& stored, const std::vector<WindowBounds>& usableBounds)
{
    // Taken out first, so the choice survives when the stored bounds are dropped.
    bool fullscreen = stored && stored->fullscreen;
    if (usableBounds.empty())
        return stored ? *stored : WindowPlacement { { 0, 0, 540, 960 }, fullscreen };
    if (stored) {
        // One display must hold the whole window; one lying across two displays gets the first
        // bounds.
        for (auto& usable : usableBounds) {
            if (usable.Contains(stored->bounds))
                return *stored;
        }
    }
    return { FirstBounds(usableBounds.front()), fullscreen };
}

std::optional<WindowPlacement> WindowPlacement::Read(const std::filesystem::path& file)
{
    auto text = BoundedFile::Read(file, MaximumFileSize);
    if (text.IsError()) {
        // A missing file is normal on a first start and is not logged.
        if (text.GetError().Kind() != BoundedFile::Status::Missing)
            Log::Write(fmt::format("The window placement {} cannot be read ({}); the window opens at its first size",
                file.string(), text.GetError().Message()));
        return std::nullopt;
    }
    auto json = ParseShallowJson(*text);
    std::optional<WindowPlacement> placement;
    if (json.is_object()) {
        auto x = Whole(json, "x", -LargestCoordinate);
        auto y = Whole(json, "y", -LargestCoordinate);
        auto width = Whole(json, "width", MinimumWidth);
        auto height = Whole(json, "height", MinimumHeight);
        auto fullscreen = json.find("fullscreen");
        // The key may be absent, meaning windowed, but a value of another type rejects the whole
        // placement.
        bool fullscreenValid = fullscreen == json.end() || fullscreen->is_boolean();
        if (x && y && width && height && fullscreenValid)
            placement
                = WindowPlacement { { *x, *y, *width, *height }, fullscreen != json.end() && fullscreen->get<bool>() };
    }
    // Reached with no placement for text that is not a JSON object as well as for a bad member.
    if (!placement)
        Log::Write(fmt::format(
            "The window placement {} holds no usable placement; the window opens at its first size", file.string()));
    return placement;
}

ErrorOr<void> WindowPlacement::Write(const std::filesystem::path& file, const WindowPlacement& placement)
{
    nlohmann::json json { { "x", placement.bounds.x }, { "y", placement.bounds.y }, { "width", placement.bounds.width },
        { "height", placement.bounds.height }, { "fullscreen", placement.fullscreen } };
    // Mode 0600 lets just the owner read and write the file; a failure goes back to the caller.
    return AtomicFile::Write(file, json.dump(2) + "\n", 0600);
}

}
