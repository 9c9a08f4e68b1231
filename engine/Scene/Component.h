#pragma once

#include "engine/Scene/ComponentType.h"
#include "engine/Scene/Object.h"
#include "engine/Scene/Ref.h"

#include <string>

namespace Engine {

class GameObject;
class Transform;

// A piece of behaviour or data attached to a GameObject, which owns it.
class Component : public Object {
public:
    ~Component() override = default;

    virtual const ComponentType& Type() const = 0;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    template<typename T> T* GetComponent() const;
    template<typename T> T* GetComponentInChildren(bool includeHidden = false) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    friend class Behaviour;

    GameObject* m_gameObject { nullptr };
    // Set before the first teardown hook runs: from then on nothing destroys,
    // wakes or enables it again, and it starts no routine.
    bool m_destroyed { false };
};

}
