#pragma once

#include <cstdint>

namespace UI {

// The opacity given to a form's mask: alpha 1, 0.5 and 0.
enum class MaskType : int32_t {
    Opaque = 0,
    Translucent = 1,
    Transparent = 2,
};

}
