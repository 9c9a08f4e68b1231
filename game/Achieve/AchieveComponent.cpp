#include "Achieve/AchieveComponent.h"

#include "engine/Runtime/Log.h"

namespace Achieve {

void AchieveComponent::Init(const std::shared_ptr<Account::AccountBean>&)
{
    if (!achieveListendatas || !achieveDatas)
        return;
    Engine::Log::Write("成就系统开始初始化");
    achieveListenSystem.AddAchieves(achieveDatas->AchieveBeans);
    achieveListenSystem.AddAchieveListenEventDatas(achieveListendatas->AchieveListenDatas);
}

}
