#pragma once

#include <string>

namespace Engine {

class GameObject;

// The subtree under `root` as JSON in the shape of a prefab file: name,
// active, rect, components with every field, children. References inside the
// subtree are written "@Path:Type" from `root`; references outside it are
// written with their absolute scene path, "/UI/StartUI:Type"; a reference
// whose target is gone is null. Indented for reading.
std::string DumpJson(const GameObject& root);

}
