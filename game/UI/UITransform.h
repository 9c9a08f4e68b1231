#pragma once

#include "Core/ParameterAttribute.h"
#include "Resource/GameResourceComponent.h"
#include "Resource/IResourceSystem.h"
#include "engine/Runtime/Event.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Ref.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Game {
class UserData;
}

namespace UI {

// The exchange screen. Gold mode ("Gold") spends stamina for gold; stamina
// mode ("Physical") spends gold for stamina and counts down to the next
// recovery. The slider (0 to 1) and the step buttons choose a whole amount
// between the mode's bounds, which are the player's holdings when the mode is
// set up; the exchange spends it and the screen starts over.
//
// Every showing sets the screen up again, in the mode it was last in (gold
// mode at first), so a form opened by any path reads the holdings of that
// moment; SetMode then chooses the mode. The close button closes this form,
// whatever stands above it, and switchModeButton turns to the other mode.
//
// The amount never exceeds the mode's maximum: at a fractional maximum, or
// with holdings below zero, plus one does nothing. Nor does an exchange spend
// more than is held when it is made: holdings that fell while the screen was
// open start it over instead. The exchange button is not interactable while
// the amount is 0.
class UITransform : public Engine::Behaviour {
    ENGINE_COMPONENT(UITransform, "UI.UITransform")
public:
    static constexpr const char* GoldMode = "Gold";
    static constexpr const char* PhysicalMode = "Physical";

    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> describe1Text;
    Engine::Ref<Engine::Text> describe2Text;
    Engine::Ref<Engine::Text> describe3Text;
    Engine::Ref<Engine::Text> lastTimeText;
    Engine::Ref<Engine::Text> transformMessageText;
    Engine::Ref<Engine::Slider> transformSlider;
    Engine::Ref<Engine::Text> minNumText;
    Engine::Ref<Engine::Text> maxNumText;
    Engine::Ref<Engine::Text> numText;
    Engine::Ref<Engine::Button> addButton;
    Engine::Ref<Engine::Button> reduceButton;
    Engine::Ref<Engine::Button> transformButton;
    Engine::Ref<Engine::Button> switchModeButton;

    // Raised once per completed exchange, after the screen started over; the
    // achievements count exchanges through it.
    Engine::Event<> onExchanged;

    void Reflect(Engine::Fields& f)
    {
        f("closeButton", closeButton);
        f("titleText", titleText);
        f("describe1Text", describe1Text);
        f("describe2Text", describe2Text);
        f("describe3Text", describe3Text);
        f("lastTimeText", lastTimeText);
        f("transformMessageText", transformMessageText);
        f("transformSlider", transformSlider);
        f("minNumText", minNumText);
        f("maxNumText", maxNumText);
        f("numText", numText);
        f("addButton", addButton);
        f("reduceButton", reduceButton);
        f("transformButton", transformButton);
        f("switchModeButton", switchModeButton);
    }

    // Opens the exchange screen as the resource bar does (mask on,
    // transparent, additive) and sets `mode`. Null, with a log line, when
    // there is no UI manager or the form has no exchange screen on its root.
    static UITransform* Open(const std::string& mode);

    // Takes the resource component and its system from the registry and binds
    // the close button, then sets up "Gold" or "Physical"; any other mode
    // only initialises.
    void SetMode(const std::string& mode);

    int32_t CurrentNum() const { return m_CurrentNum; }
    float MinNum() const { return m_MinNum; }
    float MaxNum() const { return m_MaxNum; }
    bool IsPhysicalMode() const { return m_IsPhysicalMode; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // This form, not the top one.
    void Close();
    void Init();
    void SwitchMode();
    void SetGoldMode();
    void SetPhysical();
    // The steps both modes share; m_IsPhysicalMode says which one.
    void SetUpMode();
    void OnSliderValueChanged(float value);
    void AddNum();
    void ReduceNum();
    // Moves the amount by one step without leaving the bounds.
    bool CanStepTo(int32_t amount) const;
    void StepTo(int32_t amount);
    void ShowAmount();
    void Exchange();

    float Rate() const;
    Core::ParameterAttribute<float>& Spent(Game::UserData& userData) const;
    Core::ParameterAttribute<float>& Received(Game::UserData& userData) const;

    std::shared_ptr<Resource::IResourceSystem> m_ResourceSystem;
    float m_MinNum { 0 };
    float m_MaxNum { 0 };
    int32_t m_CurrentNum { 0 };
    bool m_IsPhysicalMode { false };
    Engine::Ref<Resource::GameResourceComponent> m_GameResourceComponent;
    // The sizes the form gave the labels of amounts; a long value shows smaller.
    float m_numFontSize { 0 };
    float m_minNumFontSize { 0 };
    float m_maxNumFontSize { 0 };
};

}
