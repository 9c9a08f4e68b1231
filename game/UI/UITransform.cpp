#include "UI/UITransform.h"

#include "Core/CoreComponent.h"
#include "Game/UserData.h"
#include "Main.h"
#include "UI/AmountLabel.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"
#include "engine/Assets/Language.h"
#include "engine/Runtime/Log.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace UI {

namespace {

constexpr const char* GoldTitle = Engine::Translatable("获得金币");
constexpr const char* PhysicalTitle = Engine::Translatable("获得体力");
constexpr const char* GoldMessage = Engine::Translatable("消耗体力{0} 获得金币{1}");
constexpr const char* PhysicalMessage = Engine::Translatable("消耗金币{0} 获得体力{1}");
// The switch button names the direction it turns to.
constexpr const char* ToPhysicalModeLabel = Engine::Translatable("改为获得体力");
constexpr const char* ToGoldModeLabel = Engine::Translatable("改为获得金币");

// Towards zero, saturating: holdings beyond the range of a whole amount must
// not overflow it.
int32_t TruncateToInt32(float value)
{
    // std::clamp would let NaN through, and casting NaN to an integer is undefined.
    if (std::isnan(value))
        return 0;
    constexpr auto low = static_cast<double>(std::numeric_limits<int32_t>::min());
    constexpr auto high = static_cast<double>(std::numeric_limits<int32_t>::max());
    // The limits are compared as double, which holds 2147483647 exactly; float would round it up
    // to 2147483648, past the range. So 12.9 gives 12, -0.5 gives 0 and 3e9 gives 2147483647.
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

void SetFittedLabel(const Engine::Ref<Engine::Text>& text, std::string value, float designedSize)
{
    if (text)
        ShowFitted(*text, std::move(value), designedSize);
}

}

UITransform* UITransform::Open(const std::string& mode)
{
    auto* manager = UIManager::Instance();
    if (!manager) {
        Engine::Log::Warn("Cannot open the exchange screen: there is no UI manager");
        return nullptr;
    }
    auto& form = manager->OpenFormFromPath(UIConfig::TransformUI, true, MaskType::Transparent, LoadMode::Additive);
    auto* screen = form.GetComponent<UITransform>();
    if (!screen) {
        // Left open, a form without its controller would offer controls that do nothing.
        manager->CloseUI(&form);
        Engine::Log::Warn("Cannot open the exchange screen: \"" + UIConfig::TransformUI + "\" has no UI.UITransform");
        return nullptr;
    }
    screen->SetMode(mode);
    return screen;
}

void UITransform::Awake()
{
    // The sizes are taken here, before SetUpMode first fits a label. Taken later, a size already
    // reduced for a long value could pass for the form's own.
    m_numFontSize = numText ? numText->fontSize : 0;
    m_minNumFontSize = minNumText ? minNumText->fontSize : 0;
    m_maxNumFontSize = maxNumText ? maxNumText->fontSize : 0;
}

void UITransform::OnEnable()
{
    // Whoever showed the form, it reads the holdings of now and its controls act.
    Init();
    SetUpMode();
}

void UITransform::SetMode(const std::string& mode)
{
    Init();
    if (mode == GoldMode)
        SetGoldMode();
    else if (mode == PhysicalMode)
        SetPhysical();
}

// Runs at each showing and again in SetMode, so the old listeners are removed before binding;
// otherwise one click on the switch button would turn the mode several times. This also drops
// listeners that other code added to these two buttons.
void UITransform::Init()
{
    m_GameResourceComponent = Core::CoreComponent::GameResourceComponent();
    m_ResourceSystem = m_GameResourceComponent ? m_GameResourceComponent->GetResourceSystem() : nullptr;
    if (closeButton) {
        closeButton->onClick.RemoveAllListeners();
        closeButton->onClick.AddListener(Engine::Bind(this, &UITransform::Close));
    }
    if (switchModeButton) {
        switchModeButton->onClick.RemoveAllListeners();
        switchModeButton->onClick.AddListener(Engine::Bind(this, &UITransform::SwitchMode));
    }
}

void UITransform::Close()
{
    // This form, not the top one: something stacked above it must not swallow the close.
    if (auto* form = GetComponent<UIComponent>())
        form->Close();
    else
        gameObject().SetActive(false);
}

void UITransform::SwitchMode()
{
    SetMode(m_IsPhysicalMode ? GoldMode : PhysicalMode);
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

    // The same form is set up many times. Without clearing, a second AddNum listener would make
    // one click step by two, and a second Exchange listener would run the exchange twice.
    if (addButton)
        addButton->onClick.RemoveAllListeners();
    if (reduceButton)
        reduceButton->onClick.RemoveAllListeners();
    if (transformButton)
        transformButton->onClick.RemoveAllListeners();
    if (transformSlider)
        transformSlider->onValueChanged.RemoveAllListeners();

    // The bounds stay 0 without a resource system: the slider then yields 0 and StepTo refuses
    // each step.
    m_MinNum = 0;
    m_MaxNum = 0;
    if (m_ResourceSystem) {
        m_MinNum = m_IsPhysicalMode ? m_ResourceSystem->GetMinGold() : m_ResourceSystem->GetMinPhysical();
        m_MaxNum = m_IsPhysicalMode ? m_ResourceSystem->GetMaxGold() : m_ResourceSystem->GetMaxPhysical();
    }
    SetFittedLabel(minNumText, FormatAmount(m_MinNum), m_minNumFontSize);
    SetFittedLabel(maxNumText, FormatAmount(m_MaxNum), m_maxNumFontSize);
    if (switchModeButton) {
        if (auto* label = switchModeButton->GetComponentInChildren<Engine::Text>(true))
            label->SetText(m_IsPhysicalMode ? ToGoldModeLabel : ToPhysicalModeLabel);
    }

    if (transformSlider)
        transformSlider->onValueChanged.AddListener(Engine::Bind(this, &UITransform::OnSliderValueChanged));
    if (addButton)
        addButton->onClick.AddListener(Engine::Bind(this, &UITransform::AddNum));
    if (reduceButton)
        reduceButton->onClick.AddListener(Engine::Bind(this, &UITransform::ReduceNum));

    // Back to 0, and the amount and message always follow: a slider that
    // already stood at 0 would otherwise leave the other mode's message.
    if (transformSlider) {
        // Set silently and followed by a direct call, so the amount is worked out once, whether or
        // not the slider moved.
        transformSlider->SetValueWithoutNotify(0);
        OnSliderValueChanged(transformSlider->Value());
    } else {
        OnSliderValueChanged(0);
    }

    if (transformButton)
        transformButton->onClick.AddListener(Engine::Bind(this, &UITransform::Exchange));
}

void UITransform::OnSliderValueChanged(float value)
{
    // Holdings below zero leave nothing to spend.
    float span = std::max(m_MaxNum - m_MinNum, 0.0f);
    // With bounds 0 and 57.5, a slider at 0.5 gives 28.75 and so 28; at 1 it gives 57.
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

bool UITransform::CanStepTo(int32_t amount) const
{
    auto value = static_cast<float>(amount);
    return value <= m_MaxNum && value >= m_MinNum && m_MaxNum > m_MinNum;
}

void UITransform::StepTo(int32_t amount)
{
    if (!CanStepTo(amount))
        return;
    auto value = static_cast<float>(amount);
    // The amount is set here rather than read back from the slider: the
    // fraction does not always multiply back to the same whole number.
    m_CurrentNum = amount;
    if (transformSlider)
        transformSlider->SetValueWithoutNotify((value - m_MinNum) / (m_MaxNum - m_MinNum));
    ShowAmount();
}

void UITransform::ShowAmount()
{
    SetFittedLabel(numText, fmt::format("{}", m_CurrentNum), m_numFontSize);
    float received = m_ResourceSystem ? m_ResourceSystem->GetConsume(Rate(), static_cast<float>(m_CurrentNum)) : 0;
    SetLabel(transformMessageText,
        fmt::format(fmt::runtime(Engine::Tr(m_IsPhysicalMode ? PhysicalMessage : GoldMessage)), m_CurrentNum,
            FormatAmount(received)));
    // An amount of 0 exchanges nothing: the button says so by its look.
    if (transformButton)
        transformButton->interactable = m_CurrentNum >= 1;
    // Nor do the steps look live at the ends of the range, where a tap changes nothing.
    if (reduceButton)
        reduceButton->interactable = CanStepTo(m_CurrentNum - 1);
    if (addButton)
        addButton->interactable = CanStepTo(m_CurrentNum + 1);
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
    // The bounds were read when the mode was set up; what is held now may be less.
    if (static_cast<float>(m_CurrentNum) > Spent(*userData).Value()) {
        Engine::Log::Write(
            fmt::format("兑换取消：数量{0}超过当前持有的{1}", m_CurrentNum, FormatAmount(Spent(*userData).Value())));
        // Rereads the bounds so that the player chooses again from what is held now: with 50
        // chosen and 30 left, nothing is exchanged and onExchanged is not raised.
        SetUpMode();
        return;
    }
    // Spent and Received return references into the UserData, which must therefore live until this
    // call returns.
    m_ResourceSystem->TransformResource(
        Spent(*userData), Received(*userData), Rate(), static_cast<float>(m_CurrentNum));
    SetUpMode();
    onExchanged.Invoke();
    if (main)
        main->gameEvents.onExchanged.Invoke();
}

void UITransform::Update()
{
    // The countdown changes with time and not with input, so it is read every frame; gold mode
    // hides the label and skips the work.
    if (m_IsPhysicalMode && m_ResourceSystem)
        SetLabel(lastTimeText, m_ResourceSystem->GetUpdatePhysicalLastTimeString());
}

// ShowAmount and Exchange both take the rate from here, so the message and the exchange use the
// same multiplier.
float UITransform::Rate() const
{
    if (!m_GameResourceComponent)
        return 0;
    return m_IsPhysicalMode ? m_GameResourceComponent->goldToPhysicalMultiplying
                            : m_GameResourceComponent->physicalToGoldMultiplying;
}

// The mirror of Received: gold mode spends Physical and receives Gold. A change here needs the
// matching change there and in the bounds SetUpMode reads.
Core::ParameterAttribute<float>& UITransform::Spent(Game::UserData& userData) const
{
    return m_IsPhysicalMode ? userData.Gold : userData.Physical;
}

Core::ParameterAttribute<float>& UITransform::Received(Game::UserData& userData) const
{
    return m_IsPhysicalMode ? userData.Physical : userData.Gold;
}

}
