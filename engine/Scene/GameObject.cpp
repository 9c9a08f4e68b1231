/*
 * Builds and edits the tree of named nodes, working on a detached tree directly and passing to the
 * Scene whatever has to run hooks. Each node carries its own active flag, and whether it really is
 * active is worked out by walking up the parents, so hiding one node hides the subtree without
 * touching the flags below it.
 */
#include "engine/Scene/GameObject.h"

#include "engine/Scene/Scene.h"

#include <cassert>

namespace Engine {

GameObject::GameObject(std::string name)
    : m_name(std::move(name))
{
}

// The Transform has to be the first component, because transform() casts the front of the list
// without a check. A null argument gets a default one, so the list never starts out empty.
std::unique_ptr<GameObject> GameObject::Create(std::string name, std::unique_ptr<Transform> transform)
{
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    if (!transform)
        transform = std::make_unique<Transform>();
    transform->m_gameObject = object.get();
    object->m_components.push_back(std::move(transform));
    return object;
}

GameObject::~GameObject()
{
    // Children first, so nothing below points at a parent that is gone.
    m_children.clear();
    m_components.clear();
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child)
{
    assert(child && !child->m_parent && !child->m_scene);
    if (m_scene)
        return m_scene->Adopt(std::move(child), this);
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return *m_children.back();
}

// Costs one step per ancestor, as nothing is cached. An object being destroyed counts as inactive,
// which keeps hooks from enabling anything below it again.
bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* object = this; object; object = object->m_parent) {
        if (!object->m_activeSelf || object->m_destroying)
            return false;
    }
    return true;
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active || IsDestroyed())
        return;
    bool parentActive = !m_parent || m_parent->ActiveInHierarchy();
    // The flag changes before the scene is told, since Activate and Deactivate read it back. Under
    // a hidden parent only the flag is stored, and it takes effect when that parent is shown.
    m_activeSelf = active;
    if (!m_scene || !parentActive)
        return;
    if (active)
        m_scene->Activate(*this);
    else
        m_scene->Deactivate(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component)
{
    assert(component && !component->m_gameObject);
    Component* added = component.get();
    added->m_gameObject = this;
    m_components.push_back(std::move(component));
    if (m_scene) {
        m_scene->StructureChanged();
        if (auto* behaviour = dynamic_cast<Behaviour*>(added); behaviour && ActiveInHierarchy())
            m_scene->Enable(*behaviour);
    }
    return added;
}

GameObject& GameObject::AttachChild(std::unique_ptr<GameObject> child)
{
    assert(child && !child->m_parent && !child->m_scene);
    assert(!m_scene && "inside a scene, use Scene::Adopt");
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return *m_children.back();
}

// An empty path gives this object itself. Each level takes the first living child with the name
// and never goes back to try a namesake.
GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto segment = path.substr(0, slash);
        // "A//B" gives "A", then an empty segment that is skipped, then "B", so doubled, leading
        // and trailing slashes do no harm.
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
        if (segment.empty())
            continue;
        const GameObject* next = nullptr;
        for (auto& child : current->m_children) {
            if (!child->IsDestroyed() && child->m_name == segment) {
                next = child.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const
{
    std::vector<const GameObject*> chain;
    for (const GameObject* object = this; object; object = object->m_parent)
        chain.push_back(object);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += '/';
        path += (*it)->m_name;
    }
    return path;
}

}
