#pragma once

#include "Account/ProgressData.h"
#include "Achieve/ConditionData.h"
#include "Achieve/RewardData.h"
#include "engine/Assets/Sprite.h"
#include "engine/Serialization/Fields.h"

#include <memory>
#include <string>
#include <vector>

namespace Achieve {

// One achievement as designed, carrying its live progress.
struct AchieveBean {
    static constexpr const char* TypeName = "Achieve.AchieveBean";

    std::string Name;
    int32_t ID { 0 };
    std::string Describe;
    std::shared_ptr<Engine::Sprite> Img;
    std::vector<ConditionData> Condition;
    std::vector<RewardData> Rewards;
    std::vector<std::shared_ptr<ProgressData>> Progress;
    bool IsGetReward { false };

    // Fresh counters, one per condition, in condition order.
    void InitProgress();
    // Shares the given counters (the same objects, not copies).
    void LoadProgress(const std::vector<std::shared_ptr<ProgressData>>& datas);

    void Reflect(Engine::Fields& f)
    {
        f("Name", Name);
        f("ID", ID);
        f("Describe", Describe);
        f("Img", Img);
        f("Condition", Condition);
        f("Rewards", Rewards);
        f("Progress", Progress);
        f("IsGetReward", IsGetReward);
    }
};

}
