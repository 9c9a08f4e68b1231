#pragma once

#include "engine/Scene/Component.h"

#include <string_view>

namespace Engine {

// The place of a GameObject in the tree. Every GameObject has exactly one,
// first among its components; UI objects have a RectTransform, which derives
// from it.
class Transform : public Component {
    ENGINE_COMPONENT(Transform, "Engine.Transform")
public:
    Transform() = default;

    Transform* Parent() const;
    size_t ChildCount() const;
    Transform& GetChild(size_t index) const;
    // Finds a descendant by relative path ("A/B"), hidden ones included.
    Transform* Find(std::string_view path) const;

    // Moves this object under `parent` (null: a root of the scene), last among
    // its siblings. Hooks run if that shows or hides it.
    void SetParent(Transform* parent);
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
};

}
