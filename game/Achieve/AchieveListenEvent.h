/*
 * Joins a key to an event that passes an int amount to its subscribers; the registry files it
 * under Key.
 */
#pragma once

#include "Achieve/AchieveListenData.h"
#include "engine/Runtime/Event.h"

#include <cstdint>
#include <string>

namespace Achieve {

// One progress event key with its subscribers.
class AchieveListenEvent {
public:
    std::string Key;
    std::string Describe;
    Engine::Event<int32_t> listenEvent;

    // Describe stays empty here, so the registry's log line for this event ends after the colon.
    explicit AchieveListenEvent(std::string key)
        : Key(std::move(key))
    {
    }
    explicit AchieveListenEvent(const AchieveListenData& data)
        : Key(data.Key)
        , Describe(data.Describe)
    {
    }

    // Returns the subscription's id for RemoveListen.
    int AddListen(std::function<void(int32_t)> action) { return listenEvent.Add(std::move(action)); }
    void RemoveListen(int id) { listenEvent.Remove(id); }
};

}
