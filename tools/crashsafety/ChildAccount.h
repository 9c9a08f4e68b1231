#pragma once

#include "Account/AccountSystem.h"

// A killed child's start, as the game starts its account: a child that finds no
// account, or one it cannot load, says so and exits with code 3.
void LoadAccountOrExit(Account::AccountSystem& account);
