/*
 * Gives the login state two fixed values, with logged in as zero.
 */
#pragma once

#include <cstdint>

namespace Account {

enum class AccountLoginState : int32_t {
    Logged = 0,
    NotLogged = 1,
};

}
