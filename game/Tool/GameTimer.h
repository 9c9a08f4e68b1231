#pragma once

#include <memory>

namespace Tool {

class GameTimerManager;

// A stopwatch that advances with the scaled frame time while started. Timers
// come from GameTimerManager::GetTimer; the manager advances the registered
// ones each frame and drops them once closed.
class GameTimer : public std::enable_shared_from_this<GameTimer> {
    // Only the manager makes timers, since Reset needs their shared owner.
    struct Token { };

public:
    explicit GameTimer(Token) { }

    void Start() { isStart = true; }
    // Advances by this frame's time step while started, for a caller that
    // drives the timer itself.
    void Update();
    // Stops and returns the seconds so far, which the timer keeps.
    float Stop();
    void Continue() { isStart = true; }
    // Back to zero, stopped and not closed, and registered with the manager again.
    void Reset();
    // The manager drops the timer at its next update.
    void Close() { isClose = true; }

    bool isClose { false };

private:
    friend class GameTimerManager;

    float time { 0 };
    bool isStart { false };
};

}
