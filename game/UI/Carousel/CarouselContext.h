#pragma once

#include <cstdint>
#include <functional>

namespace UI::Carousel {

// What the banner's view shares with its cells.
class CarouselContext {
public:
    // The selected entry; -1 until the first selection.
    int32_t SelectedIndex { -1 };
    // Set by the view to its SelectCell; cells do not raise it.
    std::function<void(int)> OnCellClicked;
    // Less motion: the cells stay in the middle and cross-fade as the strip moves. The view sets both
    // before it lays the cells out.
    bool crossFade { false };
    // The view's distance between neighbouring cells, as a fraction of the viewport.
    float cellInterval { 1 };
};

}
