#pragma once

#include "engine/Runtime/ErrorOr.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace Engine {

// A rectangle in the desktop's window coordinates, y downwards (SDL's).
struct WindowBounds {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };

    bool Contains(const WindowBounds& other) const;
    bool operator==(const WindowBounds&) const = default;
};

// Where the window goes and whether it fills the screen. `bounds` is always
// the windowed size and position, also while fullscreen, so leaving
// fullscreen (or the next start) returns to it. Kept between runs in
// "Window.json" in the data directory.
struct WindowPlacement {
    static constexpr const char* FileName = "Window.json";
    // A quarter of the canvas: the smallest the controls stay usable.
    static constexpr int MinimumWidth = 270;
    static constexpr int MinimumHeight = 480;
    static constexpr float ShareOfUsableHeight = 0.85f;

    WindowBounds bounds;
    bool fullscreen { false };

    // The first window on a display: about 85 % of the usable height at 9:16,
    // narrower where the usable width asks for it, centred in the usable bounds.
    static WindowBounds FirstBounds(const WindowBounds& usable);
    // The stored placement where its window still lies whole inside one
    // display's usable bounds; else the first bounds on the first display
    // (the stored fullscreen choice kept). With no display known, the stored
    // or a 540 x 960 window.
    static WindowPlacement Choose(
        const std::optional<WindowPlacement>& stored, const std::vector<WindowBounds>& usableBounds);

    // None when there is no file; a file that cannot be read or holds
    // anything but a placement is ignored with a log line.
    static std::optional<WindowPlacement> Read(const std::filesystem::path& file);
    static ErrorOr<void> Write(const std::filesystem::path& file, const WindowPlacement& placement);

    bool operator==(const WindowPlacement&) const = default;
};

}
