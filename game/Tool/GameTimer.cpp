/*
 * Counts frame time while started and re-registers itself on Reset.
 */
#include "Tool/GameTimer.h"

#include "Tool/GameTimerManager.h"
#include "engine/Runtime/Time.h"

namespace Tool {

// A registered timer already advances in the manager, so calling this too counts the frame twice.
void GameTimer::Update()
{
    if (isStart)
        time += Engine::Time::DeltaTime();
}

float GameTimer::Stop()
{
    isStart = false;
    return time;
}

void GameTimer::Reset()
{
    time = 0;
    isStart = false;
    isClose = false;
    GameTimerManager::ResetGameTimer(shared_from_this());
}

}
