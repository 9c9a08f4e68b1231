#pragma once

#include "Account/AccountBean.h"
#include "Resource/IResourceSystem.h"
#include "engine/Runtime/LocalDateTime.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Resource {

// Stamina recovers by m_RecoverPhysical for each full cycle of real time:
// while the game runs, on the since-start clock, and at Init for the time the
// game was closed, from the instant stored in the account record's local half.
// Gold and stamina themselves are Main's UserData. Main thread only.
class ResourceSystem : public IResourceSystem {
public:
    // Takes the account record from the account component. Without a record
    // (or its local half) the system stays idle and says so in the log.
    void Init(int32_t cycleSeconds, int32_t recoverPhysical, int32_t maxRecoverPhysical) override;
    // Recovers in the first frame in which more than one full cycle has run.
    void Update() override;
    float GetConsume(float multiplying, float value) override;
    // Takes `value` from owner and adds multiplying × value to target. The
    // caller bounds `value`.
    void TransformResource(Core::ParameterAttribute<float>& owner, Core::ParameterAttribute<float>& target,
        float multiplying, float value) override;
    int32_t GetUpdatePhysicalLastTime() override { return m_LastSeconds; }
    // Time left until the next recovery, "minutes:seconds" without padding.
    std::string GetUpdatePhysicalLastTimeString() override;
    bool CheckTodayFirstEnterGameReward() override { return true; }
    // Stores the local date and time, counted as if UTC; does not mark the
    // record dirty.
    void SetHasGetFirstEnterGameReward() override;
    float GetMinGold() override { return 0; }
    float GetMaxGold() override;
    float GetMinPhysical() override { return 0; }
    float GetMaxPhysical() override;
    // Compares days of the stored as-if-UTC count, which is the local date itself.
    bool IsEnterGameRewardDue() override;
    // The gold and the day reach the files in the same save: both change the
    // record before the account system's next update, which writes both halves.
    bool TakeEnterGameReward(float gold) override;

private:
    // Grants `value` cycles (capped) and stores the wall-clock start of the
    // cycle in progress, `overTime` seconds before `nowTime`.
    void RecoverPhysical(int32_t value, int32_t overTime, const Engine::LocalDateTime& nowTime);

    std::shared_ptr<Account::AccountBean> m_AccountData;
    int32_t m_LastSeconds { 0 };
    float m_lastRecoverPhysicalRealtimeSinceStartup { 0 };
    bool m_IsInit { false };
    int32_t m_CycleSeconds { 300 };
    int32_t m_RecoverPhysical { 100 };
    int32_t m_MaxRecoverPhysical { 0 };
};

}
