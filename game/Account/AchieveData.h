#pragma once

#include "Account/ProgressData.h"

#include <memory>
#include <vector>

namespace Achieve {

// The stored state of one achievement, inside "NetAccountData.json". An
// achievement record, so in the Achieve namespace; kept with the account file
// that carries it, so that the account folder needs nothing of the achievements.
struct AchieveData {
    static constexpr const char* TypeName = "Achieve.AchieveData";

    int32_t id { 0 };
    std::vector<std::shared_ptr<ProgressData>> progress;
    bool isGetReward { false };

    void Reflect(Engine::Fields& f)
    {
        f("id", id);
        f("progress", progress);
        f("isGetReward", isGetReward);
    }
};

}
