#include "UI/ParameterUI.h"

#include "Game/UserData.h"
#include "Main.h"
#include "UI/AmountLabel.h"
#include "UI/UITransform.h"

namespace UI {

void ParameterUI::Awake()
{
    m_goldFontSize = textGold ? textGold->fontSize : 0;
    m_physicalFontSize = textPhysical ? textPhysical->fontSize : 0;
}

void ParameterUI::OnEnable()
{
    FollowMainUserData();
}

void ParameterUI::Start()
{
    Engine::Ref<ParameterUI> self(this);
    if (goldButton) {
        goldButton->onClick.AddListener([self] {
            if (self)
                self->OpenTransformUI(UITransform::GoldMode);
        });
    }
    if (physicalButton) {
        physicalButton->onClick.AddListener([self] {
            if (self)
                self->OpenTransformUI(UITransform::PhysicalMode);
        });
    }
}

void ParameterUI::Update()
{
    FollowMainUserData();
}

void ParameterUI::OnDestroy()
{
    Unsubscribe();
}

void ParameterUI::FollowMainUserData()
{
    auto main = Main::Instance();
    if (!main || !main->UserData)
        return;
    if (main->UserData == m_UserData)
        return;
    Unsubscribe();
    m_UserData = main->UserData;
    _gold = &m_UserData->Gold;
    _physical = &m_UserData->Physical;
    Engine::Ref<ParameterUI> self(this);
    m_goldListener = _gold->OnValueChange.Add([self](float value) {
        if (self)
            self->UpdateGold(value);
    });
    m_physicalListener = _physical->OnValueChange.Add([self](float value) {
        if (self)
            self->UpdatePhysical(value);
    });
    UpdateGold(_gold->Value());
    UpdatePhysical(_physical->Value());
}

void ParameterUI::Unsubscribe()
{
    if (_gold)
        _gold->OnValueChange.Remove(m_goldListener);
    if (_physical)
        _physical->OnValueChange.Remove(m_physicalListener);
    _gold = nullptr;
    _physical = nullptr;
    m_UserData.reset();
}

void ParameterUI::UpdateGold(float value)
{
    if (textGold)
        ShowAmount(*textGold, value, m_goldFontSize);
}

void ParameterUI::UpdatePhysical(float value)
{
    if (textPhysical)
        ShowAmount(*textPhysical, value, m_physicalFontSize);
}

void ParameterUI::OpenTransformUI(const std::string& mode)
{
    UITransform::Open(mode);
}

}
