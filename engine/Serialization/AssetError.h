#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A file of the assets folder, a package or a save that cannot be read as
// written. The message names the file, and for scene files the object path
// and the field: "Assets/UI/StartUI.prefab: /StartUI/Buttons: field onClick: ...".
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message)
        : std::runtime_error(message)
    {
    }
};

}
