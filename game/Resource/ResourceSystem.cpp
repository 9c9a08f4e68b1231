#include "Resource/ResourceSystem.h"

#include "Account/AccountComponent.h"
#include "Core/CoreComponent.h"
#include "Main.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/Time.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace Resource {

namespace {

// Whole numbers from far-off clocks or corrupt stored instants must not
// overflow: they saturate, and NaN reads 0.
template<typename Real> int32_t SaturateToInt32(Real value)
{
    if (std::isnan(value))
        return 0;
    constexpr auto low = static_cast<double>(std::numeric_limits<int32_t>::min());
    constexpr auto high = static_cast<double>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(std::clamp(static_cast<double>(value), low, high));
}

// Halves to even, under the default rounding mode.
int32_t RoundToInt32(float value)
{
    return SaturateToInt32(std::nearbyint(value));
}

Game::UserData* CurrentUserData()
{
    auto main = Main::Instance();
    return main ? main->UserData.get() : nullptr;
}

}

void ResourceSystem::Init(int32_t cycleSeconds, int32_t recoverPhysical, int32_t maxRecoverPhysical)
{
    Engine::Log::Write("初始化资源系统（数值）");

    // A cycle of no length would recover without end.
    cycleSeconds = std::max(cycleSeconds, 1);
    m_MaxRecoverPhysical = maxRecoverPhysical;
    m_CycleSeconds = cycleSeconds;
    m_RecoverPhysical = recoverPhysical;

    auto account = Core::CoreComponent::AccountComponent();
    m_AccountData = account ? account->GetAccountData() : nullptr;
    if (!m_AccountData || !m_AccountData->LocalData) {
        Engine::Log::Write("Resource.ResourceSystem: no account record, stamina does not recover");
        m_IsInit = false;
        return;
    }
    m_IsInit = true;

    int64_t lastRecoverTime = m_AccountData->LocalData->LastRecoverPhysicalTime;
    if (lastRecoverTime == 0) {
        // Never recovered: the first recovery comes one full cycle from now.
        m_LastSeconds = cycleSeconds;
        m_lastRecoverPhysicalRealtimeSinceStartup = Engine::Time::RealtimeSinceStartup();
        return;
    }

    Engine::LocalDateTime now = Engine::LocalDateTime::Now();
    double elapsed = now.RealSecondsSince(Engine::LocalDateTime::FromFileTime(lastRecoverTime));
    double wholeSeconds = std::ceil(elapsed);
    int32_t cycles = SaturateToInt32(std::floor(wholeSeconds / cycleSeconds));
    int32_t overTime = SaturateToInt32(std::fmod(wholeSeconds, cycleSeconds));

    // The cycle in progress keeps the seconds it had already run; after the
    // clock was set back they are negative and the cycle starts later.
    m_LastSeconds = overTime;
    m_lastRecoverPhysicalRealtimeSinceStartup = Engine::Time::RealtimeSinceStartup() - static_cast<float>(overTime);
    if (cycles >= 1)
        RecoverPhysical(cycles, overTime, now);
}

void ResourceSystem::Update()
{
    if (!m_IsInit)
        return;
    float realtime = Engine::Time::RealtimeSinceStartup();
    float elapsed = realtime - m_lastRecoverPhysicalRealtimeSinceStartup;
    auto cycleSeconds = static_cast<float>(m_CycleSeconds);
    if (!(elapsed > cycleSeconds))
        return;

    int32_t cycles = SaturateToInt32(std::floor(elapsed / cycleSeconds));
    int32_t overTime = RoundToInt32(std::fmod(elapsed, cycleSeconds));
    m_LastSeconds = overTime;
    m_lastRecoverPhysicalRealtimeSinceStartup = realtime - static_cast<float>(overTime);
    RecoverPhysical(cycles, overTime, Engine::LocalDateTime::Now());
}

void ResourceSystem::RecoverPhysical(int32_t value, int32_t overTime, const Engine::LocalDateTime& nowTime)
{
    // In 64 bits, so that years away cannot wrap into a negative grant.
    int64_t amount = static_cast<int64_t>(value) * m_RecoverPhysical;
    amount = std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (m_MaxRecoverPhysical != 0 && amount > m_MaxRecoverPhysical)
        amount = m_MaxRecoverPhysical;
    Engine::Log::Write(fmt::format("预计恢复{0}体力", amount));

    if (auto* userData = CurrentUserData())
        userData->Physical.SetValue(userData->Physical.Value() + static_cast<float>(amount));
    // After the dirty mark above, in the same frame: the next save carries it.
    m_AccountData->LocalData->LastRecoverPhysicalTime = nowTime.AddRealSeconds(-overTime).ToFileTime();
}

float ResourceSystem::GetConsume(float multiplying, float value)
{
    return multiplying * value;
}

void ResourceSystem::TransformResource(
    Core::ParameterAttribute<float>& owner, Core::ParameterAttribute<float>& target, float multiplying, float value)
{
    owner.SetValue(owner.Value() - value);
    target.SetValue(target.Value() + multiplying * value);
}

std::string ResourceSystem::GetUpdatePhysicalLastTimeString()
{
    float remaining = (m_lastRecoverPhysicalRealtimeSinceStartup - Engine::Time::RealtimeSinceStartup())
        + static_cast<float>(m_CycleSeconds);
    // Past due until this frame's Update recovers: a countdown never reads
    // below zero.
    remaining = std::max(remaining, 0.0f);
    int32_t seconds = RoundToInt32(std::fmod(remaining, 60.0f));
    int32_t minutes = SaturateToInt32(std::floor(remaining / 60.0f));
    return fmt::format("{0}:{1}", minutes, seconds);
}

void ResourceSystem::SetHasGetFirstEnterGameReward()
{
    if (m_AccountData && m_AccountData->LocalData)
        m_AccountData->LocalData->GetEnterGameRewardTime = Engine::LocalDateTime::Now().ToFileTimeCountedAsUtc();
}

bool ResourceSystem::IsEnterGameRewardDue()
{
    if (!m_AccountData || !m_AccountData->LocalData)
        return false;
    constexpr int64_t ticksPerDay = Engine::LocalDateTime::TicksPerSecond * 86'400;
    auto dayOf = [](int64_t ticks) { return ticks / ticksPerDay - (ticks % ticksPerDay < 0 ? 1 : 0); };
    int64_t today = dayOf(Engine::LocalDateTime::Now().ToFileTimeCountedAsUtc());
    return today > dayOf(m_AccountData->LocalData->GetEnterGameRewardTime);
}

bool ResourceSystem::TakeEnterGameReward(float gold)
{
    auto* userData = CurrentUserData();
    if (!userData || !IsEnterGameRewardDue())
        return false;
    SetHasGetFirstEnterGameReward();
    userData->Gold.SetValue(userData->Gold.Value() + gold);
    // A reward of no gold still records its day.
    m_AccountData->isDirty = true;
    Engine::Log::Write(fmt::format("Resource.ResourceSystem: the first-entry reward of the day paid {0} gold", gold));
    return true;
}

float ResourceSystem::GetMaxGold()
{
    auto* userData = CurrentUserData();
    return userData ? userData->Gold.Value() : 0;
}

float ResourceSystem::GetMaxPhysical()
{
    auto* userData = CurrentUserData();
    return userData ? userData->Physical.Value() : 0;
}

}
