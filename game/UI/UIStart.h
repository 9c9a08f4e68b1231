#pragma once

#include "Account/AccountComponent.h"
#include "Account/AccountLoginState.h"
#include "engine/Assets/Language.h"
#include "engine/Runtime/Subscription.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Ref.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <string>

namespace UI {

// The start screen. It shows the buttons that fit the login state the
// account component announces; the login procedure binds their clicks.
class UIStart : public Engine::Behaviour {
    ENGINE_COMPONENT(UIStart, "UI.UIStart")
public:
    Engine::Ref<Engine::Button> loginAccountButton;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::Button> newGameButton;
    Engine::Ref<Engine::Button> exitAccountButton;
    Engine::Ref<Engine::Button> settingButton;
    // The label of a game button whose tap waits for the age check.
    std::string waitingText { Engine::Translatable("正在验证年龄…") };

    void Reflect(Engine::Fields& f)
    {
        f("loginAccountButton", loginAccountButton);
        f("continueButton", continueButton);
        f("newGameButton", newGameButton);
        f("exitAccountButton", exitAccountButton);
        f("settingButton", settingButton);
        f("waitingText", waitingText);
    }

    // Logged out: only login. Logged in: new game and log out, and continue
    // when a saved game is loaded at this moment. The setting button is left
    // as the form shows it.
    void UpdateLoginUI(Account::AccountLoginState state);

    // The button's label says that its tap waits; the button that waited
    // before, if another, shows its own label again.
    void ShowWaiting(const Engine::Ref<Engine::Button>& button);
    // The waiting button, if any, shows its own label again.
    void ShowReady();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnAccountDataLoaded();
    Engine::Ref<Account::AccountComponent> _accountComponent;
    Engine::Ref<Engine::Text> m_waitingLabel;
    std::string m_labelBeforeWaiting;
    Engine::Subscription m_stateChanged;
    Engine::Subscription m_dataLoaded;
};

}
