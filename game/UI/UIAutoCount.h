#pragma once

#include "UI/AutoPlay.h"
#include "engine/Assets/Language.h"
#include "engine/Runtime/Event.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

#include <array>
#include <cstdint>

namespace UI {

// The chooser of how many rounds automatic play plays: a small dialog of the
// UI manager, so the back key closes it as any other. A choice closes it
// first, then raises onChosen with the number of rounds.
//
// Below the counts stand the player's two limits, each a switch and a value
// that a tap steps through: stop on a big win of so many times the bet, and
// stop when the session's loss reaches so much gold. They are kept in the
// stored settings as soon as they change, for every later automatic play.
class UIAutoCount : public Engine::Behaviour {
    ENGINE_COMPONENT(UIAutoCount, "UI.UIAutoCount")
public:
    static constexpr const char* BigWinOnKey = "AutoStopOnBigWin";
    static constexpr const char* BigWinTimesKey = "AutoStopBigWinTimes";
    static constexpr const char* LossOnKey = "AutoStopOnLoss";
    static constexpr const char* LossGoldKey = "AutoStopLossGold";
    static constexpr std::array<int32_t, 4> BigWinChoices { 10, 20, 50, 100 };
    static constexpr std::array<int32_t, 5> LossChoices { 200, 500, 1000, 2000, 5000 };
    static constexpr int32_t DefaultBigWinTimes = 10;
    static constexpr int32_t DefaultLossGold = 500;
    static constexpr const char* BigWinValueText = Engine::Translatable("{0}倍");
    static constexpr const char* LossValueText = Engine::Translatable("{0}金币");

    Engine::Ref<Engine::Button> autoCount10;
    Engine::Ref<Engine::Button> autoCount50;
    Engine::Ref<Engine::Button> autoCount100;
    Engine::Ref<Engine::Toggle> bigWinToggle;
    Engine::Ref<Engine::Button> bigWinButton;
    Engine::Ref<Engine::Text> bigWinText;
    Engine::Ref<Engine::Toggle> lossToggle;
    Engine::Ref<Engine::Button> lossButton;
    Engine::Ref<Engine::Text> lossText;

    Engine::Event<int32_t> onChosen;

    void Reflect(Engine::Fields& f)
    {
        f("autoCount10", autoCount10);
        f("autoCount50", autoCount50);
        f("autoCount100", autoCount100);
        f("bigWinToggle", bigWinToggle);
        f("bigWinButton", bigWinButton);
        f("bigWinText", bigWinText);
        f("lossToggle", lossToggle);
        f("lossButton", lossButton);
        f("lossText", lossText);
    }

    void Choose(int32_t rounds);

    // The limits as last chosen; both off on a first start.
    static AutoPlay::Limits StoredLimits();

protected:
    void Start() override;
    void OnEnable() override;

private:
    void ShowStored();
    void StepBigWin();
    void StepLoss();
    void OnBigWinSwitched(bool on);
    void OnLossSwitched(bool on);
};

}
