/*
 * Drives one medal: Init finds its parts and remembers their colours, Enable fills them from an
 * achievement and hooks the click, and Disable unhooks and hides it. Init has to run before
 * Enable, which works out its colours from the remembered ones. A click hands the held achievement
 * to the panel, then tells the owner through onShown.
 */
#include "UI/UIAchieveItem.h"

#include "Achieve/AchieveProgress.h"
#include "engine/Scene/Bind.h"

namespace UI {

namespace {

// Channel by channel, alpha included: opaque white under the default unearnedTint becomes 0.55,
// 0.52, 0.65 at alpha 0.9.
Engine::Color Times(Engine::Color color, Engine::Color tint)
{
    return { color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a };
}

}

void UIAchieveItem::Init(Engine::GameObject* go, std::shared_ptr<UIAchieveMessage> message)
{
    _target = go;
    _uiAchieveMessage = std::move(message);
    if (!go)
        return;
    _img = go->GetComponent<Engine::Image>();
    _button = go->GetComponent<Engine::Button>();
    if (auto* name = go->Find("Name"))
        m_name = name->GetComponent<Engine::Text>();
    m_doneMark = go->Find("DoneMark");
    m_claimedMark = go->Find("ClaimedMark");
    m_shownMark = go->Find("ShownMark");
    // Remembered before any dimming, so that Enable tints from the full colour each time and a
    // reused medal does not get darker with every showing.
    if (_img)
        m_imgColor = _img->color;
    if (m_name)
        m_nameColor = m_name->color;
    SetShown(false);
}

void UIAchieveItem::Enable(std::shared_ptr<Achieve::AchieveBean> bean)
{
    _bean = std::move(bean);
    if (_img && _bean)
        _img->sprite = _bean->Img;
    if (m_name)
        m_name->SetText(_bean ? _bean->Name : std::string());
    bool achieved = _bean && Achieve::IsAchieved(*_bean);
    UpdateMarks();
    if (_img)
        _img->color = achieved ? m_imgColor : Times(m_imgColor, unearnedTint);
    if (m_name)
        m_name->color = achieved ? m_nameColor : Times(m_nameColor, unearnedTint);
    if (_button) {
        // Bound through a weak pointer, so the button does not keep the item alive; the item must
        // already be owned by a shared_ptr here, or that pointer is empty.
        m_click = _button->onClick.Subscribe(Engine::Bind(weak_from_this(), &UIAchieveItem::OnClick));
    }
    if (_target)
        _target->SetActive(true);
}

void UIAchieveItem::Disable()
{
    if (_button)
        _button->onClick.RemoveAllListeners();
    m_click.Reset();
    SetShown(false);
    if (_target)
        _target->SetActive(false);
}

// Belongs between Init and Enable: Init on the copy has read colours that are already tinted, and
// Enable would tint them again, taking a red of 0.55 down to about 0.30.
void UIAchieveItem::TakeFormColours(const UIAchieveItem& original)
{
    m_imgColor = original.m_imgColor;
    m_nameColor = original.m_nameColor;
}

void UIAchieveItem::UpdateMarks()
{
    bool claimed = _bean && _bean->IsGetReward;
    if (m_doneMark)
        // The collected mark takes the done mark's place, where the item has one.
        m_doneMark->SetActive(!(claimed && m_claimedMark) && _bean && Achieve::IsAchieved(*_bean));
    if (m_claimedMark)
        m_claimedMark->SetActive(claimed);
}

void UIAchieveItem::SetShown(bool shown)
{
    m_isShown = shown;
    if (m_shownMark)
        m_shownMark->SetActive(shown);
}

void UIAchieveItem::OnClick()
{
    // Read at the click: the item may show another achievement by now.
    if (!_uiAchieveMessage || !_bean)
        return;
    _uiAchieveMessage->Show(*_bean);
    if (onShown)
        onShown(*this);
}

}
