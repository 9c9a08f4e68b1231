#pragma once

#include "Achieve/IAchieveListenSystem.h"

#include <map>

namespace Achieve {

// The achievement registry: keyed progress events and the achievements that
// count them. It holds the data asset's own beans, so progress shows wherever
// they are shown. Every change writes one log line.
class AchieveListenSystem : public IAchieveListenSystem {
public:
    std::map<std::string, std::shared_ptr<AchieveListenEvent>, std::less<>> achieveListenEventDictionary;
    std::map<std::string, std::vector<std::shared_ptr<AchieveBean>>, std::less<>> achievebeanDictionary;
    std::vector<std::shared_ptr<AchieveBean>> achieveBeans;
    std::vector<std::shared_ptr<AchieveListenEvent>> achieveListenEvents;

    // Fails with std::invalid_argument, before any change, for a key already registered.
    void AddAchieveListenEvent(std::shared_ptr<AchieveListenEvent> listenEvent) override;
    void AddAchieveListenEvents(const std::vector<std::shared_ptr<AchieveListenEvent>>& listenEvents) override;
    void AddAchieveListenEventData(const AchieveListenData& listenData) override;
    void AddAchieveListenEventDatas(const std::vector<AchieveListenData>& listenDatas) override;
    void RemoveAchieveListenEvent(const std::shared_ptr<AchieveListenEvent>& listenEvent) override;
    void ClearAchieveListenEvents() override;
    void AddAchieve(std::shared_ptr<AchieveBean> achieveBean) override;
    void AddAchieves(const std::vector<std::shared_ptr<AchieveBean>>& achieveBeans) override;
    void RemoveAchieve(const std::shared_ptr<AchieveBean>& achieveBean) override;
    void RemoveAchieves(const std::vector<std::shared_ptr<AchieveBean>>& achieveBeans) override;
    void ClearAchieves() override;
    void Invoke(const std::string& key, int32_t value) override;
};

}
