/*
 * Gets a component's transform through its GameObject, so m_gameObject must be set first.
 */
#include "engine/Scene/Component.h"

#include "engine/Scene/GameObject.h"

namespace Engine {

Transform& Component::transform() const
{
    return m_gameObject->transform();
}

}
