#pragma once

#include <cstdint>

namespace UI::Carousel {

// Where a click on a banner entry leads.
enum class CarouseClickType : int32_t {
    UI = 0,
    Url = 1,
};

}
