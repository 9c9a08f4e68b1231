/*
 * Drives the block's optional parts: the stop button, the notice and the count of rounds left.
 * Each setter tolerates unset references. Raising the stop button saves its resting placement and
 * lowering restores it, so the two must alternate; hiding the block lowers it too.
 */
#include "UI/AnimBlockUI.h"

#include "engine/Assets/Language.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

#include <fmt/format.h>

void AnimBlockUI::SetShowStop(bool isShowStop)
{
    if (stopButton)
        stopButton->gameObject().SetActive(isShowStop);
}

void AnimBlockUI::SetNotice(const std::string& text)
{
    if (noticeText)
        noticeText->SetText(text);
    if (notice)
        notice->SetActive(!text.empty());
}

void AnimBlockUI::SetRoundsLeft(int32_t rounds)
{
    if (roundsLeftText && rounds >= 0)
        roundsLeftText->SetText(fmt::format(fmt::runtime(Engine::Tr(RoundsLeftFormat)), rounds));
    if (roundsLeft)
        roundsLeft->SetActive(rounds >= 0);
}

void AnimBlockUI::SetStopRaised(bool raised)
{
    auto* stop = stopButton.Get();
    auto* canvas = stop ? stop->GetComponent<Engine::Canvas>() : nullptr;
    auto* rect = stop ? dynamic_cast<Engine::RectTransform*>(&stop->transform()) : nullptr;
    // Skipping a repeated raise matters: it would save the raised placement as the resting one,
    // and lowering could no longer restore it.
    if (!canvas || !rect || raised == m_stopRaised)
        return;
    m_stopRaised = raised;
    canvas->overrideSorting = raised;
    canvas->sortingOrder = raisedSortingOrder;
    if (!raised) {
        rect->anchorMin = m_stopRestAnchorMin;
        rect->anchorMax = m_stopRestAnchorMax;
        rect->anchoredPosition = m_stopRestPosition;
        return;
    }
    m_stopRestAnchorMin = rect->anchorMin;
    m_stopRestAnchorMax = rect->anchorMax;
    m_stopRestPosition = rect->anchoredPosition;
    // From the bottom edge, so that it stays on a shorter screen.
    rect->anchorMin.y = 0;
    // With both vertical anchors at 0, anchoredPosition.y counts up from the parent's bottom edge;
    // the horizontal placement stays.
    rect->anchorMax.y = 0;
    rect->anchoredPosition.y = raisedStopAboveBottom;
}

void AnimBlockUI::OnDisable()
{
    // Lowered before the event, so listeners already find IsStopRaised false.
    SetStopRaised(false);
    onHidden.Invoke();
}

std::string AnimBlockUI::Notice() const
{
    if (!noticeText || (notice && !notice->ActiveSelf()))
        return {};
    return noticeText->GetText();
}
