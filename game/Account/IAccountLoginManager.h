/*
 * Lets callers read the login state without knowing the class that stores it.
 */
#pragma once

#include "Account/AccountLoginState.h"

namespace Account {

class IAccountLoginManager {
public:
    virtual ~IAccountLoginManager() = default;

    virtual AccountLoginState GetAccountLoginState() = 0;
};

}
