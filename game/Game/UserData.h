#pragma once

#include "Account/AccountBean.h"
#include "Core/ParameterAttribute.h"

#include <memory>

namespace Game {

// The player's gold and stamina (Physical) as observable values. Both are
// floats and may hold fractions and negative values.
//
// Bound to an account record, every write (even of the value already held)
// is copied into the record's net half at once and marks the record dirty,
// so the account system saves it. The record is read only once, here.
class UserData {
public:
    // Unbound: 1000 gold and 1000 stamina that are saved nowhere.
    UserData() = default;
    // Bound to `accountBean`, whose net half supplies the values. A record
    // without a net half gets a new-account one, so that the writes are kept.
    // A null record leaves the values unbound.
    explicit UserData(std::shared_ptr<Account::AccountBean> accountBean);

    Core::ParameterAttribute<float> Gold { 1000 };
    Core::ParameterAttribute<float> Physical { 1000 };
};

}
