#pragma once

#include "Core/ParameterAttribute.h"

#include <cstdint>
#include <string>

namespace Resource {

// Gold and stamina outside the reel rounds: stamina recovery over real time,
// exchange between the two, and the bounds of an exchange.
class IResourceSystem {
public:
    virtual ~IResourceSystem() = default;

    virtual void Init(int32_t cycleSeconds, int32_t recoverPhysical, int32_t maxRecoverPhysical) = 0;
    virtual void Update() = 0;
    virtual float GetConsume(float multiplying, float value) = 0;
    virtual void TransformResource(
        Core::ParameterAttribute<float>& owner, Core::ParameterAttribute<float>& target, float multiplying, float value)
        = 0;
    virtual int32_t GetUpdatePhysicalLastTime() = 0;
    virtual std::string GetUpdatePhysicalLastTimeString() = 0;
    virtual bool CheckTodayFirstEnterGameReward() = 0;
    virtual void SetHasGetFirstEnterGameReward() = 0;
    virtual float GetMinGold() = 0;
    virtual float GetMaxGold() = 0;
    virtual float GetMinPhysical() = 0;
    virtual float GetMaxPhysical() = 0;
    // Whether the first-entry reward may be taken today: the local calendar
    // day is later than the day it was last taken on. A clock set back to an
    // earlier day makes nothing due until a later day than the stored one.
    virtual bool IsEnterGameRewardDue() = 0;
    // Pays `gold` and records today, in one change of the record, when the
    // reward is due; false (and nothing changed) otherwise.
    virtual bool TakeEnterGameReward(float gold) = 0;
};

}
