/*
 * Numbers the kinds of shop item explicitly, from 0 to 2.
 */
#pragma once

#include <cstdint>

namespace Prop {

enum class PropType : int32_t {
    Gold = 0,
    Physical = 1,
    Goods = 2,
};

}
