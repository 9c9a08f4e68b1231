#pragma once

#include "Account/AccountBean.h"
#include "Achieve/AchieveListenDataScriptableObject.h"
#include "Achieve/AchieveListenSystem.h"
#include "Achieve/AchievesScriptableObject.h"

#include "engine/Scene/Behaviour.h"

#include <memory>

namespace Achieve {

// Owns the achievement registry and fills it from the scene's two data assets.
class AchieveComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(AchieveComponent, "Achieve.AchieveComponent")
public:
    AchieveListenSystem achieveListenSystem;
    std::shared_ptr<AchieveListenDataScriptableObject> achieveListendatas;
    std::shared_ptr<AchievesScriptableObject> achieveDatas;

    // Registers every achievement, then every event key. The record is not used here.
    void Init(const std::shared_ptr<Account::AccountBean>& accountBean);

    void Reflect(Engine::Fields& f)
    {
        f("achieveListendatas", achieveListendatas);
        f("achieveDatas", achieveDatas);
    }
};

}
