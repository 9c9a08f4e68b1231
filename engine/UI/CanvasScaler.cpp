/*
 * Scales the reference area to the window and centres it.
 */
#include "engine/UI/CanvasScaler.h"

#include <algorithm>

namespace Engine {

Letterbox CanvasScaler::Fit(Vector2 reference, float windowWidth, float windowHeight)
{
    Letterbox box;
    if (reference.x <= 0 || reference.y <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return box;
    // The smaller ratio fits both axes: 1080x1920 in a 540x1200 window gives min(0.5, 0.625) =
    // 0.5, offsetX 0 and offsetY (1200 - 960) / 2 = 120.
    box.scale = std::min(windowWidth / reference.x, windowHeight / reference.y);
    box.offsetX = (windowWidth - reference.x * box.scale) / 2;
    box.offsetY = (windowHeight - reference.y * box.scale) / 2;
    return box;
}

}
