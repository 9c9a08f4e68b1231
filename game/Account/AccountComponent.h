#pragma once

#include "engine/Scene/Behaviour.h"

namespace Account {

class AccountComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(AccountComponent, "Account.AccountComponent")
};

}
