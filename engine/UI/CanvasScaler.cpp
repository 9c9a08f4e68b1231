/*
 * Fits the reference canvas to the screen's shape by keeping one side and stretching the other.
 */
#include "engine/UI/CanvasScaler.h"

#include <cmath>

namespace Engine {

Vector2 CanvasScaler::CanvasSizeFor(Vector2 screenPixels)
{
    Vector2 reference = DefaultReferenceResolution;
    if (!(screenPixels.x > 0) || !(screenPixels.y > 0))
        return reference;
    // In doubles: a float's 24 bits round 1080 * 2340 / 1080 the wrong way for some screens.
    double width = screenPixels.x;
    double height = screenPixels.y;
    if (width * reference.y <= height * reference.x) {
        // A 1170 x 2532 screen gives 1080 * 2532 / 1170 = 2337.2, so the canvas is 1080 x 2337.
        double tall = std::round(reference.x * height / width);
        return { reference.x, static_cast<float>(std::min<double>(tall, MaximumCanvasHeight)) };
    }
    double wide = std::round(reference.y * width / height);
    return { static_cast<float>(std::min<double>(wide, MaximumCanvasWidth)), reference.y };
}

}
