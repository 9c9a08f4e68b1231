#pragma once

#include "Achieve/AchieveComponent.h"
#include "UI/UIAchieveItem.h"
#include "UI/UIAchieveMessage.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Math.h"
#include "engine/Scene/Ref.h"
#include "engine/Serialization/Fields.h"

#include <memory>
#include <optional>
#include <vector>

namespace UI {

// The achievement screen: one medal per registered achievement and one panel
// with the details of the medal last clicked. Each time the screen is shown it
// reads the registry again; medals beyond the current count are hidden and
// reused later, never destroyed.
class UIAchieve : public Engine::Behaviour {
    ENGINE_COMPONENT(UIAchieve, "UI.UIAchieve")
public:
    // The first medal, laid out in the form; the others are copies of it beside it.
    Engine::Ref<Engine::GameObject> uiAchieveItemTemp;
    Engine::Ref<Engine::GameObject> uiAchieveMessageTemp;
    // Medals per row; 0 leaves their places to the form (a layout group, say).
    int32_t gridColumns { 3 };
    // From one medal's place to the next one's, across and down.
    Engine::Vector2 gridCellPitch { 300, 330 };
    // Room below the last row's medal centre (its name and a margin) in the parent's height.
    float gridBottomSpace { 230 };
    // How a medal not yet earned is dimmed: multiplied into its picture and name.
    Engine::Color unearnedTint { 0.55f, 0.52f, 0.65f, 0.9f };

    std::vector<std::shared_ptr<UIAchieveItem>> _achieveItems;
    std::shared_ptr<UIAchieveMessage> _uiAchieveMessage;
    Engine::Ref<Achieve::AchieveComponent> achieveComponent;

    void Reflect(Engine::Fields& f)
    {
        f("uiAchieveItemTemp", uiAchieveItemTemp);
        f("uiAchieveMessageTemp", uiAchieveMessageTemp);
        f("gridColumns", gridColumns);
        f("gridCellPitch", gridCellPitch);
        f("gridBottomSpace", gridBottomSpace);
        f("unearnedTint", unearnedTint);
    }

    // Shows the registry's achievements on the medals, then the first one in the panel.
    void UpdateItemUI();

protected:
    void OnEnable() override;

private:
    // Places the shown medals in rows from the template's place and fits their parent's height to them.
    void LayoutGrid(size_t shownCount);
    // Makes the item and marks it as the one the panel shows, the others unmarked.
    void AddItem(Engine::GameObject* target);
    void MarkShown(const UIAchieveItem* shown);
    void OnItemShown(UIAchieveItem& shown);

    bool m_templateAdded { false };
    std::optional<Engine::Vector2> m_firstCellPosition;
};

}
