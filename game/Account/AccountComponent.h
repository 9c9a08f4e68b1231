#pragma once

#include "Account/AccountBean.h"
#include "engine/Scene/Behaviour.h"

#include <memory>
#include <utility>

namespace Account {

class AccountComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(AccountComponent, "Account.AccountComponent")

public:
    // The current account record; none when there is no account.
    std::shared_ptr<AccountBean> GetAccountData() const { return m_AccountData; }
    // Stand-in until the account system owns the record; it then goes.
    void SetAccountData(std::shared_ptr<AccountBean> accountData) { m_AccountData = std::move(accountData); }

private:
    std::shared_ptr<AccountBean> m_AccountData;
};

}
