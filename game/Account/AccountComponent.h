#pragma once

#include "Account/AccountBean.h"
#include "Account/AccountLoginState.h"
#include "Account/AccountSystem.h"
#include "Account/Tap/CustomTapConfig.h"
#include "Account/Tap/TapConfigMode.h"
#include "engine/Assets/Language.h"
#include "engine/Runtime/Event.h"
#include "engine/Runtime/Task.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Ref.h"

#include <memory>

namespace Account {

// Joins the account record to the platform login: keeps the login state,
// announces every change of it, decides whether the player may enter the
// game, and gives the account system its per-frame save check.
class AccountComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(AccountComponent, "Account.AccountComponent")

public:
    AccountSystem accountSystem;
    // Every login-state announcement, in the order of the table in Logout/Login/the check.
    Engine::Event<AccountLoginState> accountStateChangeEvent;
    // The account record was loaded (or found missing) after the first login check.
    Engine::Event<> accountDataLoadedEvent;
    Tap::TapConfigMode tapConfigMode { Tap::TapConfigMode::SimpleMode };
    // A scene setting that nothing reads.
    bool isSkipLoginInEditor { true };

    void Reflect(Engine::Fields& f)
    {
        f("tapConfigMode", tapConfigMode);
        f("isSkipLoginInEditor", isSkipLoginInEditor);
    }

    // Sets up the platform login and starts the login check; when the check
    // is done the account record is loaded. Returns at once. A failure ends
    // it there and is written to the log.
    void Init();
    // The interactive login, then the check. Ends with the error of a failed
    // platform login, in which case nothing is announced.
    Engine::Task<void> Login();
    bool GetIsLogin() const { return m_IsLogin; }
    // Always logs out at the platform and announces NotLogged; the record stays loaded.
    void Logout();
    AccountLoginState GetAccountState() const { return accountSystem.accountLoginState; }
    // False, with the player told, when the saved game could not be kept
    // first: the saved game then stays as it is.
    bool CreateAndSaveGameData();
    static constexpr const char* KeepingReplacedFailsMessage
        = Engine::Translatable("未能保留当前存档的副本，新游戏没有开始。");
    bool CheckGameData() const { return accountSystem.HasData(); }
    std::shared_ptr<AccountBean> GetAccountData() const { return accountSystem.GetAccountData(); }
    // Tells age verification that play begins.
    void EnterGame();
    bool IsOver18() const;
    // Logged in, and the player's age check has not answered yet: from the
    // login check that found the player until the platform's verification
    // result. Until then an unknown age is not yet a refusal.
    bool IsAgeCheckRunning() const;
    // True when logged in and adult; otherwise shows why and returns false.
    bool CheckCanEnterGame();

protected:
    void Update() override;

private:
    using Self = Engine::Ref<AccountComponent>;

    // The coroutines hold a Ref, not `this`: the component may be destroyed while the platform answers.
    static Engine::Task<void> FinishInit(Self self);
    static Engine::Task<void> UpdateAccountState(Self self);
    static Engine::Task<void> LoginAndCheck(Self self);
    void SetLoginState(bool isLogin);
    static void ShowMessage(const std::string& message);
    // Tells the player of a save that could not be read and, once a run, that progress is not being saved.
    void TellAboutSaves();

    bool m_toldUnreadableSave { false };
    bool m_toldSavingFails { false };
    // The storage behind the data directory is told once a run of its failures, from the account's load on.
    bool m_toldStorageFails { false };
    bool m_accountLoadStarted { false };

    std::unique_ptr<Tap::CustomTapConfig> m_TapConfig;
    bool m_IsLogin { false };
};

}
