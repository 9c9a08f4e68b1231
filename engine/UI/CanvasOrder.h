#pragma once

#include "engine/UI/Rect.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

class Component;
class Graphic;
class Scene;

// What a component is to the drawing walk.
enum class UiKind : uint8_t { Image, Text, OtherGraphic, Canvas, RectMask, Other };
// Told once for each class: comparing the type_info of two classes compares their names, and a
// cast walks the class tree, for every component of every frame.
UiKind KindOf(const Component& component);

// A graphic as it draws this frame: its rectangle, and the clip its masks give.
struct OrderedGraphic {
    Graphic* graphic { nullptr };
    Rect rect;
    std::optional<Rect> clip;
};

// The order UI graphics draw in, back to front: canvases by sorting order,
// then hierarchy order; inside a canvas, hierarchy order (pre-order). Pointer
// raycasts walk the same list from the front. Only active, enabled graphics
// under an enabled canvas take part.
class CanvasOrder {
public:
    static void Collect(const Scene& scene, std::vector<OrderedGraphic>& out);
};

}
