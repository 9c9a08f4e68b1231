#pragma once

#include "Level/LevelConfig.h"
#include "UI/PaytableView.h"
#include "engine/Assets/Sprite.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <memory>

namespace UI {

// One entry of the level list: the labels and picture found on its object's
// children "Name", "Describe" and "Image", and the paytable on "Paytable".
class LevelItem {
public:
    Engine::Ref<Engine::GameObject> Owner;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Text> Describe;
    Engine::Ref<Engine::Image> Img;
    Engine::Ref<PaytableView> Paytable;
    // The level's picture as the level names it (its Chinese words).
    std::shared_ptr<Engine::Sprite> Picture;

    // Finds the labels and the picture; nothing without an Owner.
    void Init();
    // Shows the level's name, description, picture and what three of each of its symbols pay per
    // unit of bet on whichever of them were found.
    void Updata(const Level::LevelConfig& levelConfig);
    // Shows the picture in the language in use.
    void ShowPicture();
};

}
