/*
 * Describes a registry with two kinds of content, progress events by key and achievements, which
 * are added, removed and cleared independently. Invoke joins them by sending an amount under a
 * key.
 */
#pragma once

#include "Achieve/AchieveBean.h"
#include "Achieve/AchieveListenData.h"
#include "Achieve/AchieveListenEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace Achieve {

class IAchieveListenSystem {
public:
    /* Virtual, so that an implementation can be destroyed through a pointer to this interface. */
    virtual ~IAchieveListenSystem() = default;

    virtual void AddAchieveListenEvent(std::shared_ptr<AchieveListenEvent> listenEvent) = 0;
    virtual void AddAchieveListenEvents(const std::vector<std::shared_ptr<AchieveListenEvent>>& listenEvents) = 0;
    /* Takes plain data from the key asset; the implementation builds the event object from it. */
    virtual void AddAchieveListenEventData(const AchieveListenData& listenData) = 0;
    virtual void AddAchieveListenEventDatas(const std::vector<AchieveListenData>& listenDatas) = 0;
    virtual void RemoveAchieveListenEvent(const std::shared_ptr<AchieveListenEvent>& listenEvent) = 0;
    virtual void ClearAchieveListenEvents() = 0;
    virtual void AddAchieve(std::shared_ptr<AchieveBean> achieveBean) = 0;
    virtual void AddAchieves(const std::vector<std::shared_ptr<AchieveBean>>& achieveBeans) = 0;
    virtual void RemoveAchieve(const std::shared_ptr<AchieveBean>& achieveBean) = 0;
    virtual void RemoveAchieves(const std::vector<std::shared_ptr<AchieveBean>>& achieveBeans) = 0;
    virtual void ClearAchieves() = 0;
    /* The value is an amount to add to the counters, not a new total. */
    virtual void Invoke(const std::string& key, int32_t value) = 0;
};

}
