#pragma once

#include <cstdint>

namespace UI::Scrolling {

// Unrestricted strips are endless and wrap around the item count; Elastic
// ones may be pulled past their ends and spring back; Clamped ones stop there.
enum class MovementType : int32_t {
    Unrestricted = 0,
    Elastic = 1,
    Clamped = 2,
};

}
