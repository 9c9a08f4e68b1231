#include "UI/UIAchieveItem.h"

#include "Achieve/AchieveProgress.h"

namespace UI {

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
}

void UIAchieveItem::Enable(std::shared_ptr<Achieve::AchieveBean> bean)
{
    _bean = std::move(bean);
    if (_img && _bean)
        _img->sprite = _bean->Img;
    if (m_name)
        m_name->SetText(_bean ? _bean->Name : std::string());
    if (m_doneMark)
        m_doneMark->SetActive(_bean && Achieve::IsAchieved(*_bean));
    if (_button) {
        if (m_clickListener)
            _button->onClick.RemoveListener(*m_clickListener);
        m_clickListener = _button->onClick.AddListener([weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->OnClick();
        });
    }
    if (_target)
        _target->SetActive(true);
}

void UIAchieveItem::Disable()
{
    if (_button)
        _button->onClick.RemoveAllListeners();
    m_clickListener.reset();
    if (_target)
        _target->SetActive(false);
}

void UIAchieveItem::OnClick()
{
    // Read at the click: the item may show another achievement by now.
    if (_uiAchieveMessage && _bean)
        _uiAchieveMessage->Show(*_bean);
}

}
