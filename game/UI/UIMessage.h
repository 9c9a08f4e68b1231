#pragma once

#include "Game/ItemData.h"
#include "UI/PaytableView.h"
#include "engine/Runtime/Event.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <optional>
#include <string>
#include <vector>

namespace UI {

// The message dialog: shows one message; its close button raises
// onCloseEvent and then closes the dialog. A notice stays above the messages
// that follow it until the dialog is closed, so that they cannot replace it.
// A message may carry a paytable under its text; any other message clears it.
class UIMessage : public Engine::Behaviour {
    ENGINE_COMPONENT(UIMessage, "UI.UIMessage")
public:
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Text> m_Messeage;
    // Hidden unless a message shows the symbols' prizes.
    Engine::Ref<PaytableView> paytable;
    // How far the text moves up while the paytable stands under it.
    float paytableTextLift { 0 };
    Engine::Event<> onCloseEvent;

    void Reflect(Engine::Fields& f)
    {
        f("closeButton", closeButton);
        f("m_Messeage", m_Messeage);
        f("paytable", paytable);
        f("paytableTextLift", paytableTextLift);
    }

    void SetMessage(const std::string& message);
    // The message, with what three of each symbol pay at `bet` under it.
    void SetMessage(const std::string& message, const std::vector<Game::ItemData>& items, float bet);
    void SetNotice(const std::string& notice);
    const std::string& Notice() const { return m_notice; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    void OnCloseClicked();
    void ShowText();
    void ShowPaytable(bool shown);

    std::string m_notice;
    std::string m_message;
    // Where the form put the text, while the paytable has lifted it.
    std::optional<Engine::Vector2> m_textPosition;
};

}
