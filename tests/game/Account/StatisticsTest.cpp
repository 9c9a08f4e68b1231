/*
 * Checks the sums kept over played rounds, the ratios derived from them and the texts shown to the
 * player. A bet counts the round and a win is recorded after it, both for the whole career and for
 * the level. Ratios are optional values, so having no rounds or bets gives no value instead of a
 * division by zero.
 */
#include "Account/Statistics.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using Account::Statistics;

namespace {

struct Round {
    const char* level;
    float bet;
    float win;
};

// Records a bet and then a win for every round. A lost round is passed on as a win of 0, which
// must not raise RoundsWon.
Statistics Played(const std::vector<Round>& rounds)
{
    Statistics statistics;
    for (auto& round : rounds) {
        statistics.RecordBet(round.level, round.bet);
        statistics.RecordWin(round.level, round.win);
    }
    return statistics;
}

}

TEST(Statistics, SumsOverPinnedRounds)
{
    // Two levels in turn, lost rounds (a win of 0), a fractional bet, the biggest win neither first nor last.
    auto statistics = Played({
        { "水果乐园", 1, 0 },
        { "水果乐园", 1, 8 },
        { "深海寻宝", 2, 0 },
        { "深海寻宝", 2, 90 },
        { "水果乐园", 10, 120 },
        { "水果乐园", 0.5f, 0 },
        { "深海寻宝", 20, 0 },
        { "水果乐园", 1, 24 },
    });
    EXPECT_EQ(statistics.Rounds, 8);
    EXPECT_EQ(statistics.RoundsWon, 4);
    EXPECT_EQ(statistics.ShareWon(), 0.5);
    EXPECT_EQ(statistics.BiggestWin, 120);
    // 1 + 1 + 2 + 2 + 10 + 0.5 + 20 + 1 = 37.5 bet and 8 + 90 + 120 + 24 = 242 won, so the net is
    // 204.5. These values are exact in binary, so plain equality is enough.
    EXPECT_EQ(statistics.GoldBet, 37.5);
    EXPECT_EQ(statistics.GoldWon, 242);
    EXPECT_EQ(statistics.Net(), 204.5);

    struct Level {
        const char* name;
        int64_t rounds;
        double bet;
        double won;
        double measuredReturn;
    };
    ASSERT_EQ(statistics.Levels.size(), 2u);
    // The first level's bets are 1 + 1 + 10 + 0.5 + 1 = 13.5 and its wins 8 + 120 + 24 = 152. The
    // return is gold won divided by gold bet.
    for (auto level : { Level { "水果乐园", 5, 13.5, 152, 152 / 13.5 }, Level { "深海寻宝", 3, 24, 90, 90.0 / 24 } }) {
        SCOPED_TRACE(level.name);
        auto* found = statistics.FindLevel(level.name);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Rounds, level.rounds);
        EXPECT_EQ(found->GoldBet, level.bet);
        EXPECT_EQ(found->GoldWon, level.won);
        // A missing return becomes -1, which matches no expected value, so the check fails without
        // reading an empty optional.
        EXPECT_DOUBLE_EQ(found->MeasuredReturn().value_or(-1), level.measuredReturn);
    }
    EXPECT_EQ(statistics.Levels[0].Level, "水果乐园") << "in the order first played";
    EXPECT_FALSE(statistics.FindLevel("星际旅行"));
}

TEST(Statistics, ShareAndReturnHaveNoValueBeforeARoundOrABet)
{
    Statistics statistics;
    EXPECT_EQ(statistics.ShareWon(), std::nullopt);
    EXPECT_EQ(statistics.Net(), 0);
    EXPECT_EQ(Account::LevelStatistics {}.MeasuredReturn(), std::nullopt);
}

TEST(Statistics, SingleGoldPiecesAddUpOverALongCareer)
{
    // A float sum stops counting single pieces past 2^24.
    Statistics statistics;
    // 20,000,000 lies above 2^24 = 16,777,216, where neighbouring floats are 2 apart and adding 1
    // could be lost.
    statistics.GoldBet = 20'000'000;
    for (int i = 0; i < 10; ++i)
        statistics.RecordBet("水果乐园", 1);
    EXPECT_EQ(statistics.GoldBet, 20'000'010);
}

TEST(Statistics, PlayTimeCountsOnlyRealSeconds)
{
    Statistics statistics;
    statistics.AddPlayTime(1.5);
    // A negative time would take seconds away, and an infinity or NaN once added could never be
    // removed from the sum.
    statistics.AddPlayTime(-3);
    statistics.AddPlayTime(std::numeric_limits<double>::infinity());
    statistics.AddPlayTime(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(statistics.PlaySeconds, 1.5);
}

TEST(Statistics, TextsAsThePlayerReadsThem)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // Minutes are cut, not rounded: 7530 seconds are 2 hours and 330 seconds, shown as 5 minutes.
    // Hours run on past 24 without turning into days.
    for (auto c : { Case { 0, "0 分钟" }, Case { 59.9, "0 分钟" }, Case { 60, "1 分钟" }, Case { 1800, "30 分钟" },
             Case { 3599, "59 分钟" }, Case { 3600, "1 小时 0 分钟" }, Case { 7530, "2 小时 5 分钟" },
             Case { 90000, "25 小时 0 分钟" } }) {
        EXPECT_EQ(Account::PlayTimeText(c.seconds), c.text) << c.seconds;
    }
    EXPECT_EQ(Account::PercentText(0.912), "91.2%");
    // 93.796 percent is rounded to one decimal, giving 93.8 where cutting would give 93.7.
    EXPECT_EQ(Account::PercentText(0.93796), "93.8%");
    EXPECT_EQ(Account::PercentText(7.5), "750.0%");
}
