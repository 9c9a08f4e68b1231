/*
 * Pins the texts for net winnings and return rate on the statistics screen, including a dash where
 * nothing was bet.
 */
#include "UI/UIStats.h"

#include <gtest/gtest.h>

TEST(UIStats, NetAndReturnTextsAsTheScreenShowsThem)
{
    struct Case {
        double net;
        const char* text;
    };
    // 0.0001 and -0.0001 read "0", so a sign appears only once rounding leaves something.
    for (auto c : { Case { 48, "+48" }, Case { -7, "\u22127" }, Case { 0, "0" }, Case { 0.0001, "0" },
             Case { -0.0001, "0" }, Case { 0.5, "+0.5" }, Case { -1234.5, "\u22121234.5" } }) {
        EXPECT_EQ(UI::UIStats::NetText(c.net), c.text) << c.net;
    }
    Account::LevelStatistics played { "水果乐园", 10, 10, 9.12f };
    EXPECT_EQ(UI::UIStats::ReturnText(&played, 0.938), "实测返奖率 91.2% · 理论 93.8%");
    EXPECT_EQ(UI::UIStats::ReturnText(nullptr, 0.938), "实测返奖率 — · 理论 93.8%");
    Account::LevelStatistics notBet { "水果乐园", 0, 0, 0 };
    EXPECT_EQ(UI::UIStats::ReturnText(&notBet, 0.944), "实测返奖率 — · 理论 94.4%");
}
