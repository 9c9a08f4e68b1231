/*
 * Numbers the login modes; scene files may store these values, so renumbering changes their
 * meaning.
 */
#pragma once

#include <cstdint>

namespace Account::Tap {

enum class TapConfigMode : int32_t {
    TDSUserMode = 0,
    SimpleMode = 1,
};

}
