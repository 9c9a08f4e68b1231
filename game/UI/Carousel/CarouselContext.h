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
};

}
