#pragma once

#include "Achieve/AchieveComponent.h"
#include "UI/Carousel/CarouselController.h"
#include "UI/UILevel.h"
#include "engine/Assets/Language.h"
#include "engine/Runtime/Subscription.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <string>

namespace UI {

// The main menu: the banner carousel and the level list. When it first
// becomes active it hands the banner entries of Main to the carousel; the
// menu form is cached, so this happens once per run. The strip shows the
// entries as soon as the form is made, a frame before the carousel starts.
//
// The daily reward button is always shown. While the first-entry reward of
// the day is due its child "DueMark" is shown and a tap takes it (the gold of
// the resource component's enterGameRewardGold, told in the message dialog);
// once taken it reads 今日已领取 until a later local day, and a tap does
// nothing. Before the resource system exists it reads as the form has it.
// The achievement button carries its own "DueMark" while a reward waits.
class UIMain : public Engine::Behaviour {
    ENGINE_COMPONENT(UIMain, "UI.UIMain")
public:
    Engine::Ref<Carousel::CarouselController> carouselController;
    // Set in the form; the list builds itself.
    Engine::Ref<UILevel> level;
    Engine::Ref<Engine::Button> dailyRewardButton;
    // Its child "DueMark" is shown while a done achievement's reward waits to be collected.
    Engine::Ref<Engine::Button> achieveButton;

    static constexpr const char* RewardTakenText = Engine::Translatable("今日已领取");
    static constexpr const char* RewardMessageFormat = Engine::Translatable("获得金币:{0}");

    // The tap on the daily reward button.
    void TakeDailyReward();

    void Reflect(Engine::Fields& f)
    {
        f("carouselController", carouselController);
        f("level", level);
        f("dailyRewardButton", dailyRewardButton);
        f("achieveButton", achieveButton);
    }

protected:
    void Awake() override;
    void Start() override;
    // Follows the day: the reward falls due at local midnight while the menu is
    // open; and the achievements, whose rewards fall due in play.
    void Update() override;

private:
    enum class RewardState { Unknown, Due, Taken };

    RewardState CurrentRewardState() const;
    void ShowRewardState(RewardState state);

    RewardState m_shownRewardState { RewardState::Unknown };
    Engine::Ref<Engine::Text> m_rewardLabel;
    Engine::Ref<Engine::GameObject> m_rewardDueMark;
    std::string m_rewardText;
    Engine::Subscription m_rewardClick;
    Engine::Ref<Engine::GameObject> m_achieveDueMark;
    Engine::Ref<Achieve::AchieveComponent> m_achievements;
};

}
