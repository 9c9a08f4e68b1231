#pragma once

#include "Account/AccountBean.h"
#include "Achieve/AchieveListenDataScriptableObject.h"
#include "Achieve/AchieveListenSystem.h"
#include "Achieve/AchievesScriptableObject.h"
#include "Game/GameEvents.h"
#include "Game/UserData.h"
#include "engine/Runtime/Subscription.h"
#include "engine/Scene/Behaviour.h"

#include <memory>
#include <string>

namespace Achieve {

// Owns the achievement registry and fills it from the scene's two data assets.
// Once the game is entered it also keeps the achievements' counters in the
// account record: the counters are the record's own ProgressData objects, so
// a broadcast changes what the next save writes.
class AchieveComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(AchieveComponent, "Achieve.AchieveComponent")
public:
    // The keys play broadcasts; the event-key asset lists the same.
    static constexpr const char* SpinKey = "Spin";
    static constexpr const char* WinKey = "Win";
    static constexpr const char* WinGoldKey = "WinGold";
    static constexpr const char* ExchangeKey = "Exchange";
    // The reward names that are paid; any other is shown and not paid.
    static constexpr const char* GoldRewardName = "金币";
    static constexpr const char* PhysicalRewardName = "体力";

    AchieveListenSystem achieveListenSystem;
    std::shared_ptr<AchieveListenDataScriptableObject> achieveListendatas;
    std::shared_ptr<AchievesScriptableObject> achieveDatas;

    // Registers every achievement, then every event key. The record is not used here.
    void Init(const std::shared_ptr<Account::AccountBean>& accountBean);

    // Entering the game (new game or continue): fills the registry on the
    // first entry of the run, then gives every registered achievement the
    // counters stored for its ID in the record's AchieveDatas, or fresh ones
    // that are added to the record. Names and targets always come from the
    // data asset; a stored entry gives only the counts. Stored entries of
    // unknown IDs stay as they are. Without a record every achievement starts
    // fresh and nothing is kept.
    void EnterGame(std::shared_ptr<Account::AccountBean> accountBean);
    // The same, and from then on counts the rounds, wins and exchanges that
    // `events` announces (instead of those of an earlier entry).
    void EnterGame(std::shared_ptr<Account::AccountBean> accountBean, Game::GameEvents& events);

    // Invoke on the registry; marks the entered record dirty when a counter moved.
    void Broadcast(const std::string& key, int32_t value);

    // The events of play: one round, one won round with its win (rounded to
    // the nearest whole gold, halves away from zero), one exchange.
    void RoundPlayed();
    void RoundWon(double win);
    void ExchangeDone();

    // Collects the reward of a done achievement not yet collected: pays each
    // 金币 and 体力 entry by its Value into `userData`, logs any other entry
    // unpaid, and sets IsGetReward on the achievement and isGetReward on its
    // entry in the entered record, all before the record's next save, so that
    // the payment and the mark are written together. Nothing is paid, and
    // false returned, for an achievement not done, already collected, or
    // without an entry of its own in the entered record.
    bool ClaimReward(AchieveBean& bean, Game::UserData& userData);
    // True while a registered achievement is done and its reward not yet collected.
    bool HasRewardWaiting() const;

    // The win as a counter amount: rounded half away from zero, clamped to the int range.
    static int32_t WinAmount(double win);

    void Reflect(Engine::Fields& f)
    {
        f("achieveListendatas", achieveListendatas);
        f("achieveDatas", achieveDatas);
    }

private:
    void MergeProgress(Account::AccountBean* accountBean);
    // Rebuilds the stored entry's counters from the achievement's conditions,
    // keeping the stored counter of the same name and rank among its name.
    // True when the entry changed.
    static bool AdoptStoredCounts(const AchieveBean& bean, AchieveData& entry);
    bool CountsAnything(const std::string& key, int32_t value) const;
    // The entry of the entered record whose counters the achievement shares; none otherwise.
    AchieveData* StoredEntryOf(const AchieveBean& bean) const;

    bool m_registryFilled { false };
    Engine::Subscription m_roundPlayed;
    Engine::Subscription m_winCredited;
    Engine::Subscription m_exchanged;
    // The record entered last; weak, because the account system may replace it (a new game).
    std::weak_ptr<Account::AccountBean> m_account;
};

}
