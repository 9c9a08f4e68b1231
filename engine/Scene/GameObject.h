#pragma once

#include "engine/Scene/Component.h"
#include "engine/Scene/Object.h"
#include "engine/Scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;
class GameObject;
void Destroy(GameObject* object);

// A node of the scene tree. It owns its children and its components; the
// first component is always its Transform. A GameObject outside any scene
// (a template, a tree being built) runs no hooks until a scene adopts it.
class GameObject final : public Object {
public:
    static std::unique_ptr<GameObject> Create(std::string name, std::unique_ptr<Transform> transform = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    Transform& transform() const { return static_cast<Transform&>(*m_components.front()); }
    Scene* GetScene() const { return m_scene; }
    GameObject* Parent() const { return m_parent; }
    size_t ChildCount() const { return m_children.size(); }
    GameObject& GetChild(size_t index) const { return *m_children[index]; }
    // Places `child` (a detached tree) last under this object; in a scene this
    // is Scene::Adopt, so its hooks run.
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    // Appends a detached tree as the last child of this object, which must be
    // outside any scene too (a template or a tree being built); no hooks run.
    GameObject& AttachChild(std::unique_ptr<GameObject> child);
    // Finds a descendant by relative path ("A/B"), hidden ones included.
    GameObject* Find(std::string_view path) const;
    // "/UI/StartUI" for an object of the scene.
    std::string Path() const;

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    // Hides or shows this object and its subtree; hiding stops their routines for good.
    void SetActive(bool active);
    bool IsDestroyed() const { return !IsAlive() || m_destroying; }

    template<typename T, typename... Args> T* AddComponent(Args&&... args)
    {
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    // Awake and OnEnable run at once when the object is active in a scene.
    Component* AddComponent(std::unique_ptr<Component> component);

    template<typename T> T* GetComponent() const
    {
        for (auto& component : m_components) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && found->IsAlive())
                return found;
        }
        return nullptr;
    }
    template<typename T> void GetComponents(std::vector<T*>& out) const
    {
        for (auto& component : m_components) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && found->IsAlive())
                out.push_back(found);
        }
    }
    template<typename T> T* GetComponentInChildren(bool includeHidden = false) const
    {
        if (!includeHidden && !ActiveInHierarchy())
            return nullptr;
        if (auto* found = GetComponent<T>())
            return found;
        for (auto& child : m_children) {
            if (auto* found = child->GetComponentInChildren<T>(includeHidden))
                return found;
        }
        return nullptr;
    }
    size_t ComponentCount() const { return m_components.size(); }
    Component& GetComponentAt(size_t index) const { return *m_components[index]; }

    bool IsDontDestroyOnLoad() const { return m_dontDestroyOnLoad; }
    void SetDontDestroyOnLoad() { m_dontDestroyOnLoad = true; }

private:
    friend class Scene;
    friend class Transform;
    friend void Destroy(GameObject* object);

    explicit GameObject(std::string name);

    std::string m_name;
    GameObject* m_parent { nullptr };
    Scene* m_scene { nullptr };
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf { true };
    bool m_destroying { false };
    bool m_dontDestroyOnLoad { false };
};

template<typename T> T* Component::GetComponent() const
{
    return m_gameObject->GetComponent<T>();
}

template<typename T> T* Component::GetComponentInChildren(bool includeHidden) const
{
    return m_gameObject->GetComponentInChildren<T>(includeHidden);
}
}
