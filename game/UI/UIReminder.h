#pragma once

#include "engine/Runtime/Subscription.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <string>

namespace UI {

// The session reminder's dialog: its text, 继续 to close it (automatic play
// goes on), and, while automatic play runs, 停止自动旋转 to close it and end
// that play. The back key closes it as 继续 does.
class UIReminder : public Engine::Behaviour {
    ENGINE_COMPONENT(UIReminder, "UI.UIReminder")
public:
    Engine::Ref<Engine::Text> messageText;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::Button> stopAutoButton;

    void Reflect(Engine::Fields& f)
    {
        f("messageText", messageText);
        f("continueButton", continueButton);
        f("stopAutoButton", stopAutoButton);
    }

    void Show(const std::string& text);

protected:
    void Awake() override;

private:
    void Close();
    void StopAutoPlay();

    Engine::Subscription m_continueClick;
    Engine::Subscription m_stopClick;
    // Where the form places 继续 beside the stop button.
    float m_continueX { 0 };
};

}
