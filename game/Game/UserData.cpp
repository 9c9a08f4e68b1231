/*
 * Ties gold and stamina to an account record. Values are loaded before the write-back listeners
 * are added, so loading alone does not mark the record dirty.
 */
#include "Game/UserData.h"

#include <utility>

namespace Game {

UserData::UserData(std::shared_ptr<Account::AccountBean> accountBean)
{
    if (!accountBean)
        return;
    if (!accountBean->NetData)
        accountBean->NetData = std::make_shared<Account::NetAccountData>();

    // No listener exists yet, so these writes go nowhere.
    Gold.SetValue(accountBean->NetData->Gold);
    Physical.SetValue(accountBean->NetData->Physical);

    Gold.OnValueChange.Add([record = accountBean](float value) {
        // Looked up at each write, so a net half swapped in later receives it.
        if (record->NetData)
            record->NetData->Gold = value;
        record->isDirty = true;
    });
    Physical.OnValueChange.Add([record = std::move(accountBean)](float value) {
        if (record->NetData)
            record->NetData->Physical = value;
        record->isDirty = true;
    });
}

}
