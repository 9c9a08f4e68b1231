/*
 * Ties the designed achievements to the counters in the account record, feeds game events into
 * them and pays their rewards. Entering the game registers the achievements once, then merges each
 * with its stored entry so that both share the same counter objects; a counter that rises later
 * has thus changed in the record too, and only the dirty flag is left to set. Broadcast passes
 * events on by key, and ClaimReward marks both the achievement and its entry. After entry the
 * account is reached through a weak pointer, locked at each use.
 */
#include "Achieve/AchieveComponent.h"

#include "Achieve/AchieveProgress.h"
#include "engine/Runtime/Log.h"
#include "engine/Scene/Bind.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <set>

namespace Achieve {

void AchieveComponent::Init(const std::shared_ptr<Account::AccountBean>&)
{
    if (!achieveListendatas || !achieveDatas)
        return;
    Engine::Log::Write("成就系统开始初始化");
    achieveListenSystem.AddAchieves(achieveDatas->AchieveBeans);
    achieveListenSystem.AddAchieveListenEventDatas(achieveListendatas->AchieveListenDatas);
}

void AchieveComponent::EnterGame(std::shared_ptr<Account::AccountBean> accountBean)
{
    // The flag is set before the attempt, so a registration that throws is not repeated either;
    // whatever was registered by then is still merged below.
    if (!m_registryFilled) {
        // Once per run: a second Init would register every achievement again and fail at the first key.
        m_registryFilled = true;
        try {
            Init(accountBean);
        } catch (const std::exception& error) {
            Engine::Log::Warn(
                std::string("Achieve.AchieveComponent: the achievements were not all registered: ") + error.what());
        }
    }
    m_account = accountBean;
    MergeProgress(accountBean.get());
}

// Merging comes before subscribing, so the first event through these subscriptions already finds
// counters shared with this account.
void AchieveComponent::EnterGame(std::shared_ptr<Account::AccountBean> accountBean, Game::GameEvents& events)
{
    EnterGame(std::move(accountBean));
    m_roundPlayed = events.onRoundPlayed.Subscribe(Engine::Bind(this, &AchieveComponent::RoundPlayed));
    m_winCredited = events.onWinCredited.Subscribe(Engine::Bind(this, &AchieveComponent::RoundWon));
    m_exchanged = events.onExchanged.Subscribe(Engine::Bind(this, &AchieveComponent::ExchangeDone));
}

void AchieveComponent::MergeProgress(Account::AccountBean* accountBean)
{
    // Null without an account or its net half; the achievements then get fresh counters that no
    // record holds.
    auto* stored = accountBean && accountBean->NetData ? &accountBean->NetData->AchieveDatas : nullptr;
    // Two separate guards: this set catches the same object listed twice, claimedIds catches
    // different objects with one ID.
    std::set<const AchieveBean*> merged;
    std::set<int32_t> claimedIds;
    bool added = false;
    for (auto& bean : achieveListenSystem.achieveBeans) {
        // A bean registered twice is merged once.
        if (!bean || !merged.insert(bean.get()).second)
            continue;
        if (!stored) {
            bean->InitProgress();
            bean->IsGetReward = false;
            continue;
        }
        if (!claimedIds.insert(bean->ID).second) {
            // Two achievements sharing one stored entry would count into each other's counters.
            Engine::Log::Warn(fmt::format(
                "Achieve.AchieveComponent: achievement {0} has the ID {1} of another one; its progress is not kept",
                bean->Name, bean->ID));
            bean->InitProgress();
            bean->IsGetReward = false;
            continue;
        }
        auto entry = std::find_if(
            stored->begin(), stored->end(), [&](const AchieveData& data) { return data.id == bean->ID; });
        // The entry is first brought in line with the current conditions, so that LoadProgress
        // shares counters that fit them.
        if (entry != stored->end()) {
            if (AdoptStoredCounts(*bean, *entry))
                added = true;
            bean->LoadProgress(entry->progress);
            bean->IsGetReward = entry->isGetReward;
            continue;
        }
        // The new entry takes the same counter pointers as the achievement, so later counting
        // needs no copying back.
        bean->InitProgress();
        bean->IsGetReward = false;
        AchieveData data;
        data.id = bean->ID;
        data.progress = bean->Progress;
        stored->push_back(std::move(data));
        added = true;
    }
    // Only set where a stored list exists, so accountBean is not null here.
    if (added)
        accountBean->isDirty = true;
}

// Rebuilds the entry's counters in condition order and keeps their counts. With conditions A, B, A
// and stored counters A=5, A=2, the result is A=5, a new B at 0, A=2. Counters that no condition
// claims are dropped. Returns whether the entry changed.
bool AchieveComponent::AdoptStoredCounts(const AchieveBean& bean, AchieveData& entry)
{
    // The k-th stored counter of a name goes with the k-th condition of that name.
    std::vector<std::shared_ptr<ProgressData>> progress;
    std::map<std::string, size_t> seen;
    bool changed = false;
    for (auto& condition : bean.Condition) {
        size_t wanted = seen[condition.Name]++;
        std::shared_ptr<ProgressData> match;
        size_t found = 0;
        for (auto& counter : entry.progress) {
            // The found count rises only on a name match, so the first A condition (wanted 0)
            // takes the first stored A and the second (wanted 1) the next.
            if (counter && counter->Name == condition.Name && found++ == wanted) {
                match = counter;
                break;
            }
        }
        if (!match) {
            match = std::make_shared<ProgressData>(condition.Name, condition.Value);
        } else if (match->MaxValue != condition.Value) {
            // The design sets the target; the count reached so far stays.
            match->MaxValue = condition.Value;
            changed = true;
        }
        progress.push_back(std::move(match));
    }
    // Compares pointers, not counts, so a new, dropped or reordered counter shows up as a
    // difference.
    if (progress != entry.progress) {
        entry.progress = std::move(progress);
        changed = true;
    }
    return changed;
}

bool AchieveComponent::CountsAnything(const std::string& key, int32_t value) const
{
    if (value == 0)
        return false;
    auto it = achieveListenSystem.achievebeanDictionary.find(key);
    if (it == achieveListenSystem.achievebeanDictionary.end())
        return false;
    for (auto& bean : it->second) {
        for (auto& progress : bean->Progress) {
            if (progress && progress->Name == key)
                return true;
        }
    }
    return false;
}

// Passes every event on, but marks the account dirty only if the value is not 0 and a counter goes
// by this key.
void AchieveComponent::Broadcast(const std::string& key, int32_t value)
{
    bool counts = CountsAnything(key, value);
    achieveListenSystem.Invoke(key, value);
    if (!counts)
        return;
    if (auto account = m_account.lock())
        account->isDirty = true;
}

void AchieveComponent::RoundPlayed()
{
    Broadcast(SpinKey, 1);
}

// A win of 12.6 sends 1 under WinKey and 13 under WinGoldKey.
void AchieveComponent::RoundWon(double win)
{
    Broadcast(WinKey, 1);
    Broadcast(WinGoldKey, WinAmount(win));
}

void AchieveComponent::ExchangeDone()
{
    Broadcast(ExchangeKey, 1);
}

AchieveData* AchieveComponent::StoredEntryOf(const AchieveBean& bean) const
{
    auto account = m_account.lock();
    if (!account || !account->NetData)
        return nullptr;
    for (auto& entry : account->NetData->AchieveDatas) {
        // Sharing the counters, not the ID alone: an achievement whose ID another one took keeps none.
        if (entry.id == bean.ID && entry.progress == bean.Progress)
            return &entry;
    }
    return nullptr;
}

bool AchieveComponent::ClaimReward(AchieveBean& bean, Game::UserData& userData)
{
    if (bean.IsGetReward || !IsAchieved(bean))
        return false;
    auto* entry = StoredEntryOf(bean);
    // The entry points into the account's record; this lock keeps that record alive until the
    // marks are set.
    auto account = m_account.lock();
    if (!entry || !account) {
        // Paid without a stored mark, it could be collected again after a restart.
        Engine::Log::Write(fmt::format(
            "Achieve.AchieveComponent: the reward of {0} is not paid: the account record holds no entry for it",
            bean.Name));
        return false;
    }
    for (auto& reward : bean.Rewards) {
        auto value = static_cast<float>(reward.Value);
        if (reward.Name == GoldRewardName) {
            userData.Gold.SetValue(userData.Gold.Value() + value);
        } else if (reward.Name == PhysicalRewardName) {
            userData.Physical.SetValue(userData.Physical.Value() + value);
        } else {
            Engine::Log::Write(fmt::format(
                "Achieve.AchieveComponent: the reward {0}*{1} of {2} is not paid: {1} is neither {3} nor {4}",
                reward.Value, reward.Name, bean.Name, GoldRewardName, PhysicalRewardName));
        }
    }
    // Both marks are needed: the first stops a second claim in this run, the second is read back
    // by the next merge.
    bean.IsGetReward = true;
    entry->isGetReward = true;
    account->isDirty = true;
    Engine::Log::Write(fmt::format("领取成就奖励：{0}", bean.Name));
    return true;
}

bool AchieveComponent::HasRewardWaiting() const
{
    auto& beans = achieveListenSystem.achieveBeans;
    return std::any_of(
        beans.begin(), beans.end(), [](const auto& bean) { return bean && !bean->IsGetReward && IsAchieved(*bean); });
}

// Limits the amount to the int32_t range, then rounds halves away from zero: 2.5 gives 3, and
// 3000000000 gives 2147483647. NaN is caught first, since clamping does not bring it into the
// range.
int32_t AchieveComponent::WinAmount(double win)
{
    if (std::isnan(win))
        return 0;
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::lround(std::clamp(win, lowest, highest)));
}
}
