/*
 * Keeps one manager for the run and advances its timers each frame. Instance finds the registered
 * manager or creates one, and GetTimer and ResetGameTimer reach the shared list through it. Update
 * steps the started timers, then removes the closed ones.
 */
#include "Tool/GameTimerManager.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"

#include <algorithm>
#include <cassert>

namespace Tool {

GameTimerManager& GameTimerManager::Instance()
{
    if (GameTimerManager* registered = instance.Get())
        return *registered;
    Engine::Scene* scene = Engine::Scene::Current();
    assert(scene && "GameTimerManager needs a scene");
    auto& object = scene->CreateGameObject("GameTimerManager");
    auto* manager = object.AddComponent<GameTimerManager>();
    manager->Register();
    return *manager;
}

std::shared_ptr<GameTimer> GameTimerManager::GetTimer()
{
    auto timer = std::make_shared<GameTimer>(GameTimer::Token {});
    Instance().timers.push_back(timer);
    return timer;
}

void GameTimerManager::ResetGameTimer(std::shared_ptr<GameTimer> timer)
{
    auto& timers = Instance().timers;
    // A timer the manager has not dropped yet is still listed; a second entry would advance it
    // twice per frame.
    if (std::find(timers.begin(), timers.end(), timer) == timers.end())
        timers.push_back(std::move(timer));
}

void GameTimerManager::Register()
{
    instance = this;
    gameObject().SetDontDestroyOnLoad();
}

void GameTimerManager::Start()
{
    // A manager made by Instance is already registered as itself and passes this test.
    if (GameTimerManager* registered = instance.Get(); registered && registered != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    Register();
}

void GameTimerManager::Update()
{
    float step = Engine::Time::DeltaTime();
    for (auto& timer : timers) {
        if (timer->isStart)
            timer->time += step;
        // Collected here and erased after the loop, since erasing from the list while walking it
        // would invalidate the iterators.
        if (timer->isClose)
            closeTimers.push_back(timer);
    }
    for (auto& closed : closeTimers)
        std::erase(timers, closed);
    closeTimers.clear();
}

}
