#pragma once

#include "Achieve/AchieveBean.h"
#include "UI/UIAchieveMessage.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <memory>
#include <optional>

namespace UI {

// One medal of the achievement screen: the picture and button on `_target`;
// a click shows the item's achievement in the panel. The optional children
// "Name" (the achievement's name) and "DoneMark" (shown once every counter
// reached its target) belong to the item's look.
class UIAchieveItem : public std::enable_shared_from_this<UIAchieveItem> {
public:
    Engine::Ref<Engine::GameObject> _target;
    Engine::Ref<Engine::Image> _img;
    Engine::Ref<Engine::Button> _button;
    std::shared_ptr<Achieve::AchieveBean> _bean;
    // Shared: items made at earlier activations keep the wrapper they were made with.
    std::shared_ptr<UIAchieveMessage> _uiAchieveMessage;

    void Init(Engine::GameObject* go, std::shared_ptr<UIAchieveMessage> message);
    // Shows the item with this achievement; a click shows it in the panel.
    void Enable(std::shared_ptr<Achieve::AchieveBean> bean);
    // Removes every click handler and hides the item.
    void Disable();

private:
    void OnClick();

    Engine::Ref<Engine::Text> m_name;
    Engine::Ref<Engine::GameObject> m_doneMark;
    // The one handler Enable keeps on the button, so showing the item again adds no second one.
    std::optional<int> m_clickListener;
};

}
