/*
 * Follows achievement counters from the designers' assets through play to the account record and
 * the claimed reward. EnterGame ties each achievement to its entry in the record, after which the
 * bean and the record share the same counter objects. Play then raises counters by key, through
 * direct calls or game events, and sets the record's isDirty flag, which the account system uses
 * to save. Since EnterGame can set that flag itself, tests clear it before checking what play or a
 * claim does. Claiming a reward needs a reached target and a stored entry that can carry the mark.
 */
#include "Achieve/AchieveComponent.h"

#include "Account/AccountSystem.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "game/Account/AccountFiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

using namespace Achieve;

namespace {

// Leaves Progress empty, as EnterGame makes the counters. Tests that read a counter must enter the
// game first.
std::shared_ptr<AchieveBean> Bean(int32_t id, std::vector<ConditionData> conditions)
{
    auto bean = std::make_shared<AchieveBean>();
    bean->ID = id;
    bean->Name = "成就" + std::to_string(id);
    bean->Condition = std::move(conditions);
    return bean;
}

// The designers' achievements as the scene holds them: counters not made yet.
void FillAssets(AchieveComponent& component)
{
    component.achieveDatas = std::make_shared<AchievesScriptableObject>();
    component.achieveDatas->AchieveBeans = {
        Bean(1, { { "Spin", 10 } }),
        Bean(2, { { "Win", 3 }, { "WinGold", 1000 } }),
        Bean(3, { { "Exchange", 1 } }),
    };
    component.achieveListendatas = std::make_shared<AchieveListenDataScriptableObject>();
    component.achieveListendatas->AchieveListenDatas
        = { { "Spin", "玩了一局" }, { "Win", "赢了一局" }, { "WinGold", "赢得金币" }, { "Exchange", "兑换" } };
}

// Both halves start with their default values, which include 1000 gold and 1000 stamina. The
// reward tests count from these amounts.
std::shared_ptr<Account::AccountBean> NewRecord()
{
    auto record = std::make_shared<Account::AccountBean>();
    record->LocalData = std::make_shared<Account::LocalAccountData>();
    record->NetData = std::make_shared<Account::NetAccountData>();
    return record;
}

// Builds an entry as if read from the file. Each tuple is name, target and count, in that order,
// and the target may differ on purpose from the one in the asset.
AchieveData Stored(int32_t id, std::vector<std::tuple<std::string, int32_t, int32_t>> counters)
{
    AchieveData data;
    data.id = id;
    for (auto& [name, maxValue, currentValue] : counters) {
        auto progress = std::make_shared<ProgressData>(name, maxValue);
        progress->CurrentValue = currentValue;
        data.progress.push_back(progress);
    }
    return data;
}

// Returns the first entry with the ID, or null. The pointer leads into the record's vector, so it
// must not be kept across a call to EnterGame, which can add entries and move the storage.
const AchieveData* Find(const Account::AccountBean& record, int32_t id)
{
    for (auto& data : record.NetData->AchieveDatas) {
        if (data.id == id)
            return &data;
    }
    return nullptr;
}

// Takes the position of the achievement in the asset, not its ID: bean 0 has ID 1. The counter is
// read with at, so counters not made yet throw instead of reading past the end.
int32_t Count(const AchieveComponent& component, size_t bean, size_t counter = 0)
{
    return component.achieveDatas->AchieveBeans[bean]->Progress.at(counter)->CurrentValue;
}

}

TEST(AchieveComponentProgress, EnterGameMergesStoredCountersByIdAndKeepsUnknownEntries)
{
    AchieveComponent component;
    FillAssets(component);
    auto record = NewRecord();
    // The unknown entry 99 stands first, so the entry for ID 1 is at index 1 while its bean is at
    // index 0. Merging by position would give the wrong counters.
    record->NetData->AchieveDatas = { Stored(99, { { "Jackpot", 5, 4 } }), Stored(1, { { "Spin", 10, 7 } }) };
    auto unknownCounter = record->NetData->AchieveDatas[0].progress[0];

    component.EnterGame(record);

    auto& beans = component.achieveDatas->AchieveBeans;
    // The stored counters are shared, not copied: what play adds is what the file gets.
    EXPECT_EQ(beans[0]->Progress, record->NetData->AchieveDatas[1].progress);
    EXPECT_EQ(beans[0]->Progress[0]->CurrentValue, 7);
    // Achievements without a stored entry get fresh counters, stored in the record too.
    ASSERT_NE(Find(*record, 2), nullptr);
    EXPECT_EQ(Find(*record, 2)->progress, beans[1]->Progress);
    ASSERT_EQ(beans[1]->Progress.size(), 2u);
    EXPECT_EQ(beans[1]->Progress[1]->Name, "WinGold");
    EXPECT_EQ(beans[1]->Progress[1]->MaxValue, 1000);
    EXPECT_EQ(beans[1]->Progress[1]->CurrentValue, 0);
    ASSERT_NE(Find(*record, 3), nullptr);
    // An entry of an achievement this version does not have stays untouched, in its place.
    EXPECT_EQ(record->NetData->AchieveDatas[0].id, 99);
    EXPECT_EQ(record->NetData->AchieveDatas[0].progress[0], unknownCounter);
    EXPECT_EQ(unknownCounter->CurrentValue, 4);
    // The two stored entries plus new ones for achievements 2 and 3 make four.
    EXPECT_EQ(record->NetData->AchieveDatas.size(), 4u);
    EXPECT_TRUE(record->isDirty) << "the added entries are saved";
}

TEST(AchieveComponentProgress, TheAssetDefinesTheCountersAndTheRecordGivesOnlyTheirCounts)
{
    using Counters = std::vector<std::tuple<std::string, int32_t, int32_t>>;
    struct Case {
        const char* what;
        std::vector<ConditionData> conditions;
        Counters stored;
        // Name, target and count of each counter after entering, in the asset's order.
        Counters merged;
    };
    // Each case gives the asset's conditions, the stored counters and the expected result. In the
    // first, the stored target 100000 gives way to the asset's 200 while the count 57 stays. With
    // two counters named Spin, the first stored count 3 goes to the first condition and 30 to the
    // second.
    const std::vector<Case> cases = {
        { "an edited target is the asset's", { { "Spin", 200 } }, { { "Spin", 100000, 57 } }, { { "Spin", 200, 57 } } },
        { "an empty stored list counts again", { { "Exchange", 1 } }, {}, { { "Exchange", 1, 0 } } },
        { "counters are matched by name, not place", { { "Win", 3 }, { "WinGold", 1000 } },
            { { "WinGold", 1000, 400 }, { "Win", 3, 2 } }, { { "Win", 3, 2 }, { "WinGold", 1000, 400 } } },
        { "same names are matched in order", { { "Spin", 5 }, { "Spin", 50 } },
            { { "Spin", 5, 3 }, { "Spin", 50, 30 } }, { { "Spin", 5, 3 }, { "Spin", 50, 30 } } },
        { "a new condition starts at zero and a dropped one is gone", { { "Win", 3 }, { "WinGold", 1000 } },
            { { "Win", 3, 2 }, { "Gold", 1000, 500 } }, { { "Win", 3, 2 }, { "WinGold", 1000, 0 } } },
        { "a second stored counter of a name the asset has once is dropped", { { "Spin", 10 } },
            { { "Spin", 10, 4 }, { "Spin", 10, 9 } }, { { "Spin", 10, 4 } } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        AchieveComponent component;
        FillAssets(component);
        auto& bean = component.achieveDatas->AchieveBeans[0];
        bean->Condition = c.conditions;
        auto record = NewRecord();
        record->NetData->AchieveDatas = { Stored(1, c.stored) };
        // The collected mark belongs to the entry, not to a counter, and must survive even when
        // the counters are rebuilt. Losing it would let the reward be claimed again.
        record->NetData->AchieveDatas[0].isGetReward = true;

        component.EnterGame(record);

        Counters merged;
        for (auto& progress : bean->Progress)
            merged.emplace_back(progress->Name, progress->MaxValue, progress->CurrentValue);
        EXPECT_EQ(merged, c.merged);
        EXPECT_TRUE(bean->IsGetReward);
        // The record holds the same counters, so what play adds is saved.
        ASSERT_NE(Find(*record, 1), nullptr);
        // When the counters are corrected, the entry has to receive the same new objects.
        // Otherwise play would count in the bean while the file kept the old values.
        EXPECT_EQ(Find(*record, 1)->progress, bean->Progress);
        EXPECT_TRUE(record->isDirty) << "the corrected entry is saved";
        ASSERT_FALSE(bean->Progress.empty());
        auto before = bean->Progress[0]->CurrentValue;
        // Counting once through the bean's own key and reading the result from the record shows
        // that the two are still linked after the merge.
        component.Broadcast(bean->Progress[0]->Name, 1);
        EXPECT_GT(Find(*record, 1)->progress[0]->CurrentValue, before);
    }
}

TEST(AchieveComponentProgress, AStoredEntryThatMatchesTheAssetIsNotRewritten)
{
    AchieveComponent component;
    FillAssets(component);
    auto record = NewRecord();
    // All three achievements have entries with the asset's names and targets, so entering has
    // nothing to add or correct. Leaving one out would set the dirty flag.
    record->NetData->AchieveDatas = { Stored(1, { { "Spin", 10, 7 } }),
        Stored(2, { { "Win", 3, 1 }, { "WinGold", 1000, 90 } }), Stored(3, { { "Exchange", 1, 0 } }) };
    auto counter = record->NetData->AchieveDatas[0].progress[0];
    component.EnterGame(record);
    EXPECT_FALSE(record->isDirty);
    EXPECT_EQ(component.achieveDatas->AchieveBeans[0]->Progress[0], counter) << "the stored counter itself is used";
}

TEST(AchieveComponentProgress, SecondEntryInOneRunRegistersNothingAgainAndANewGameStartsFromZero)
{
    AchieveComponent component;
    FillAssets(component);
    std::vector<std::string> log;
    // The callback holds a reference to the local log, so it has to be removed before that vector
    // goes out of scope. The returned number is what identifies it for removal.
    int listener = Engine::Log::AddListener([&](std::string_view line) { log.emplace_back(line); });

    auto continued = NewRecord();
    continued->NetData->AchieveDatas = { Stored(1, { { "Spin", 10, 6 } }) };
    component.EnterGame(continued);
    // The stored count of 6 becomes 7 in the continued record, which gives the later checks a
    // value that differs from a fresh start.
    component.RoundPlayed();
    EXPECT_EQ(Count(component, 0), 7);

    auto newGame = NewRecord();
    // The same component and beans are entered with another record. Registration is not repeated,
    // but the counters must now be those of the new record.
    EXPECT_NO_THROW(component.EnterGame(newGame));
    Engine::Log::RemoveListener(listener);

    EXPECT_EQ(std::count(log.begin(), log.end(), "成就系统开始初始化"), 1);
    // Three achievements and four listen keys are what the assets hold. Registering them again on
    // the second entry could count a single round twice.
    EXPECT_EQ(component.achieveListenSystem.achieveBeans.size(), 3u);
    EXPECT_EQ(component.achieveListenSystem.achieveListenEvents.size(), 4u);
    EXPECT_EQ(Count(component, 0), 0);
    component.RoundPlayed();
    EXPECT_EQ(Count(component, 0), 1);
    EXPECT_EQ(Find(*newGame, 1)->progress[0]->CurrentValue, 1);
    // Had the beans kept the old counters, the round in the new game would have raised this count
    // to 8.
    EXPECT_EQ(Find(*continued, 1)->progress[0]->CurrentValue, 7) << "the old record is no longer counted into";
}

TEST(AchieveComponentProgress, PlayBroadcastsItsKeysAndMarksTheRecordDirtyOnlyWhenACounterMoved)
{
    struct Case {
        const char* what;
        std::function<void(AchieveComponent&)> play;
        // Expected counts in the order of the name: Spin, Win, WinGold, Exchange. They belong to
        // achievement 1, the two counters of achievement 2, and achievement 3.
        std::vector<int32_t> spinWinWinGoldExchange;
        bool dirty;
    };
    // A win of 12.5 adds one Win and 13 WinGold, since halves round away from zero. A win of 0.4
    // still counts as a won round although its gold rounds to 0, and the moved Win counter alone
    // is enough to mark the record dirty.
    const std::vector<Case> cases = {
        { "a round", [](AchieveComponent& c) { c.RoundPlayed(); }, { 1, 0, 0, 0 }, true },
        { "a won round", [](AchieveComponent& c) { c.RoundWon(12.5); }, { 0, 1, 13, 0 }, true },
        { "a win below one half", [](AchieveComponent& c) { c.RoundWon(0.4); }, { 0, 1, 0, 0 }, true },
        { "an exchange", [](AchieveComponent& c) { c.ExchangeDone(); }, { 0, 0, 0, 1 }, true },
        { "a key nothing counts", [](AchieveComponent& c) { c.Broadcast("Jackpot", 5); }, { 0, 0, 0, 0 }, false },
        { "an amount of zero", [](AchieveComponent& c) { c.Broadcast("Spin", 0); }, { 0, 0, 0, 0 }, false },
    };
    for (auto& item : cases) {
        SCOPED_TRACE(item.what);
        AchieveComponent component;
        FillAssets(component);
        auto record = NewRecord();
        component.EnterGame(record);
        // Entering with an empty record has just added entries and marked it dirty. Without this
        // reset, the cases expecting a clean record could not pass.
        record->isDirty = false;
        item.play(component);
        std::vector<int32_t> counts
            = { Count(component, 0), Count(component, 1, 0), Count(component, 1, 1), Count(component, 2) };
        EXPECT_EQ(counts, item.spinWinWinGoldExchange);
        EXPECT_EQ(record->isDirty, item.dirty);
    }
}

TEST(AchieveComponentProgress, WinAmountRoundsHalvesAwayFromZeroAndStaysInRange)
{
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    // 2.5 gives 3 where rounding to even would give 2, and -2.5 gives -3. Values beyond the int32
    // range stop at its end and NaN becomes 0, because converting either directly to an integer is
    // undefined.
    const std::vector<std::pair<double, int32_t>> cases = {
        { 0, 0 },
        { 0.5, 1 },
        { 1.49, 1 },
        { 2.5, 3 },
        { 99.999, 100 },
        { -2.5, -3 },
        { 1e12, highest },
        { std::nan(""), 0 },
    };
    for (auto [win, amount] : cases)
        EXPECT_EQ(AchieveComponent::WinAmount(win), amount) << win;
}

TEST(AchieveComponentProgress, CountsTheGameEventsOfItsLatestEntryUntilItIsDestroyed)
{
    Engine::Time::Reset();
    Engine::Scene scene;
    Engine::Player player(scene);
    auto* component = scene.CreateGameObject("AchieveComponent").AddComponent<AchieveComponent>();
    FillAssets(*component);

    // Entered without events, play is not heard.
    Game::GameEvents first;
    // The events are optional. Direct calls still count after such an entry, but a raised event
    // has no listener here.
    component->EnterGame(NewRecord());
    first.onRoundPlayed.Invoke();
    EXPECT_EQ(Count(*component, 0), 0);

    component->EnterGame(NewRecord(), first);
    first.onRoundPlayed.Invoke();
    // The 40 gold arrives at counter 1 of the second bean, WinGold, so the event's amount is
    // passed on and not just the fact of the win.
    first.onWinCredited.Invoke(40);
    first.onExchanged.Invoke();
    EXPECT_EQ(Count(*component, 0), 1);
    EXPECT_EQ(Count(*component, 1, 1), 40);
    EXPECT_EQ(Count(*component, 2), 1);

    // A new entry counts its own events only.
    Game::GameEvents second;
    // Entering again has to drop the earlier subscription, or one component would count the rounds
    // of two sources.
    component->EnterGame(NewRecord(), second);
    EXPECT_EQ(first.onRoundPlayed.Count(), 0u);
    first.onRoundPlayed.Invoke();
    second.onRoundPlayed.Invoke();
    // The new record starts at 0 and both events were raised, so 1 shows that just the second was
    // heard.
    EXPECT_EQ(Count(*component, 0), 1);

    // Destroyed, it is skipped; the events outlive it.
    auto* bean = component->achieveDatas->AchieveBeans[0].get();
    Engine::Destroy(&component->gameObject());
    second.onRoundPlayed.Invoke();
    // Destroy was called, but the frame has not ended. The round raised in between must not be
    // counted, so the value stays at 1.
    EXPECT_EQ(bean->Progress.at(0)->CurrentValue, 1);
    player.Tick(1.0 / 60);
    second.onRoundPlayed.Invoke();
    // After the tick and one more round, no subscription is left, so the events do not collect
    // dead listeners.
    EXPECT_EQ(second.onRoundPlayed.Count(), 0u);
}

TEST(AchieveComponentProgress, EnterGameWithoutARecordGivesFreshCountersThatCountButAreNotKept)
{
    AchieveComponent component;
    FillAssets(component);
    // A null record is accepted. Counters are still made for the beans, so play works without an
    // account, but no entry exists to store them.
    component.EnterGame(nullptr);
    component.RoundPlayed();
    EXPECT_EQ(Count(component, 0), 1);
}

// Needs just the folder and its paths. The account files are made by the test itself, so no
// earlier progress is mixed in.
class AchieveProgressFile : public AccountTests::AccountFiles { };

TEST_F(AchieveProgressFile, ProgressSurvivesARestartThroughTheSavedAccountFile)
{
    {
        Account::AccountSystem accounts;
        accounts.CreateAndSaveGameData();
        AchieveComponent component;
        FillAssets(component);
        // The component receives the record that the account system saves, not a copy. This is why
        // Update below can write the progress without being told about the component.
        component.EnterGame(accounts.GetAccountData());
        for (int round = 0; round < 5; ++round)
            component.RoundPlayed();
        // 250.5 rounds to 251, the WinGold count expected after the restart.
        component.RoundWon(250.5);
        // All the rounds above were played before this one Update, so a single save carries them.
        // Without it the files would hold a new account's empty list.
        accounts.Update();
        EXPECT_FALSE(accounts.GetAccountData()->isDirty);
    }

    // The file is read directly before any system loads it again, so member names, their values
    // and the order of entries are checked apart from the loading code.
    std::ifstream file(NetPath());
    auto json = nlohmann::json::parse(file);
    ASSERT_EQ(json["AchieveDatas"].size(), 3u);
    EXPECT_EQ(json["AchieveDatas"][0],
        nlohmann::json::parse(
            R"({"id":1,"progress":[{"Name":"Spin","MaxValue":10,"CurrentValue":5}],"isGetReward":false})"));

    // The next run: new beans from the data assets, the record read from the file.
    Account::AccountSystem accounts;
    accounts.Init();
    ASSERT_TRUE(accounts.HasData());
    AchieveComponent component;
    FillAssets(component);
    component.EnterGame(accounts.GetAccountData());
    EXPECT_EQ(Count(component, 0), 5);
    EXPECT_EQ(Count(component, 1, 0), 1);
    EXPECT_EQ(Count(component, 1, 1), 251);
    EXPECT_EQ(Count(component, 2), 0);
    // The saved entries already match the same assets, so entering again finds nothing to correct
    // and causes no needless save.
    EXPECT_FALSE(accounts.GetAccountData()->isDirty) << "nothing new to store";
}

namespace {

// Entered with a record whose first achievement (10 rounds) stands at `rounds`.
struct ClaimFixture {
    // The rewards and the stored count are set before EnterGame, so the component enters with both
    // in place. The dirty flag is then cleared and the log listener added last, which leaves just
    // the effects of the claim to be seen by the tests.
    explicit ClaimFixture(int32_t rounds, std::vector<RewardData> rewards = { { "金币", 100 }, { "体力", 5 } })
    {
        FillAssets(component);
        component.achieveDatas->AchieveBeans[0]->Rewards = std::move(rewards);
        record->NetData->AchieveDatas = { Stored(1, { { "Spin", 10, rounds } }) };
        component.EnterGame(record);
        record->isDirty = false;
        logListener = Engine::Log::AddListener([this](std::string_view line) { log.emplace_back(line); });
    }
    // The listener captures this, so it must not outlive the fixture.
    ~ClaimFixture() { Engine::Log::RemoveListener(logListener); }

    AchieveBean& First() const { return *component.achieveDatas->AchieveBeans[0]; }
    bool Claim() { return component.ClaimReward(First(), userData); }
    bool Logged(std::string_view text) const
    {
        return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line == text; });
    }

    AchieveComponent component;
    // Members are initialized in the order they are declared, so the record has to stand before
    // userData, which is built from it. Both refer to the same record, and payments show up in it.
    std::shared_ptr<Account::AccountBean> record { NewRecord() };
    Game::UserData userData { record };
    std::vector<std::string> log;
    int logListener { 0 };
};

}

TEST(AchieveComponentClaim, ADoneAchievementPaysGoldAndStaminaOnceAndMarksItselfAndItsStoredEntry)
{
    ClaimFixture claim(10);
    ASSERT_TRUE(claim.Claim());
    // 1000 + 100 gold and 1000 + 5 stamina, from the fixture's default rewards.
    EXPECT_EQ(claim.record->NetData->Gold, 1100);
    EXPECT_EQ(claim.record->NetData->Physical, 1005);
    EXPECT_TRUE(claim.First().IsGetReward);
    // The bean's mark is for the running game and the entry's mark is what gets saved. If one were
    // missing, the reward could be claimed again now or after a restart.
    EXPECT_TRUE(Find(*claim.record, 1)->isGetReward);
    EXPECT_TRUE(claim.record->isDirty) << "payment and mark go to the files in one save";
    EXPECT_TRUE(claim.Logged("领取成就奖励：成就1"));

    // Clearing the flag first makes the second claim show for itself that it neither pays nor asks
    // for another save.
    claim.record->isDirty = false;
    EXPECT_FALSE(claim.Claim()) << "a second tap";
    EXPECT_EQ(claim.record->NetData->Gold, 1100);
    EXPECT_EQ(claim.record->NetData->Physical, 1005);
    EXPECT_FALSE(claim.record->isDirty);
}

TEST(AchieveComponentClaim, NothingIsPaidForAnAchievementNotDoneOrAlreadyCollected)
{
    struct Case {
        const char* what;
        int32_t rounds;
        bool collected;
    };
    const std::vector<Case> cases = {
        { "nine of ten rounds", 9, false },
        { "no rounds", 0, false },
        { "collected in the file", 10, true },
        { "collected, and past the target", 25, true },
    };
    for (auto& c : cases) {
        ClaimFixture claim(c.rounds);
        // The fixture has already entered with an uncollected entry. Changing the stored mark does
        // not reach the bean, so the game is entered again to take it over.
        claim.record->NetData->AchieveDatas[0].isGetReward = c.collected;
        claim.component.EnterGame(claim.record);
        claim.record->isDirty = false;
        EXPECT_FALSE(claim.Claim()) << c.what;
        EXPECT_EQ(claim.record->NetData->Gold, 1000) << c.what;
        EXPECT_EQ(claim.record->NetData->Physical, 1000) << c.what;
        // A refused claim must leave the mark as it was: still false for an unfinished
        // achievement, which can then be claimed later, and still true for a collected one.
        EXPECT_EQ(Find(*claim.record, 1)->isGetReward, c.collected) << c.what;
        EXPECT_FALSE(claim.record->isDirty) << c.what;
    }
}

TEST(AchieveComponentClaim, ARewardOfAnotherNameIsLoggedAndNotPaidWhileTheOthersAre)
{
    // 12 of 10 rounds still counts as done. The reward that cannot be paid comes first, so the
    // test shows that the list is worked through to its end: 1000 + 40 + 60 = 1100 gold.
    ClaimFixture claim(12, { { "钥匙", 3 }, { "金币", 40 }, { "金币", 60 } });
    ASSERT_TRUE(claim.Claim());
    EXPECT_EQ(claim.record->NetData->Gold, 1100);
    EXPECT_EQ(claim.record->NetData->Physical, 1000);
    EXPECT_TRUE(claim.Logged(
        "Achieve.AchieveComponent: the reward 3*钥匙 of 成就1 is not paid: 钥匙 is neither 金币 nor 体力"));
    // The mark is set although one reward was not paid. Leaving it open would let the gold be
    // collected again.
    EXPECT_TRUE(Find(*claim.record, 1)->isGetReward);
}

TEST(AchieveComponentClaim, AnAchievementWithoutAStoredEntryOfItsOwnIsNotPaid)
{
    // Sharing the first one's ID, the second keeps no entry: a mark would land on the other's.
    ClaimFixture claim(10);
    auto twin = Bean(1, { { "Spin", 1 } });
    twin->Rewards = { { "金币", 500 } };
    claim.component.achieveDatas->AchieveBeans.push_back(twin);
    // The beans were registered on the fixture's first entry and a later entry does not register
    // them again, so the added one is registered by hand.
    claim.component.achieveListenSystem.AddAchieve(twin);
    claim.component.EnterGame(claim.record);
    // The target of 1 is reached by setting the count directly. The claim can then be refused for
    // no reason other than the missing entry.
    twin->Progress[0]->CurrentValue = 1;
    EXPECT_FALSE(claim.component.ClaimReward(*twin, claim.userData));
    EXPECT_EQ(claim.record->NetData->Gold, 1000);
    EXPECT_FALSE(twin->IsGetReward);
    EXPECT_FALSE(Find(*claim.record, 1)->isGetReward);
    EXPECT_TRUE(claim.Logged(
        "Achieve.AchieveComponent: the reward of 成就1 is not paid: the account record holds no entry for it"));

    AchieveComponent unentered;
    FillAssets(unentered);
    unentered.EnterGame(nullptr);
    auto& bean = *unentered.achieveDatas->AchieveBeans[0];
    bean.Progress[0]->CurrentValue = 10;
    // The user data passed in does have a record that could take the gold, but the component was
    // entered without one. Payment depends on where the mark would be stored, not on whether gold
    // can be added.
    EXPECT_FALSE(unentered.ClaimReward(bean, claim.userData)) << "without a record nothing would keep the mark";
    EXPECT_EQ(claim.record->NetData->Gold, 1000);
}
