/*
 * Fills an achievement's progress list, either with new counters or with existing ones.
 */
#include "Achieve/AchieveBean.h"

namespace Achieve {

void AchieveBean::InitProgress()
{
    Progress.clear();
    // A condition with value 5 gives a counter at 0 of 5.
    for (auto& condition : Condition)
        Progress.push_back(std::make_shared<ProgressData>(condition.Name, condition.Value));
}

void AchieveBean::LoadProgress(const std::vector<std::shared_ptr<ProgressData>>& datas)
{
    Progress.clear();
    Progress = datas;
}

}
