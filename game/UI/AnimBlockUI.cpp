#include "UI/AnimBlockUI.h"

#include "engine/Scene/GameObject.h"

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
        roundsLeftText->SetText(fmt::format(RoundsLeftFormat, rounds));
    if (roundsLeft)
        roundsLeft->SetActive(rounds >= 0);
}

void AnimBlockUI::OnDisable()
{
    onHidden.Invoke();
}

std::string AnimBlockUI::Notice() const
{
    if (!noticeText || (notice && !notice->ActiveSelf()))
        return {};
    return noticeText->GetText();
}
