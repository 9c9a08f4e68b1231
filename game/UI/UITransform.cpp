#include "UI/UITransform.h"

#include "Achieve/AchieveComponent.h"

#include "Core/CoreComponent.h"
#include "Game/UserData.h"
#include "Main.h"
#include "UI/UIManager.h"
#include "engine/Runtime/NumberFormat.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace UI {

namespace {

constexpr const char* GoldTitle = "获得金币";
constexpr const char* PhysicalTitle = "获得体力";
constexpr const char* GoldMessage = "消耗体力{0} 获得金币{1}";
constexpr const char* PhysicalMessage = "消耗金币{0} 获得体力{1}";

// Towards zero, saturating: holdings beyond the range of a whole amount must
// not overflow it.
int32_t TruncateToInt32(float value)
{
    if (std::isnan(value))
        return 0;
    constexpr auto low = static_cast<double>(std::numeric_limits<int32_t>::min());
    constexpr auto high = static_cast<double>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(std::clamp(std::trunc(static_cast<double>(value)), low, high));
}

void SetShown(const Engine::Ref<Engine::Text>& text, bool shown)
{
    if (text)
        text->gameObject().SetActive(shown);
}

void SetLabel(const Engine::Ref<Engine::Text>& text, std::string value)
{
    if (text)
        text->SetText(std::move(value));
}

}

void UITransform::SetMode(const std::string& mode)
{
    Init();
    if (mode == GoldMode)
        SetGoldMode();
    else if (mode == PhysicalMode)
        SetPhysical();
}

void UITransform::Init()
{
    m_GameResourceComponent = Core::CoreComponent::GameResourceComponent();
    m_ResourceSystem = m_GameResourceComponent ? m_GameResourceComponent->GetResourceSystem() : nullptr;
    if (!closeButton)
        return;
    closeButton->onClick.RemoveAllListeners();
    closeButton->onClick.AddListener([] {
        if (auto manager = Core::CoreComponent::UIManager())
            manager->CloseTopUI();
    });
}

void UITransform::SetGoldMode()
{
    m_IsPhysicalMode = false;
    SetUpMode();
}

void UITransform::SetPhysical()
{
    m_IsPhysicalMode = true;
    SetUpMode();
}

void UITransform::SetUpMode()
{
    SetLabel(titleText, m_IsPhysicalMode ? PhysicalTitle : GoldTitle);
    for (auto* text : { &describe1Text, &describe2Text, &describe3Text, &lastTimeText })
        SetShown(*text, m_IsPhysicalMode);

    if (addButton)
        addButton->onClick.RemoveAllListeners();
    if (reduceButton)
        reduceButton->onClick.RemoveAllListeners();
    if (transformButton)
        transformButton->onClick.RemoveAllListeners();
    if (transformSlider)
        transformSlider->onValueChanged.RemoveAllListeners();

    m_MinNum = 0;
    m_MaxNum = 0;
    if (m_ResourceSystem) {
        m_MinNum = m_IsPhysicalMode ? m_ResourceSystem->GetMinGold() : m_ResourceSystem->GetMinPhysical();
        m_MaxNum = m_IsPhysicalMode ? m_ResourceSystem->GetMaxGold() : m_ResourceSystem->GetMaxPhysical();
    }
    SetLabel(minNumText, Engine::FormatGeneral(m_MinNum));
    SetLabel(maxNumText, Engine::FormatGeneral(m_MaxNum));

    Engine::Ref<UITransform> self(this);
    if (transformSlider) {
        transformSlider->onValueChanged.AddListener([self](float value) {
            if (self)
                self->OnSliderValueChanged(value);
        });
    }
    if (addButton) {
        addButton->onClick.AddListener([self] {
            if (self)
                self->AddNum();
        });
    }
    if (reduceButton) {
        reduceButton->onClick.AddListener([self] {
            if (self)
                self->ReduceNum();
        });
    }

    // Back to 0, and the amount and message always follow: a slider that
    // already stood at 0 would otherwise leave the other mode's message.
    if (transformSlider) {
        transformSlider->SetValueWithoutNotify(0);
        OnSliderValueChanged(transformSlider->Value());
    } else {
        OnSliderValueChanged(0);
    }

    if (transformButton) {
        transformButton->onClick.AddListener([self] {
            if (self)
                self->Exchange();
        });
    }
}

void UITransform::OnSliderValueChanged(float value)
{
    // Holdings below zero leave nothing to spend.
    float span = std::max(m_MaxNum - m_MinNum, 0.0f);
    m_CurrentNum = TruncateToInt32(m_MinNum + span * value);
    ShowAmount();
}

void UITransform::AddNum()
{
    StepTo(m_CurrentNum + 1);
}

void UITransform::ReduceNum()
{
    StepTo(m_CurrentNum - 1);
}

void UITransform::StepTo(int32_t amount)
{
    auto value = static_cast<float>(amount);
    if (value > m_MaxNum || value < m_MinNum || m_MaxNum <= m_MinNum)
        return;
    // The amount is set here rather than read back from the slider: the
    // fraction does not always multiply back to the same whole number.
    m_CurrentNum = amount;
    if (transformSlider)
        transformSlider->SetValueWithoutNotify((value - m_MinNum) / (m_MaxNum - m_MinNum));
    ShowAmount();
}

void UITransform::ShowAmount()
{
    SetLabel(numText, fmt::format("{}", m_CurrentNum));
    float received = m_ResourceSystem ? m_ResourceSystem->GetConsume(Rate(), static_cast<float>(m_CurrentNum)) : 0;
    SetLabel(transformMessageText,
        fmt::format(fmt::runtime(m_IsPhysicalMode ? PhysicalMessage : GoldMessage), m_CurrentNum,
            Engine::FormatGeneral(received)));
}

void UITransform::Exchange()
{
    if (m_CurrentNum < 1 || !m_ResourceSystem || !m_GameResourceComponent)
        return;
    auto main = Main::Instance();
    if (!main)
        return;
    // Held for the call: a listener of the values may replace Main's UserData.
    std::shared_ptr<Game::UserData> userData = main->UserData;
    m_ResourceSystem->TransformResource(
        Spent(*userData), Received(*userData), Rate(), static_cast<float>(m_CurrentNum));
    SetUpMode();
    onExchanged.Invoke();
    Achieve::AchieveComponent::NotifyExchangeDone();
}

void UITransform::Update()
{
    if (m_IsPhysicalMode && m_ResourceSystem)
        SetLabel(lastTimeText, m_ResourceSystem->GetUpdatePhysicalLastTimeString());
}

float UITransform::Rate() const
{
    if (!m_GameResourceComponent)
        return 0;
    return m_IsPhysicalMode ? m_GameResourceComponent->goldToPhysicalMultiplying
                            : m_GameResourceComponent->physicalToGoldMultiplying;
}

Core::ParameterAttribute<float>& UITransform::Spent(Game::UserData& userData) const
{
    return m_IsPhysicalMode ? userData.Gold : userData.Physical;
}

Core::ParameterAttribute<float>& UITransform::Received(Game::UserData& userData) const
{
    return m_IsPhysicalMode ? userData.Physical : userData.Gold;
}

}
