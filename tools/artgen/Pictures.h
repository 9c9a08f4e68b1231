#pragma once

#include "Canvas.h"
#include "FontSet.h"

#include <string>
#include <vector>

// The colours one level (or one picture) is painted in.
struct Theme {
    Color top;
    Color bottom;
    Color border;
};

// Each kind of picture the game shows, at the size its screen expects.
class Pictures {
public:
    explicit Pictures(FontSet& fonts)
        : m_fonts(fonts)
    {
    }

    // 256×256: the emoji on a soft rounded backdrop, for a reel cell.
    Canvas Symbol(const std::string& emoji, const Theme& theme);
    // 480×320: a gradient card with two or three of the level's symbols and its default bet.
    Canvas LevelCard(const std::vector<std::string>& emojis, const Theme& theme, const std::string& badge);
    // 1000×400: a gradient strip with a title on the left and a large emoji on the right.
    Canvas Banner(const std::string& emoji, const std::string& title, const std::string& subtitle, const Theme& theme);
    // 160×160: a round medal with the emoji inside.
    Canvas AchievementIcon(const std::string& emoji, const Theme& theme);
    // 256×256: the program's icon.
    Canvas AppIcon();
    // The icon at `size` pixels square; below 48 px a bolder tile and a larger emoji, so it still reads.
    Canvas AppIcon(int size);

private:
    // Draws the emoji fitted into `size` with a soft shadow `drop` pixels below it.
    void DrawEmoji(Canvas& canvas, const std::string& emoji, float centerX, float centerY, float size, float drop);
    // Draws white text with a soft shadow; `left`, `top` are the corner of its line box.
    void DrawTitle(Canvas& canvas, const Canvas& text, float left, float top, float opacity = 1);
    // The text at `pixelSize`, or as much smaller as it takes to be at most `maximumWidth` wide.
    Canvas FittedTitle(const std::string& text, int pixelSize, int maximumWidth);

    FontSet& m_fonts;
};
