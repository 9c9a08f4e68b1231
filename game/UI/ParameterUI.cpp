#include "UI/ParameterUI.h"

#include "Core/CoreComponent.h"
#include "Game/UserData.h"
#include "Main.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"
#include "UI/UITransform.h"
#include "engine/Runtime/NumberFormat.h"

namespace UI {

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
        textGold->SetText(Engine::FormatGeneral(value));
}

void ParameterUI::UpdatePhysical(float value)
{
    if (textPhysical)
        textPhysical->SetText(Engine::FormatGeneral(value));
}

void ParameterUI::OpenTransformUI(const std::string& mode)
{
    auto manager = Core::CoreComponent::UIManager();
    if (!manager)
        return;
    auto* transform = manager->LoadUIFormPathAsync<UITransform>(
        UIConfig::TransformUI, true, MaskType::Transparent, LoadMode::Additive);
    if (transform)
        transform->SetMode(mode);
}

}
