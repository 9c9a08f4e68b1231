#pragma once

#include "Achieve/AchieveBean.h"

#include <algorithm>

namespace Achieve {

// Done when it has counters and each has reached its target. Nothing stores
// this: it is read from the counters wherever an achievement is shown.
inline bool IsAchieved(const AchieveBean& bean)
{
    return !bean.Progress.empty() && std::all_of(bean.Progress.begin(), bean.Progress.end(), [](const auto& progress) {
        return progress && progress->CurrentValue >= progress->MaxValue;
    });
}

}
