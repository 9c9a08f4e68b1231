/*
 * Pins the numbers of the resource system on a virtual clock: stamina recovered in play and after
 * time away, the countdown text, the exchange of gold into stamina and the daily first-entry
 * reward. A test sets the clock or the stored instant where it matters, enters the game, which
 * runs Init and grants what time away has earned, then ticks the player and reads the results.
 * Recovery and reward each keep their own time in the account record: a real instant for recovery,
 * a local clock face for the reward.
 */
#include "game/Resource/EconomyScene.h"

#include <fmt/format.h>
#include <optional>
#include <ostream>

using Tests::FileTimeOf;
using Tests::Seconds;
using Tests::UtcInstant;

namespace {

struct ResourceSystemTest : Tests::EconomyScene { };

}

TEST_F(ResourceSystemTest, AFreshAccountRecoversOnceInTheFirstFrameAfterOneFullCycle)
{
    EnterGame(NewAccount());
    EXPECT_TRUE(Logged("初始化资源系统（数值）"));
    EXPECT_EQ(System().GetUpdatePhysicalLastTime(), 300);
    EXPECT_EQ(StoredInstant(), 0);

    player.Tick(300.0);
    EXPECT_EQ(Stamina(), 1000) << "exactly one cycle is not yet more than one";
    EXPECT_EQ(StoredInstant(), 0);
    EXPECT_FALSE(record->isDirty);

    player.Tick(1.0 / 60);
    EXPECT_EQ(Stamina(), 1100);
    EXPECT_EQ(record->NetData->Physical, 1100);
    EXPECT_TRUE(record->isDirty);
    EXPECT_TRUE(Logged("预计恢复100体力"));
    // The 1/60 s beyond the cycle is left out of the stored instant.
    EXPECT_EQ(StoredInstant(), FileTimeOf(Engine::Time::WallClockNow()));
    EXPECT_EQ(System().GetUpdatePhysicalLastTime(), 0);
}

namespace {

struct OfflineCase {
    const char* name;
    // Negative: the stored instant lies ahead, the clock was set back.
    double offlineSeconds;
    // Upper limit of what one return to the game grants; 0 means no limit, as the two ten-hour
    // cases show.
    int32_t maxRecoverPhysical;
    float gain;
    // Seconds already spent in the running cycle after Init; negative when the stored instant lies
    // ahead.
    int32_t lastSeconds;
    // Seconds before Init of the newly stored instant; none: left as it was.
    std::optional<double> storedSecondsAgo;
    // The cycle of 300 s less lastSeconds, as minutes and seconds without padding: 300 - 11 = 289
    // gives "4:49".
    const char* countdownAtInit;
    double nextRecoveryAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// OfflineCase.
void PrintTo(const OfflineCase& c, std::ostream* os)
{
    *os << c.name;
}

// EconomyScene is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
struct OfflineRecoveryTest : Tests::EconomyScene, testing::WithParamInterface<OfflineCase> { };

}

// Time away counts in seconds rounded up: 910.3 s become 911, which is three cycles of 300 (300
// stamina) and 11 s carried over. Ten hours are 120 cycles, 12000 stamina, cut to 5000 where the
// limit applies. With the clock set back, -1000.2 s become -1000, and the remainder by 300 keeps
// its sign: -100, so the wait is 400 s and never grows past two cycles.
TEST_P(OfflineRecoveryTest, InitGrantsTheWholeCyclesAwayAndCarriesTheRestOver)
{
    const OfflineCase& c = GetParam();
    // Has to precede EnterGame, whose Init hands the tuning values to the system.
    resource->maxRecoverPhysical = c.maxRecoverPhysical;
    int64_t stored = FileTimeSecondsAgo(c.offlineSeconds);
    EnterGame(NewAccount(1000, 1000, stored));

    EXPECT_EQ(Stamina(), 1000 + c.gain);
    EXPECT_EQ(record->isDirty, c.gain != 0);
    EXPECT_EQ(System().GetUpdatePhysicalLastTime(), c.lastSeconds);
    // Without a grant the stored instant must stay untouched, or leaving and returning often would
    // lose the time gathered so far.
    EXPECT_EQ(StoredInstant(), c.storedSecondsAgo ? FileTimeSecondsAgo(*c.storedSecondsAgo) : stored);
    EXPECT_EQ(System().GetUpdatePhysicalLastTimeString(), c.countdownAtInit);
    if (c.gain != 0) {
        EXPECT_TRUE(Logged(fmt::format("预计恢复{}体力", c.gain)));
    }

    // Stops 0.1 s short of the next recovery; the tick of 0.2 s then steps over it, since a cycle
    // must be exceeded and not just reached.
    player.Tick(c.nextRecoveryAfter - 0.1);
    EXPECT_EQ(Stamina(), 1000 + c.gain);
    player.Tick(0.2);
    EXPECT_EQ(Stamina(), 1100 + c.gain);
}

INSTANTIATE_TEST_SUITE_P(Offline, OfflineRecoveryTest,
    testing::Values(OfflineCase { "ThreeCyclesAndEleven", 910.3, 5000, 300, 11, 11.0, "4:49", 289 },
        OfflineCase { "LessThanOneCycle", 100.4, 5000, 0, 101, std::nullopt, "3:19", 199 },
        OfflineCase { "TenHoursCapped", 36000, 5000, 5000, 0, 0.0, "5:0", 300 },
        OfflineCase { "TenHoursWithoutCap", 36000, 0, 12000, 0, 0.0, "5:0", 300 },
        OfflineCase { "ClockSetBack", -100.5, 5000, 0, -100, std::nullopt, "6:40", 400 },
        OfflineCase { "ClockSetBackMoreThanACycle", -1000.2, 5000, 0, -100, std::nullopt, "6:40", 400 }),
    [](const testing::TestParamInfo<OfflineCase>& info) { return std::string(info.param.name); });

TEST_F(ResourceSystemTest, AFrameGapGrantsEveryFullCycleAndKeepsTheRest)
{
    EnterGame(NewAccount());
    // 650 s hold two cycles of 300 and a rest of 50, so the next recovery needs a little over 250
    // s more.
    player.Tick(650.0);
    EXPECT_EQ(Stamina(), 1200);
    EXPECT_TRUE(Logged("预计恢复200体力"));
    EXPECT_EQ(System().GetUpdatePhysicalLastTime(), 50);
    EXPECT_EQ(StoredInstant(), FileTimeSecondsAgo(50));

    player.Tick(249.9);
    EXPECT_EQ(Stamina(), 1200);
    player.Tick(0.2);
    EXPECT_EQ(Stamina(), 1300);
}

TEST_F(ResourceSystemTest, SettingTheWallClockBackWhilePlayingNeitherDelaysNorRepeatsRecovery)
{
    EnterGame(NewAccount());
    player.Tick(100.0);
    Engine::Time::SetWallClockStart(UtcInstant(2024, 6, 15, 9, 0, 0));
    // The cycle runs on elapsed play time, 100 + 200.1 s, which the change of the wall clock does
    // not touch; only the newly stored instant follows the new clock.
    player.Tick(200.1);
    EXPECT_EQ(Stamina(), 1100);
    EXPECT_EQ(StoredInstant(), FileTimeOf(Engine::Time::WallClockNow()));
    EXPECT_EQ(StoredInstant(), FileTimeOf(UtcInstant(2024, 6, 15, 9, 0, 0) + Seconds(300.1)));
}

TEST_F(ResourceSystemTest, OfflineTimeAcrossTheSpringChangeCountsTheRealHourNotTheClockFace)
{
    // 03:30 summer time; the stored instant is 01:30 winter time, one real hour earlier.
    Engine::Time::SetWallClockStart(UtcInstant(2024, 3, 31, 1, 30, 0));
    // One real hour is 12 cycles, 1200 stamina. Counting by the clock face would see two hours and
    // grant 2400.
    EnterGame(NewAccount(1000, 1000, FileTimeSecondsAgo(3600)));
    EXPECT_EQ(Stamina(), 2200);
    EXPECT_EQ(System().GetUpdatePhysicalLastTime(), 0);
}

namespace {

struct CountdownCase {
    double elapsed;
    const char* text;
};

void PrintTo(const CountdownCase& c, std::ostream* os)
{
    *os << c.elapsed << " s elapsed";
}

struct CountdownTest : Tests::EconomyScene, testing::WithParamInterface<CountdownCase> { };

}

// Minutes are split off before the seconds are rounded, so 59.6 s left read "0:60" and not "1:0".
// A half goes to the even neighbour: 1.5 s show 2, 0.5 s show 0. At exactly 300 s elapsed the text
// is "0:0", as recovery has not happened yet.
TEST_P(CountdownTest, ShowsMinutesAndSecondsRoundedHalfToEven)
{
    EnterGame(NewAccount());
    player.Tick(GetParam().elapsed);
    EXPECT_EQ(System().GetUpdatePhysicalLastTimeString(), GetParam().text);
}

// Seconds left: 300, 125.2, 60, 59.6, 1.5, 0.5, 0.
INSTANTIATE_TEST_SUITE_P(Countdown, CountdownTest,
    testing::Values(CountdownCase { 0, "5:0" }, CountdownCase { 174.8, "2:5" }, CountdownCase { 240, "1:0" },
        CountdownCase { 240.4, "0:60" }, CountdownCase { 298.5, "0:2" }, CountdownCase { 299.5, "0:0" },
        CountdownCase { 300, "0:0" }));

TEST_F(ResourceSystemTest, ExchangeMovesGoldIntoStaminaAtTheRateAndBoundsAreTheHoldings)
{
    EnterGame(NewAccount(1000, 40));
    auto& userData = *Main::Instance()->UserData;
    // 200 gold at 0.05 give 10 stamina: 40 + 10.
    System().TransformResource(userData.Gold, userData.Physical, 0.05f, 200);
    EXPECT_EQ(userData.Gold.Value(), 800);
    EXPECT_EQ(userData.Physical.Value(), 50);
    EXPECT_EQ(record->NetData->Gold, 800);
    EXPECT_EQ(record->NetData->Physical, 50);
    EXPECT_EQ(System().GetConsume(20, 3), 60);

    EXPECT_EQ(System().GetMinGold(), 0);
    EXPECT_EQ(System().GetMaxGold(), 800);
    EXPECT_EQ(System().GetMinPhysical(), 0);
    EXPECT_EQ(System().GetMaxPhysical(), 50);
}

TEST_F(ResourceSystemTest, TheDailyRewardStoresTheLocalClockFaceAsIfUtcWithoutMarkingDirty)
{
    EnterGame(NewAccount());
    EXPECT_TRUE(System().CheckTodayFirstEnterGameReward());
    System().SetHasGetFirstEnterGameReward();
    // Still true after the reward is recorded, so callers who need to know whether one is owed
    // must ask IsEnterGameRewardDue.
    EXPECT_TRUE(System().CheckTodayFirstEnterGameReward());

    // 12:00 summer time in Berlin, counted as 12:00 UTC.
    EXPECT_EQ(record->LocalData->GetEnterGameRewardTime, FileTimeOf(UtcInstant(2024, 6, 15, 12, 0, 0)));
    EXPECT_FALSE(record->isDirty);
    EXPECT_EQ(StoredInstant(), 0);
}

TEST_F(ResourceSystemTest, TheFirstEntryRewardPaysOncePerDayAndRecordsTheDayInTheSameChange)
{
    EnterGame(NewAccount());
    EXPECT_TRUE(System().IsEnterGameRewardDue()) << "never taken";
    ASSERT_TRUE(System().TakeEnterGameReward(200));
    EXPECT_EQ(Main::Instance()->UserData->Gold.Value(), 1200);
    EXPECT_EQ(record->NetData->Gold, 1200);
    EXPECT_EQ(record->LocalData->GetEnterGameRewardTime, FileTimeOf(UtcInstant(2024, 6, 15, 12, 0, 0)));
    EXPECT_TRUE(record->isDirty);
    EXPECT_TRUE(Logged("Resource.ResourceSystem: the first-entry reward of the day paid 200 gold"));

    // Cleared so that the refused second payment can be seen to leave the record unmarked.
    record->isDirty = false;
    EXPECT_FALSE(System().IsEnterGameRewardDue());
    EXPECT_FALSE(System().TakeEnterGameReward(200));
    EXPECT_EQ(Main::Instance()->UserData->Gold.Value(), 1200);
    EXPECT_FALSE(record->isDirty);
    EXPECT_TRUE(System().CheckTodayFirstEnterGameReward()) << "keeps its written answer";
}

TEST_F(ResourceSystemTest, AFirstEntryRewardOfNoGoldStillRecordsItsDay)
{
    EnterGame(NewAccount());
    // The day is recorded whatever the amount; otherwise the reward would stay due after an entry
    // that paid nothing.
    ASSERT_TRUE(System().TakeEnterGameReward(0));
    EXPECT_TRUE(record->isDirty);
    EXPECT_NE(record->LocalData->GetEnterGameRewardTime, 0);
    EXPECT_FALSE(System().IsEnterGameRewardDue());
}

namespace {

struct RewardDayCase {
    const char* what;
    // Both times are real instants; the system turns them into Berlin's local days.
    Engine::Time::WallClock::time_point takenAt;
    Engine::Time::WallClock::time_point now;
    bool due;
};

std::ostream& operator<<(std::ostream& out, const RewardDayCase& c)
{
    return out << c.what;
}

struct RewardDayParamTest : Tests::EconomyScene, testing::WithParamInterface<RewardDayCase> { };

}

// Berlin in summer is UTC+2: the local day turns at 22:00 UTC.
INSTANTIATE_TEST_SUITE_P(LocalDays, RewardDayParamTest,
    testing::Values(
        RewardDayCase { "an hour later", UtcInstant(2024, 6, 15, 10, 0, 0), UtcInstant(2024, 6, 15, 11, 0, 0), false },
        RewardDayCase { "a second before local midnight", UtcInstant(2024, 6, 15, 10, 0, 0),
            UtcInstant(2024, 6, 15, 21, 59, 59), false },
        RewardDayCase { "at local midnight, still the same day in UTC", UtcInstant(2024, 6, 15, 10, 0, 0),
            UtcInstant(2024, 6, 15, 22, 0, 0), true },
        RewardDayCase { "taken after local midnight, the UTC day before", UtcInstant(2024, 6, 14, 22, 30, 0),
            UtcInstant(2024, 6, 15, 21, 30, 0), false },
        RewardDayCase { "a week later", UtcInstant(2024, 6, 15, 10, 0, 0), UtcInstant(2024, 6, 22, 8, 0, 0), true },
        RewardDayCase {
            "the clock set back a day", UtcInstant(2024, 6, 15, 10, 0, 0), UtcInstant(2024, 6, 14, 10, 0, 0), false },
        RewardDayCase {
            "the clock set back a year", UtcInstant(2024, 6, 15, 10, 0, 0), UtcInstant(2023, 6, 16, 10, 0, 0), false },
        RewardDayCase { "the last minute of the 25-hour day of the change to winter time",
            UtcInstant(2024, 10, 26, 22, 30, 0), UtcInstant(2024, 10, 27, 22, 59, 0), false },
        RewardDayCase { "the day after the change to winter time", UtcInstant(2024, 10, 26, 22, 30, 0),
            UtcInstant(2024, 10, 27, 23, 0, 0), true }));

// The reward is due only if today's local date is later than the recorded one, so neither 24 hours
// passed nor a clock set back is enough. Taken at 22:30 UTC on 26 October, it falls at 00:30 on
// the 27th in Berlin; 22:59 UTC the next day is 23:59 of that same local day, though more than 24
// hours later.
TEST_P(RewardDayParamTest, TheRewardIsDueOnALaterLocalDayOnly)
{
    auto& c = GetParam();
    Engine::Time::SetWallClockStart(c.takenAt);
    EnterGame(NewAccount());
    ASSERT_TRUE(System().TakeEnterGameReward(200));
    Engine::Time::SetWallClockStart(c.now);
    // Asked before the second take, which records the new day and would turn the answer to false.
    EXPECT_EQ(System().IsEnterGameRewardDue(), c.due);
    EXPECT_EQ(System().TakeEnterGameReward(200), c.due);
    EXPECT_EQ(Main::Instance()->UserData->Gold.Value(), c.due ? 1400 : 1200);
}

TEST_F(ResourceSystemTest, WithoutAnAccountRecordTheSystemSaysSoAndStaysIdle)
{
    // Init runs without EnterGame, so the fixture's record is null here and StoredInstant must not
    // be called.
    resource->Init();
    EXPECT_TRUE(Logged("初始化资源系统（数值）"));
    EXPECT_TRUE(Logged("Resource.ResourceSystem: no account record, stamina does not recover"));
    // Over three cycles pass, enough for 300 stamina if recovery were running.
    player.Tick(1000.0);
    EXPECT_EQ(Stamina(), 1000);
}
