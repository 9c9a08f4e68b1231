/*
 * Fills the achievement panel: Init looks up the child widgets, and Show writes one achievement
 * into those that were found, so a missing child only leaves its own part out. FormatText builds
 * the label's text from the achievement alone and can be used without a panel.
 */
#include "UI/UIAchieveMessage.h"

#include "Achieve/AchieveProgress.h"
#include "engine/Assets/Language.h"

#include <fmt/format.h>

namespace UI {

namespace {

template<typename T> T* ComponentOfChild(Engine::GameObject& owner, std::string_view name)
{
    auto* child = owner.Find(name);
    return child ? child->GetComponent<T>() : nullptr;
}

}

void UIAchieveMessage::Init(Engine::GameObject* owner)
{
    ownerGo = owner;
    if (owner) {
        text = ComponentOfChild<Engine::Text>(*owner, "Text");
        _image = ComponentOfChild<Engine::Image>(*owner, "Image");
        m_name = ComponentOfChild<Engine::Text>(*owner, "Name");
        m_doneMark = owner->Find("DoneMark");
        if (m_doneMark)
            m_doneLabel = ComponentOfChild<Engine::Text>(*m_doneMark, "Text");
        // Taken only while doneText is empty: Show writes over this label, so a second Init after
        // a claim would otherwise keep the claimed text as the wording for achievements not yet
        // collected.
        if (m_doneLabel && doneText.empty())
            doneText = m_doneLabel->GetText();
    }
    // Clears whatever the form had in the widgets. Show also activates the owner, so a caller that
    // needs the panel hidden has to hide it after Init.
    Show(Achieve::AchieveBean {});
}

void UIAchieveMessage::Show(const Achieve::AchieveBean& achieveBean)
{
    if (ownerGo)
        ownerGo->SetActive(true);
    if (_image) {
        _image->sprite = achieveBean.Img;
        // Without a picture the image would draw as a plain block of its colour.
        _image->SetEnabled(achieveBean.Img != nullptr);
    }
    if (text)
        text->SetText(FormatText(achieveBean));
    if (m_name)
        m_name->SetText(achieveBean.Name);
    if (m_doneMark)
        m_doneMark->SetActive(Achieve::IsAchieved(achieveBean));
    // Written even while the mark is hidden, so the label is already right when the mark appears.
    if (m_doneLabel)
        m_doneLabel->SetText(achieveBean.IsGetReward ? ClaimedText : doneText);
}

std::string UIAchieveMessage::FormatText(const Achieve::AchieveBean& achieveBean)
{
    std::string rewards = Engine::Tr("奖励：");
    for (auto& reward : achieveBean.Rewards)
        rewards += fmt::format("{0}*{1}", reward.Value, Engine::Tr(reward.Name));
    std::string progress = Engine::Tr("进度：");
    // The list may hold null entries; they add nothing to the line.
    for (auto& entry : achieveBean.Progress) {
        if (entry)
            progress += fmt::format("{0}/{1}", entry->CurrentValue, entry->MaxValue);
    }
    return Engine::Tr(achieveBean.Describe) + "\n" + rewards + "\n" + progress;
}

}
