/*
 * Plays 10,000 rounds of each shipped level without a scene and compares the measured return with
 * the one its paytable gives. Each level gets its own account record, user data and rules, so no
 * count carries over to the next. A round takes the bet from the gold, records it, draws three
 * symbols, then adds and records the win.
 */
#include "Account/AccountBean.h"
#include "Game/GameBase.h"
#include "Game/Paytable.h"
#include "Game/UserData.h"
#include "GameTypes.h"
#include "Level/LevelsConfig.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Runtime/Time.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

// Rounds of each shipped level, drawn by the game's rules and counted as the game screen counts them.
TEST(MeasuredReturn, TenThousandRoundsPerLevelLandWithinABandOfThePaytablesReturn)
{
    RegisterGameTypes();
    Engine::AssetDatabase database { LR_SOURCE_ASSETS };
    auto levels = database.Load<Level::LevelsConfig>("Data/Levels.asset");
    ASSERT_TRUE(levels);
    // The draw is seeded from the wall clock: pinned, every run draws the same rounds.
    Engine::Time::Reset();
    Engine::Time::SetWallClockStart(Engine::Time::WallClock::time_point { std::chrono::milliseconds(1798200000123) });
    constexpr int Rounds = 10'000;
    for (auto& level : levels->levelConfigs) {
        ASSERT_TRUE(level && level->itemsData);
        SCOPED_TRACE(level->levelName);
        const auto& items = level->itemsData->Items;
        auto record = std::make_shared<Account::AccountBean>();
        Game::UserData userData(record);
        // A balance this large outlasts the bets, yet whole numbers up to 16,777,216 are exact in
        // a float. With whole bets and wins, the exact comparison with Net() below can therefore
        // hold.
        userData.Gold.SetValue(1e7f);
        Game::GameBase rules;
        rules.Init(items);
        float bet = level->magnification;
        for (int i = 0; i < Rounds; ++i) {
            userData.Gold.SetValue(userData.Gold.Value() - bet);
            userData.RecordBet(level->levelName, bet);
            float win = bet * static_cast<float>(rules.GetReward(rules.GetResult(3)));
            userData.Gold.SetValue(userData.Gold.Value() + win);
            userData.RecordWin(level->levelName, win);
        }
        auto& statistics = *record->StatisticsData;
        EXPECT_EQ(statistics.Rounds, Rounds);
        EXPECT_DOUBLE_EQ(statistics.GoldBet, Rounds * static_cast<double>(bet));
        EXPECT_EQ(statistics.Net(), static_cast<double>(userData.Gold.Value()) - 1e7) << "the gold the rounds moved";
        auto* played = statistics.FindLevel(level->levelName);
        ASSERT_TRUE(played);
        ASSERT_TRUE(played->MeasuredReturn());

        // Five standard errors of the mean of 10,000 rounds, from the paytable's own spread.
        double n = static_cast<double>(items.size());
        // Three given symbols come up together with chance 1/n³, so this sums Gold² / n³. For
        // prizes 10, 15, 20, 28 and 45 the mean is 118/125 = 0.944 and the mean square 28.27,
        // which gives a band of about 0.26. The bet cancels out, as both sides are per unit of
        // bet.
        double meanSquare = 0;
        for (auto& item : items)
            meanSquare += static_cast<double>(item.Gold) * item.Gold / (n * n * n);
        double expected = Game::ReturnPerBet(items);
        double band = 5 * std::sqrt((meanSquare - expected * expected) / Rounds);
        EXPECT_NEAR(*played->MeasuredReturn(), expected, band);
        EXPECT_LT(band, 0.5) << "a band this wide would pass anything";
    }
    Engine::Time::Reset();
}
