#pragma once

#include "Account/LocalAccountData.h"
#include "Account/NetAccountData.h"
#include "Account/Statistics.h"

#include <memory>

namespace Account {

// The account record. The account system owns it; the player data and the
// resource system write into the same record, so it is held by shared_ptr.
// A bare record has neither half.
struct AccountBean {
    static constexpr const char* TypeName = "Account.AccountBean";

    std::shared_ptr<LocalAccountData> LocalData;
    std::shared_ptr<NetAccountData> NetData;
    // "Statistics.json", saved with the two halves. Not among the fields: the
    // record's log line and its dump stay the account's own.
    std::shared_ptr<Statistics> StatisticsData;
    // Never stored in a file.
    bool isDirty { false };

    void Reflect(Engine::Fields& f)
    {
        f("LocalData", LocalData);
        f("NetData", NetData);
        f("isDirty", isDirty);
    }
};

}
