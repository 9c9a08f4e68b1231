/*
 * Names the four directions that GetMovementDirection can report for a move.
 */
#pragma once

#include <cstdint>

namespace UI::Scrolling {

enum class MovementDirection : int32_t {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
};

}
