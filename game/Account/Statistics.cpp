/*
 * Keeps running totals of play twice, once overall and once per level, and turns them into ratios
 * and display text. A bet counts the round and a win adds only to the won side, so a round's bet
 * has to be recorded for its win to give a sensible ratio. Ratios stay empty until there is
 * something to divide by.
 */
#include "Account/Statistics.h"

#include "engine/Assets/Language.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Account {

std::optional<double> LevelStatistics::MeasuredReturn() const
{
    // The negated comparison also catches a NaN sum, which a plain test for <= 0 would let
    // through.
    if (!(GoldBet > 0))
        return std::nullopt;
    return GoldWon / GoldBet;
}

LevelStatistics& Statistics::LevelEntry(const std::string& level)
{
    auto found = std::find_if(Levels.begin(), Levels.end(), [&](const auto& entry) { return entry.Level == level; });
    if (found != Levels.end())
        return *found;
    // The reference handed out points into the vector, so it holds only until another level is
    // added.
    Levels.push_back({ level, 0, 0, 0 });
    return Levels.back();
}

void Statistics::RecordBet(const std::string& level, float bet)
{
    ++Rounds;
    GoldBet += bet;
    auto& entry = LevelEntry(level);
    ++entry.Rounds;
    entry.GoldBet += bet;
}

void Statistics::RecordWin(const std::string& level, float win)
{
    // Zero, negative and NaN amounts stop here, before a level entry could be created for them.
    if (!(win > 0))
        return;
    ++RoundsWon;
    GoldWon += win;
    BiggestWin = std::max(BiggestWin, static_cast<double>(win));
    LevelEntry(level).GoldWon += win;
}

void Statistics::AddPlayTime(double seconds)
{
    if (seconds > 0 && std::isfinite(seconds))
        PlaySeconds += seconds;
}

std::optional<double> Statistics::ShareWon() const
{
    if (Rounds <= 0)
        return std::nullopt;
    return static_cast<double>(RoundsWon) / static_cast<double>(Rounds);
}

const LevelStatistics* Statistics::FindLevel(const std::string& level) const
{
    auto found = std::find_if(Levels.begin(), Levels.end(), [&](const auto& entry) { return entry.Level == level; });
    return found == Levels.end() ? nullptr : &*found;
}

std::string PercentText(double share)
{
    return fmt::format("{:.1f}%", share * 100);
}

std::string PlayTimeText(double seconds)
{
    // 7530 seconds give 125 whole minutes, shown as 2 hours and 5 minutes; a negative time counts
    // as 0.
    auto minutes = static_cast<int64_t>(std::floor(std::max(seconds, 0.0) / 60));
    if (minutes < 60)
        return fmt::format(fmt::runtime(Engine::Tr("{} 分钟")), minutes);
    return fmt::format(fmt::runtime(Engine::Tr("{} 小时 {} 分钟")), minutes / 60, minutes % 60);
}

}
