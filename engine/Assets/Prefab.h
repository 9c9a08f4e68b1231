#pragma once

#include "engine/Scene/GameObject.h"
#include "engine/Serialization/Asset.h"

#include <memory>

namespace Engine {

// A template tree read from a .prefab file. The template never enters a
// scene; Instantiate places copies.
class Prefab : public Asset {
public:
    explicit Prefab(std::unique_ptr<GameObject> root);

    const GameObject& Root() const { return *m_root; }
    // See Engine::Instantiate: the copy goes under `parent`, or is a root of the current scene.
    GameObject& Instantiate(GameObject* parent = nullptr) const;

private:
    std::unique_ptr<GameObject> m_root;
};

}
