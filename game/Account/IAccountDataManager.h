#pragma once

#include "Account/AccountBean.h"
#include "Account/LocalAccountData.h"
#include "Account/NetAccountData.h"

#include <memory>
#include <string>

namespace Account {

// Loads and saves the two halves of the account record. A null result means
// that there is no such record.
class IAccountDataManager {
public:
    virtual ~IAccountDataManager() = default;

    virtual std::shared_ptr<NetAccountData> LoadNetData(const std::string& url, bool isOffline) = 0;
    virtual bool UpNetData(const NetAccountData& data, const std::string& url, bool isOffline) = 0;
    virtual std::shared_ptr<LocalAccountData> LoadLocalData() = 0;
    virtual bool SaveLocalData(const LocalAccountData& data) = 0;
    virtual std::shared_ptr<AccountBean> LoadData() = 0;
    virtual bool SaveData(const AccountBean& bean) = 0;
};

}
