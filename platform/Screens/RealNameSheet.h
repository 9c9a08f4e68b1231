#pragma once

#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "platform/IPlatformScreens.h"
#include "platform/Screens/PlatformSheet.h"

namespace Platform {

// The platform's real-name sheet (实名认证): a name field, the date of birth
// as three typed fields (year, month, day), 提交, a close button, a leave
// button and, when the request asks for it, a switch-account button. Tab and
// Return move through the fields; Return in the day submits. Each
// action goes to the platform's answer; a returned message (an empty name, an
// impossible date) shows above 提交 and the sheet stays open.
class RealNameSheet : public PlatformSheet {
    ENGINE_COMPONENT(RealNameSheet, "Platform.RealNameSheet")
public:
    static constexpr float PanelHeight = 1170;
    static constexpr int32_t NameLimit = 20;

    Engine::Ref<Engine::Text> notice;
    Engine::Ref<Engine::InputField> nameField;
    Engine::Ref<Engine::InputField> yearField;
    Engine::Ref<Engine::InputField> monthField;
    Engine::Ref<Engine::InputField> dayField;
    Engine::Ref<Engine::Text> message;
    Engine::Ref<Engine::Button> submitButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> switchAccountButton;
    Engine::Ref<Engine::Button> leaveButton;

    void Reflect(Engine::Fields& f)
    {
        PlatformSheet::Reflect(f);
        f("notice", notice);
        f("nameField", nameField);
        f("yearField", yearField);
        f("monthField", monthField);
        f("dayField", dayField);
        f("message", message);
        f("submitButton", submitButton);
        f("closeButton", closeButton);
        f("switchAccountButton", switchAccountButton);
        f("leaveButton", leaveButton);
    }

    // Builds the sheet, hidden, under `parent`.
    static RealNameSheet& Create(Engine::Scene& scene, Engine::GameObject& parent);

    // Shows the sheet empty; a sheet already open takes the new request.
    void Show(const RealNameSheetRequest& request, IPlatformScreens::RealNameAnswer answer);
    // Closes without an answer: the platform no longer waits for it.
    void Hide();
    bool IsWaiting() const { return static_cast<bool>(m_answer); }

    // What the fields hold, as the platform reads it: an empty or unreadable number is 0.
    RealNameEntry Entry() const;
    // As the close button: the check ends without an age.
    void Back() override;

private:
    void Build(Engine::Scene& scene);
    void Act(RealNameSheetAction action);
    void ClearMessage(const std::string& typed);
    // Return in the last field submits as 提交 does.
    void SubmitTyped(const std::string& typed);

    IPlatformScreens::RealNameAnswer m_answer;
    unsigned m_generation { 0 };
};

}
