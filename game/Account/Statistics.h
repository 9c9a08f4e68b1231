#pragma once

#include "engine/Serialization/Fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Account {

// One level's share of the statistics, under the level's name.
struct LevelStatistics {
    static constexpr const char* TypeName = "Account.LevelStatistics";

    std::string Level;
    int64_t Rounds { 0 };
    double GoldBet { 0 };
    double GoldWon { 0 };

    // Won ÷ bet; none before a bet.
    std::optional<double> MeasuredReturn() const;

    void Reflect(Engine::Fields& f)
    {
        f("Level", Level);
        f("Rounds", Rounds);
        f("GoldBet", GoldBet);
        f("GoldWon", GoldWon);
    }
};

// The player's own numbers: "Statistics.json" beside the account's two files,
// saved with them as one record. A round counts at its bet and its win at its
// credit, the moments the gold changes, so the statistics never hold a round
// the account does not. The gold sums are doubles: a float would lose the
// single gold pieces of a long career.
struct Statistics {
    static constexpr const char* TypeName = "Account.Statistics";

    int64_t Rounds { 0 };
    int64_t RoundsWon { 0 };
    double BiggestWin { 0 };
    double GoldBet { 0 };
    double GoldWon { 0 };
    // Seconds of the game's clock from entering the game on.
    double PlaySeconds { 0 };
    // In the order the levels were first played.
    std::vector<LevelStatistics> Levels;

    void RecordBet(const std::string& level, float bet);
    // A round's credit; a win of 0 (a lost round) still counts for nothing but is harmless.
    void RecordWin(const std::string& level, float win);
    void AddPlayTime(double seconds);

    double Net() const { return GoldWon - GoldBet; }
    // Rounds won ÷ rounds; none before a round.
    std::optional<double> ShareWon() const;
    // None for a level never played.
    const LevelStatistics* FindLevel(const std::string& level) const;

    void Reflect(Engine::Fields& f)
    {
        f("Rounds", Rounds);
        f("RoundsWon", RoundsWon);
        f("BiggestWin", BiggestWin);
        f("GoldBet", GoldBet);
        f("GoldWon", GoldWon);
        f("PlaySeconds", PlaySeconds);
        f("Levels", Levels);
    }

private:
    LevelStatistics& LevelEntry(const std::string& level);
};

// "91.2%": a share as the player reads it, to a tenth of a percent.
std::string PercentText(double share);
// "2 小时 5 分钟", "45 分钟": whole minutes, as the game speaks of its play time.
std::string PlayTimeText(double seconds);

}
