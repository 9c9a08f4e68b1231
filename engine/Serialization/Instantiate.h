#pragma once

#include "engine/Scene/GameObject.h"

#include <memory>

namespace Engine {

// A deep copy of `templateRoot`'s tree: objects, their active flags and every
// component with its fields (through Reflect). References that point inside
// the copied tree are remapped to the copy, references outside stay as they
// are, and persistent bindings follow the same rule. Destroyed objects and
// components are left out.
std::unique_ptr<GameObject> InstantiateDetached(const GameObject& templateRoot);

// Copies `templateRoot` and places the copy last under `parent`, or as a root
// of the current scene when `parent` is null. Awake and OnEnable run at once
// when the copy is active in the scene. A `parent` outside any scene (a tree
// being built) takes the copy without running hooks.
GameObject& Instantiate(const GameObject& templateRoot, GameObject* parent = nullptr);

}
