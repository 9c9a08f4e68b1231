/*
 * Keeps two separate indexes by key, one of events with subscribers and one of achievements with
 * counters, each beside a list in registration order. Adding and removing must update the index
 * and its list together. Invoke is where the two meet: it looks the key up in both, so either side
 * works without the other.
 */
#include "Achieve/AchieveListenSystem.h"

#include "engine/Runtime/Log.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace Achieve {

namespace {

// Removes at most one match and ignores an absent item. For shared pointers, equal means the same
// object.
template<typename T> void RemoveFirst(std::vector<T>& list, const T& item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

// A counter that overflowed would wrap to a large negative count; it stops at the int range instead.
int32_t SaturatingAdd(int32_t current, int32_t value)
{
    // The sum is taken in 64 bits, where 2147483647 + 1 cannot overflow, and is then clamped back
    // to 2147483647.
    int64_t sum = int64_t { current } + value;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}

void AchieveListenSystem::AddAchieveListenEvent(std::shared_ptr<AchieveListenEvent> listenEvent)
{
    // Tested before either container is touched, so a refused key leaves the map and the list in
    // step.
    if (achieveListenEventDictionary.contains(listenEvent->Key))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + listenEvent->Key);
    achieveListenEventDictionary.emplace(listenEvent->Key, listenEvent);
    achieveListenEvents.push_back(listenEvent);
    Engine::Log::Write("添加监听事件：" + listenEvent->Key + ":" + listenEvent->Describe);
}

void AchieveListenSystem::AddAchieveListenEvents(const std::vector<std::shared_ptr<AchieveListenEvent>>& listenEvents)
{
    // A repeated key ends the batch with the exception; the events added before it stay
    // registered.
    for (auto& listenEvent : listenEvents)
        AddAchieveListenEvent(listenEvent);
}

void AchieveListenSystem::AddAchieveListenEventData(const AchieveListenData& listenData)
{
    AddAchieveListenEvent(std::make_shared<AchieveListenEvent>(listenData));
}

void AchieveListenSystem::AddAchieveListenEventDatas(const std::vector<AchieveListenData>& listenDatas)
{
    for (auto& listenData : listenDatas)
        AddAchieveListenEventData(listenData);
}

void AchieveListenSystem::RemoveAchieveListenEvent(const std::shared_ptr<AchieveListenEvent>& listenEvent)
{
    // The map entry goes by key and the list entry by pointer, so pass the registered object
    // itself to keep the two in step.
    achieveListenEventDictionary.erase(listenEvent->Key);
    RemoveFirst(achieveListenEvents, listenEvent);
    Engine::Log::Write("移除监听事件：" + listenEvent->Key + ":" + listenEvent->Describe);
}

void AchieveListenSystem::ClearAchieveListenEvents()
{
    achieveListenEventDictionary.clear();
    achieveListenEvents.clear();
}

void AchieveListenSystem::AddAchieve(std::shared_ptr<AchieveBean> achieveBean)
{
    // A bean without conditions is in the list but under no key, so no broadcast reaches it.
    for (auto& condition : achieveBean->Condition)
        achievebeanDictionary[condition.Name].push_back(achieveBean);
    achieveBeans.push_back(achieveBean);
    Engine::Log::Write("添加成就：" + achieveBean->Name + ":" + achieveBean->Describe);
}

void AchieveListenSystem::AddAchieves(const std::vector<std::shared_ptr<AchieveBean>>& beans)
{
    for (auto& bean : beans)
        AddAchieve(bean);
}

void AchieveListenSystem::RemoveAchieve(const std::shared_ptr<AchieveBean>& achieveBean)
{
    // One entry goes per condition, mirroring AddAchieve. An emptied list stays in the map under
    // its key.
    for (auto& condition : achieveBean->Condition) {
        auto it = achievebeanDictionary.find(condition.Name);
        if (it != achievebeanDictionary.end())
            RemoveFirst(it->second, achieveBean);
    }
    RemoveFirst(achieveBeans, achieveBean);
    Engine::Log::Write("移除成就：" + achieveBean->Name + ":" + achieveBean->Describe);
}

void AchieveListenSystem::RemoveAchieves(const std::vector<std::shared_ptr<AchieveBean>>& beans)
{
    for (auto& bean : beans)
        RemoveAchieve(bean);
}

void AchieveListenSystem::ClearAchieves()
{
    // Events and their subscribers are kept; they have their own clearing method.
    achievebeanDictionary.clear();
    achieveBeans.clear();
    Engine::Log::Write("清除成就");
}

// Subscribers run before the counters move, so one that reads progress sees the count from before
// this broadcast. A key found in neither map only writes the log line.
void AchieveListenSystem::Invoke(const std::string& key, int32_t value)
{
    if (auto it = achieveListenEventDictionary.find(key); it != achieveListenEventDictionary.end()) {
        // Held for the call: a subscriber may remove its own event.
        auto listenEvent = it->second;
        listenEvent->listenEvent.Invoke(value);
    }
    // Looked up after the subscribers have run, so achievements they added or removed under this
    // key are taken into account.
    if (auto it = achievebeanDictionary.find(key); it != achievebeanDictionary.end()) {
        auto beans = it->second;
        for (auto& bean : beans) {
            for (auto& progress : bean->Progress) {
                // A bean can have counters for other keys as well; those are left alone.
                if (progress && progress->Name == key)
                    progress->CurrentValue = SaturatingAdd(progress->CurrentValue, value);
            }
        }
    }
    Engine::Log::Write(fmt::format("广播监听事件：{0}:{1}", key, value));
}

}
