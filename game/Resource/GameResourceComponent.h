#pragma once

#include "Resource/IResourceSystem.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"

#include <cstdint>
#include <memory>

namespace Resource {

// Carries the economy's tuning values (scene settings), creates the resource
// system when the game is entered and drives it each frame.
class GameResourceComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(GameResourceComponent, "Resource.GameResourceComponent")

public:
    // Stamina gained per gold spent.
    float goldToPhysicalMultiplying { 0.05f };
    // Gold gained per stamina spent.
    float physicalToGoldMultiplying { 20 };
    // Length of one recovery cycle, seconds.
    int32_t cycleTime { 300 };
    // Stamina added per cycle.
    int32_t recoverPhysical { 100 };
    // Most stamina one recovery grants; 0 means no limit.
    int32_t maxRecoverPhysical { 5000 };
    // Gold paid by the reward of the first entry of each local day.
    int32_t enterGameRewardGold { 200 };

    // Replaces any earlier system with a fresh one and initialises it. The
    // player's UserData should be bound to the account record by then.
    void Init();
    // None before Init. Shared, since a screen may still hold the system a
    // later Init replaced.
    std::shared_ptr<IResourceSystem> GetResourceSystem() const { return m_ResourceSystem; }

    void Reflect(Engine::Fields& f)
    {
        f("goldToPhysicalMultiplying", goldToPhysicalMultiplying);
        f("physicalToGoldMultiplying", physicalToGoldMultiplying);
        f("cycleTime", cycleTime);
        f("recoverPhysical", recoverPhysical);
        f("maxRecoverPhysical", maxRecoverPhysical);
        f("enterGameRewardGold", enterGameRewardGold);
    }

protected:
    void Update() override;

private:
    std::shared_ptr<IResourceSystem> m_ResourceSystem;
};

}
