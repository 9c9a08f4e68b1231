#pragma once

#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "platform/IPlatformScreens.h"
#include "platform/Screens/PlatformSheet.h"

#include <string>
#include <vector>

namespace Platform {

// The platform's login sheet: its name as the header, the accounts stored on
// this device to pick from, a nickname field to create a new one, and 取消.
// Each choice goes to the platform's answer; a returned message (a nickname
// that cannot be used) shows under the field and the sheet stays.
class LoginSheet : public PlatformSheet {
    ENGINE_COMPONENT(LoginSheet, "Platform.LoginSheet")
public:
    static constexpr float PanelHeight = 1340;

    Engine::Ref<Engine::Text> header;
    Engine::Ref<Engine::ScrollRect> accountScroll;
    Engine::Ref<Engine::RectTransform> accountList;
    Engine::Ref<Engine::Text> emptyListNote;
    Engine::Ref<Engine::InputField> nicknameField;
    Engine::Ref<Engine::Button> createButton;
    Engine::Ref<Engine::Text> message;
    Engine::Ref<Engine::Button> cancelButton;

    void Reflect(Engine::Fields& f)
    {
        PlatformSheet::Reflect(f);
        f("header", header);
        f("accountScroll", accountScroll);
        f("accountList", accountList);
        f("emptyListNote", emptyListNote);
        f("nicknameField", nicknameField);
        f("createButton", createButton);
        f("message", message);
        f("cancelButton", cancelButton);
    }

    // Builds the sheet, hidden, under `parent`.
    static LoginSheet& Create(Engine::Scene& scene, Engine::GameObject& parent);

    // Shows the request's accounts; a sheet already open takes the new request.
    void Show(const LoginSheetRequest& request, IPlatformScreens::LoginAnswer answer);
    // Waits for the player's choice.
    bool IsWaiting() const { return static_cast<bool>(m_answer); }
    // The entries of the account list, in the order shown.
    std::vector<Engine::Button*> AccountButtons() const;
    // As 取消: the login ends cancelled.
    void Back() override;

private:
    void Build(Engine::Scene& scene);
    void FillAccounts(const std::vector<LoginSheetAccount>& accounts);
    void Choose(const LoginSheetChoice& choice);
    void SubmitNickname();
    void SubmitTyped(const std::string& typed);
    void ClearMessage(const std::string& typed);
    void PickAccount(const std::string& openid);

    Engine::Ref<Engine::Text> m_logoInitial;
    IPlatformScreens::LoginAnswer m_answer;
    unsigned m_generation { 0 };
};

}
