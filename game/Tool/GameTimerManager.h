#pragma once

#include "Tool/GameTimer.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Ref.h"

#include <memory>
#include <vector>

namespace Tool {

// Advances every registered timer once per frame and drops the closed ones.
// It creates itself on first use and survives scene changes.
class GameTimerManager : public Engine::Behaviour {
    ENGINE_COMPONENT(GameTimerManager, "Tool.GameTimerManager")

public:
    // The registered manager; made on an object "GameTimerManager" of the
    // current scene when there is none, and registered at once, so a second
    // request in the same frame gets the same manager.
    static GameTimerManager& Instance();
    // A new timer at 0 seconds, stopped, registered with the manager.
    static std::shared_ptr<GameTimer> GetTimer();
    // Registers the timer again unless it is registered.
    static void ResetGameTimer(std::shared_ptr<GameTimer> timer);

protected:
    // A second manager removes itself; the first one stays for the run.
    void Start() override;
    void Update() override;

private:
    void Register();

    // Shared: the user keeps its timer across the manager dropping it
    // (Reset registers it again), and the manager keeps advancing a timer
    // whose user let go until it is closed.
    std::vector<std::shared_ptr<GameTimer>> timers;
    static inline Engine::Ref<GameTimerManager> instance;
    std::vector<std::shared_ptr<GameTimer>> closeTimers;
};

}
