#pragma once

#include <cstdint>
#include <optional>

namespace Game {

// One stretch of play: from entering the game (继续游戏 or 新游戏) until the
// program quits or the game is entered again. It counts the gold bet and won
// meanwhile and its length on the game's unscaled clock, so a script's waits
// reach its reminder.
class PlaySession {
public:
    // Starts anew at `now`, seconds on the game's clock.
    void Begin(double now);
    bool IsOn() const { return m_start.has_value(); }
    // Counts the sessions begun, so a watcher can tell a new one from the last.
    uint64_t Number() const { return m_number; }
    void AddBet(double gold) { m_bet += gold; }
    void AddWin(double gold) { m_won += gold; }
    double Net() const { return m_won - m_bet; }
    // 0 before Begin.
    double Seconds(double now) const { return m_start ? now - *m_start : 0; }

private:
    std::optional<double> m_start;
    uint64_t m_number { 0 };
    double m_bet { 0 };
    double m_won { 0 };
};

}
