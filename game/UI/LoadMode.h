#pragma once

#include <cstdint>

namespace UI {

// How a form is opened.
enum class LoadMode : int32_t {
    // On top of the forms already open.
    Additive = 0,
    // Every stacked form is hidden and the stack emptied first.
    Single = 1,
};

}
