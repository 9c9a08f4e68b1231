/*
 * Lets the player pick a number of rounds and set the limits that stop automatic play. The stored
 * settings are the one source for the limits: each switch or step handler writes them first and
 * then calls ShowStored, which reads them back into the switches and labels, as OnEnable does too.
 * StoredLimits turns the same settings into the limits that play uses.
 */
#include "UI/UIAutoCount.h"

#include "UI/UIComponent.h"
#include "engine/Assets/Language.h"
#include "engine/Runtime/StoredSettings.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <fmt/format.h>

namespace UI {

namespace {

using Engine::StoredSettings;

// A stored value that is not one of the choices (an older or edited file) shows as the default.
template<size_t N> int32_t StoredChoice(const char* key, const std::array<int32_t, N>& choices, int32_t fallback)
{
    int32_t value = StoredSettings::GetInt(key, fallback);
    // With BigWinChoices a stored 30 reads as 10. Nothing is written back here, so the odd value
    // stays stored until a step replaces it.
    return std::find(choices.begin(), choices.end(), value) != choices.end() ? value : fallback;
}

// Steps through the choices in a ring: in BigWinChoices 20 gives 50, and the last one, 100, gives
// 10 again.
template<size_t N> int32_t NextChoice(int32_t value, const std::array<int32_t, N>& choices)
{
    auto at = std::find(choices.begin(), choices.end(), value);
    // The test for a missing value has to come first, since at + 1 is undefined when at is already
    // the end.
    return at == choices.end() || at + 1 == choices.end() ? choices.front() : *(at + 1);
}

}

AutoPlay::Limits UIAutoCount::StoredLimits()
{
    // A limit that is switched off stays as Limits constructs it, and its stored amount is not
    // read.
    AutoPlay::Limits limits;
    if (StoredSettings::GetInt(BigWinOnKey, 0) != 0)
        limits.bigWinTimes = StoredChoice(BigWinTimesKey, BigWinChoices, DefaultBigWinTimes);
    if (StoredSettings::GetInt(LossOnKey, 0) != 0)
        limits.lossGold = StoredChoice(LossGoldKey, LossChoices, DefaultLossGold);
    return limits;
}

void UIAutoCount::Start()
{
    const std::pair<Engine::Button*, int32_t> choices[]
        = { { autoCount10.Get(), 10 }, { autoCount50.Get(), 50 }, { autoCount100.Get(), 100 } };
    // Each button carries its own count into Choose; a button the form leaves out is skipped.
    for (auto [button, rounds] : choices) {
        if (button)
            button->onClick.AddListener(Engine::Bind(this, &UIAutoCount::Choose, rounds));
    }
    if (bigWinButton)
        bigWinButton->onClick.AddListener(Engine::Bind(this, &UIAutoCount::StepBigWin));
    if (lossButton)
        lossButton->onClick.AddListener(Engine::Bind(this, &UIAutoCount::StepLoss));
    if (bigWinToggle)
        bigWinToggle->onValueChanged.AddListener(Engine::Bind(this, &UIAutoCount::OnBigWinSwitched));
    if (lossToggle)
        lossToggle->onValueChanged.AddListener(Engine::Bind(this, &UIAutoCount::OnLossSwitched));
}

void UIAutoCount::OnEnable()
{
    ShowStored();
}

void UIAutoCount::ShowStored()
{
    // Set without notifying, because onValueChanged would run the switch handlers, which write the
    // settings and call ShowStored again.
    if (bigWinToggle)
        bigWinToggle->SetIsOnWithoutNotify(StoredSettings::GetInt(BigWinOnKey, 0) != 0);
    if (lossToggle)
        lossToggle->SetIsOnWithoutNotify(StoredSettings::GetInt(LossOnKey, 0) != 0);
    // The amount shows whether the limit is on or off. The format comes from the translation at
    // run time, so the compiler cannot check it, and malformed braces in a translation make fmt
    // throw.
    if (bigWinText)
        bigWinText->SetText(fmt::format(fmt::runtime(Engine::Tr(BigWinValueText)),
            StoredChoice(BigWinTimesKey, BigWinChoices, DefaultBigWinTimes)));
    if (lossText)
        lossText->SetText(fmt::format(
            fmt::runtime(Engine::Tr(LossValueText)), StoredChoice(LossGoldKey, LossChoices, DefaultLossGold)));
}

void UIAutoCount::StepBigWin()
{
    // Steps from the amount on display and not from the raw stored one: a stored 30 shows as 10,
    // so the tap stores 20.
    StoredSettings::SetInt(
        BigWinTimesKey, NextChoice(StoredChoice(BigWinTimesKey, BigWinChoices, DefaultBigWinTimes), BigWinChoices));
    // Choosing a value means wanting the limit.
    StoredSettings::SetInt(BigWinOnKey, 1);
    ShowStored();
}

void UIAutoCount::StepLoss()
{
    StoredSettings::SetInt(
        LossGoldKey, NextChoice(StoredChoice(LossGoldKey, LossChoices, DefaultLossGold), LossChoices));
    StoredSettings::SetInt(LossOnKey, 1);
    ShowStored();
}

// Only the switch is stored; the amount has its own key, so switching off and on again brings back
// the same amount.
void UIAutoCount::OnBigWinSwitched(bool on)
{
    StoredSettings::SetInt(BigWinOnKey, on ? 1 : 0);
    ShowStored();
}

void UIAutoCount::OnLossSwitched(bool on)
{
    StoredSettings::SetInt(LossOnKey, on ? 1 : 0);
    ShowStored();
}

void UIAutoCount::Choose(int32_t rounds)
{
    // Closed before play starts, so the animation block opens above the screen and not above this dialog.
    if (auto* form = GetComponent<UIComponent>())
        form->Close();
    else
        gameObject().SetActive(false);
    onChosen.Invoke(rounds);
}

}
