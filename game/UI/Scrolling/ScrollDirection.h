/*
 * Selects the axis along which Scroller measures drags and viewport length.
 */
#pragma once

#include <cstdint>

namespace UI::Scrolling {

enum class ScrollDirection : int32_t {
    Vertical = 0,
    Horizontal = 1,
};

}
