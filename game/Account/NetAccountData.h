/*
 * Keeps two amounts, each 1000 in a new record, and the stored achievements, and lists them by
 * name for serialization.
 */
#pragma once

#include "Account/AchieveData.h"
#include "engine/Serialization/Fields.h"

#include <vector>

namespace Account {

// The net half of the account: "NetAccountData.json".
struct NetAccountData {
    static constexpr const char* TypeName = "Account.NetAccountData";

    float Gold { 1000 };
    float Physical { 1000 };
    // Entries hold their counters through shared pointers, so a copy of this record shares them
    // with the original.
    std::vector<Achieve::AchieveData> AchieveDatas;

    void Reflect(Engine::Fields& f)
    {
        f("Gold", Gold);
        f("Physical", Physical);
        f("AchieveDatas", AchieveDatas);
    }
};

}
