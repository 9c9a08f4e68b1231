/*
 * Owns a template tree and leaves the copying of it to Engine::Instantiate.
 */
#include "engine/Assets/Prefab.h"

#include "engine/Serialization/Instantiate.h"

namespace Engine {

Prefab::Prefab(std::unique_ptr<GameObject> root)
    : m_root(std::move(root))
{
}

GameObject& Prefab::Instantiate(GameObject* parent) const
{
    // The qualification is needed, as the plain name would find this member function.
    return Engine::Instantiate(*m_root, parent);
}

}
