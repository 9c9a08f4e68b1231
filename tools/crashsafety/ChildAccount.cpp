/*
 * Loads the account inside a forked child, and leaves by _exit so that exit handlers inherited
 * from the parent never run.
 */
#include "ChildAccount.h"

#include "engine/Serialization/AssetError.h"

#include <cstdio>
#include <unistd.h>

void LoadAccountOrExit(Account::AccountSystem& account)
{
    try {
        account.Init();
    } catch (const Engine::AssetError& e) {
        std::fprintf(stderr, "crashsafety: the child could not load the account: %s\n", e.what());
        _exit(3);
    }
    if (!account.HasData())
        _exit(3);
}
