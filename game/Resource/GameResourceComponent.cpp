/*
 * Hands the three recovery settings to a new resource system, then updates it each frame once it
 * exists.
 */
#include "Resource/GameResourceComponent.h"

#include "Resource/ResourceSystem.h"

namespace Resource {

void GameResourceComponent::Init()
{
    m_ResourceSystem = std::make_shared<ResourceSystem>();
    m_ResourceSystem->Init(cycleTime, recoverPhysical, maxRecoverPhysical);
}

void GameResourceComponent::Update()
{
    if (m_ResourceSystem)
        m_ResourceSystem->Update();
}

}
