#pragma once

#include "Achieve/AchieveBean.h"
#include "UI/UIAchieveMessage.h"
#include "engine/Runtime/Subscription.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <functional>
#include <memory>
#include <optional>

namespace UI {

// One medal of the achievement screen: the picture and button on `_target`;
// a click shows the item's achievement in the panel. The optional children
// "Name" (the achievement's name), "DoneMark" (shown once every counter
// reached its target, until the reward is collected), "ClaimedMark" (shown
// once the reward is collected) and "ShownMark" (shown while the panel shows
// this item) belong to the item's look. A medal not yet earned is drawn in `unearnedTint`.
class UIAchieveItem : public std::enable_shared_from_this<UIAchieveItem> {
public:
    Engine::Ref<Engine::GameObject> _target;
    Engine::Ref<Engine::Image> _img;
    Engine::Ref<Engine::Button> _button;
    std::shared_ptr<Achieve::AchieveBean> _bean;
    // Shared: items made at earlier activations keep the wrapper they were made with.
    std::shared_ptr<UIAchieveMessage> _uiAchieveMessage;
    // Multiplied into the picture's and the name's colours of a medal not yet earned.
    Engine::Color unearnedTint { 0.55f, 0.52f, 0.65f, 0.9f };
    // Told after a click has shown this item in the panel.
    std::function<void(UIAchieveItem&)> onShown;

    void Init(Engine::GameObject* go, std::shared_ptr<UIAchieveMessage> message);
    // Shows the item with this achievement; a click shows it in the panel.
    void Enable(std::shared_ptr<Achieve::AchieveBean> bean);
    // Removes every click handler and hides the item.
    void Disable();
    // A copy of a medal already dimmed takes the form's colours from the medal it was copied from.
    void TakeFormColours(const UIAchieveItem& original);
    // Shows the done and collected marks as the achievement stands now.
    void UpdateMarks();
    // Shows or hides the mark of the medal the panel shows.
    void SetShown(bool shown);
    bool IsShown() const { return m_isShown; }

private:
    void OnClick();

    Engine::Ref<Engine::Text> m_name;
    Engine::Ref<Engine::GameObject> m_doneMark;
    Engine::Ref<Engine::GameObject> m_claimedMark;
    Engine::Ref<Engine::GameObject> m_shownMark;
    // The colours the form gives, for an earned medal.
    Engine::Color m_imgColor;
    Engine::Color m_nameColor;
    bool m_isShown { false };
    // The one handler Enable keeps on the button, so showing the item again adds no second one.
    Engine::Subscription m_click;
};

}
