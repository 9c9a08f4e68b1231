#pragma once

#include "Achieve/AchieveComponent.h"
#include "UI/UIAchieveItem.h"
#include "UI/UIAchieveMessage.h"
#include "engine/Assets/Language.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Math.h"
#include "engine/Scene/Ref.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UI {

// The achievement screen: one medal per registered achievement and one panel
// with the details of the medal last clicked. Each time the screen is shown it
// reads the registry again; medals beyond the current count are hidden and
// reused later, never destroyed. The panel's claim button collects the shown
// achievement's reward: it is shown while that achievement is done and not
// yet collected, reads 已领取 once a tap collected it, and is hidden whenever
// the panel shows an achievement already collected. A claim tells what it
// paid in the message dialog.
class UIAchieve : public Engine::Behaviour {
    ENGINE_COMPONENT(UIAchieve, "UI.UIAchieve")
public:
    // The first medal, laid out in the form; the others are copies of it beside it.
    Engine::Ref<Engine::GameObject> uiAchieveItemTemp;
    Engine::Ref<Engine::GameObject> uiAchieveMessageTemp;
    // On the panel; its label's text in the form is what it reads before the tap.
    Engine::Ref<Engine::Button> claimButton;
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
        f("claimButton", claimButton);
        f("gridColumns", gridColumns);
        f("gridCellPitch", gridCellPitch);
        f("gridBottomSpace", gridBottomSpace);
        f("unearnedTint", unearnedTint);
    }

    static constexpr const char* ClaimedText = Engine::Translatable("已领取");
    static constexpr const char* GoldPaidFormat = Engine::Translatable("获得金币:{0}");
    static constexpr const char* PhysicalPaidFormat = Engine::Translatable("获得体力:{0}");

    // What a claim of the achievement pays, one line a paid reward, as the message dialog tells it.
    static std::string ClaimMessage(const Achieve::AchieveBean& bean);

    // Shows the registry's achievements on the medals, then the first one in the panel.
    void UpdateItemUI();
    // The tap on the claim button: collects the shown achievement's reward once.
    void ClaimReward();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // Places the shown medals in rows from the template's place and fits their parent's height to them.
    void LayoutGrid(size_t shownCount);
    // Makes the item and marks it as the one the panel shows, the others unmarked.
    void AddItem(Engine::GameObject* target);
    void MarkShown(const UIAchieveItem* shown);
    void OnItemShown(UIAchieveItem& shown);
    // The claim button as the achievement now in the panel stands.
    void ShowClaim(std::shared_ptr<Achieve::AchieveBean> bean);

    bool m_templateAdded { false };
    std::optional<Engine::Vector2> m_firstCellPosition;
    // The achievement the panel shows, for the claim button.
    std::shared_ptr<Achieve::AchieveBean> m_shownBean;
    Engine::Ref<Engine::Text> m_claimLabel;
    std::string m_claimText;
    std::string m_panelDoneText;
    Engine::Subscription m_claimClick;
};

}
