/*
 * Answers where a GameObject sits in the tree and changes that place. Lookups go through the
 * GameObject, which holds the links and child lists, so no second copy is kept here. Moves work
 * directly on the vectors of owning pointers, either the parent's m_children or the scene's
 * m_roots, and then tell the scene that its order is stale. Reparenting may also activate or
 * deactivate the subtree; reordering siblings does not.
 */
#include "engine/Scene/Transform.h"

#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"

#include <algorithm>
#include <cassert>

namespace Engine {

Transform* Transform::Parent() const
{
    auto* parent = gameObject().Parent();
    return parent ? &parent->transform() : nullptr;
}

size_t Transform::ChildCount() const
{
    return gameObject().ChildCount();
}

Transform& Transform::GetChild(size_t index) const
{
    return gameObject().GetChild(index).transform();
}

Transform* Transform::Find(std::string_view path) const
{
    auto* found = gameObject().Find(path);
    return found ? &found->transform() : nullptr;
}

void Transform::SetParent(Transform* parent)
{
    GameObject& self = gameObject();
    Scene* scene = self.GetScene();
    GameObject* newParent = parent ? &parent->gameObject() : nullptr;
    assert((scene || self.Parent()) && "a detached root is owned by its creator; use Scene::Adopt");
    assert((!newParent || newParent->GetScene() == scene) && "parent in another scene");
    // The walk starts at the new parent itself, so it catches parenting to oneself as well as to a
    // deeper descendant.
    for (auto* p = newParent; p; p = p->Parent())
        assert(p != &self && "an object cannot become its own descendant");

    // Read before the links change, because the answer depends on the ancestors.
    bool wasActive = self.ActiveInHierarchy();
    std::unique_ptr<GameObject> owned;
    auto& oldSiblings = self.m_parent ? self.m_parent->m_children : scene->m_roots;
    auto it = std::find_if(oldSiblings.begin(), oldSiblings.end(), [&](auto& p) { return p.get() == &self; });
    assert(it != oldSiblings.end());
    owned = std::move(*it);
    // Erased before the push_back below: when old and new parent are the same, both names refer to
    // one vector and the object simply becomes last.
    oldSiblings.erase(it);

    self.m_parent = newParent;
    auto& newSiblings = newParent ? newParent->m_children : scene->m_roots;
    newSiblings.push_back(std::move(owned));
    if (!scene)
        return;
    scene->StructureChanged();
    bool isActive = self.ActiveInHierarchy();
    if (wasActive && !isActive)
        scene->Deactivate(self);
    else if (!wasActive && isActive)
        scene->Activate(self);
}

size_t Transform::GetSiblingIndex() const
{
    GameObject& self = gameObject();
    auto* parent = self.Parent();
    if (parent) {
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            if (&parent->GetChild(i) == &self)
                return i;
        }
    } else if (auto* scene = self.GetScene()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            if (&scene->GetRoot(i) == &self)
                return i;
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(size_t index)
{
    GameObject& self = gameObject();
    if (!self.Parent() && !self.GetScene())
        return;
    auto& siblings = self.Parent() ? self.Parent()->m_children : self.GetScene()->m_roots;
    size_t from = GetSiblingIndex();
    // The index counts positions after the object is taken out: in [A, B, C, D], moving A to 2
    // gives [B, C, A, D]. Too large an index means last.
    index = std::min(index, siblings.size() - 1);
    if (from == index)
        return;
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    if (auto* scene = self.GetScene())
        scene->StructureChanged();
}

void Transform::SetAsLastSibling()
{
    GameObject& self = gameObject();
    size_t count = self.Parent() ? self.Parent()->ChildCount() : (self.GetScene() ? self.GetScene()->RootCount() : 1);
    SetSiblingIndex(count - 1);
}

}
