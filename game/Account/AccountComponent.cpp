/*
 * Runs the login flow as coroutines over the platform configuration and passes each answer on to
 * the account system and the listeners. Init must come first: it creates the configuration, checks
 * the login, then loads the account and invokes the loaded event. Login and Init share
 * UpdateAccountState, which stores the state through SetLoginState. Separately, Update drives the
 * account system each frame and tells the player about save problems, with flags that keep a
 * notice from repeating.
 */
#include "Account/AccountComponent.h"

#include "Account/LoginMessages.h"
#include "engine/Assets/Language.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/PersistentStorage.h"
#include "platform/PlatformSdk.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Account {

namespace {

constexpr int AdultAgeRange = 18;

constexpr const char* SavingFailsNotice = Engine::Translatable(
    "进度未能保存：\n存储空间已满或无法写入。\n游戏可以继续，\n进度会在下次变化时再次尝试保存。");

std::logic_error UsedBeforeInit()
{
    return std::logic_error("Account.AccountComponent was used before Init");
}

}

void AccountComponent::Init()
{
    // Without a platform the account is not loaded here either, and the loaded event does not
    // fire.
    if (!Platform::PlatformSdk::IsInstalled()) {
        Engine::Log::Write("Account.AccountComponent: no platform is installed, so there is no login");
        return;
    }
    try {
        // A new configuration each time: the login procedure may be entered again.
        m_TapConfig = std::make_unique<Tap::CustomTapConfig>();
        m_TapConfig->Init(tapConfigMode);
        m_TapConfig->InitLogin();
    } catch (...) {
        Engine::ReportHookException(std::current_exception(), this);
        return;
    }
    // Nobody awaits this task, so FinishInit catches and reports its own errors.
    static_cast<void>(FinishInit(Self(this)));
}

Engine::Task<void> AccountComponent::FinishInit(Self self)
{
    std::exception_ptr error;
    try {
        co_await UpdateAccountState(self);
        if (self) {
            // Set before the load, so that a storage failure during it can already be told below.
            self->m_accountLoadStarted = true;
            try {
                self->accountSystem.Init();
            } catch (...) {
                // The load may have failed because of an unreadable save; the player hears of it
                // before the error goes on to the log. The loaded event is skipped.
                self->TellAboutSaves();
                throw;
            }
            self->TellAboutSaves();
            if (self)
                self->accountDataLoadedEvent.Invoke();
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        Engine::ReportHookException(error, self.Get());
}

Engine::Task<void> AccountComponent::UpdateAccountState(Self self)
{
    if (!self->m_TapConfig)
        throw UsedBeforeInit();
    bool isLogin = co_await self->m_TapConfig->CheckLogin();
    if (!self)
        co_return;
    self->SetLoginState(isLogin);
    // The listeners called by SetLoginState may destroy this component or change its
    // configuration, so both are tested again.
    if (isLogin && self && self->m_TapConfig)
        self->StartCoroutine(self->m_TapConfig->StartupAntiAddictionUI());
}

void AccountComponent::SetLoginState(bool isLogin)
{
    m_IsLogin = isLogin;
    auto state = isLogin ? AccountLoginState::Logged : AccountLoginState::NotLogged;
    accountSystem.accountLoginState = state;
    accountStateChangeEvent.Invoke(state);
}

Engine::Task<void> AccountComponent::Login()
{
    return LoginAndCheck(Self(this));
}

// A successful login announces Logged at once, while GetIsLogin still gives the old answer; the
// check then stores the state and announces it again. The check also runs when the login returned
// false.
Engine::Task<void> AccountComponent::LoginAndCheck(Self self)
{
    if (!self->m_TapConfig)
        throw UsedBeforeInit();
    bool loggedIn = co_await self->m_TapConfig->Login();
    if (!self)
        co_return;
    if (loggedIn)
        self->accountStateChangeEvent.Invoke(AccountLoginState::Logged);
    if (!self)
        co_return;
    co_await UpdateAccountState(self);
}

void AccountComponent::Logout()
{
    if (m_TapConfig)
        m_TapConfig->Logout();
    else
        Engine::Log::Write("Account.AccountComponent: logout before Init; only the state is reset");
    // Announced even if the player was already logged out.
    SetLoginState(false);
}

void AccountComponent::EnterGame()
{
    if (!m_TapConfig)
        throw UsedBeforeInit();
    m_TapConfig->EnterGame();
}

bool AccountComponent::IsOver18() const
{
    if (!Platform::PlatformSdk::IsInstalled())
        return false;
    // Only exactly 18 counts as adult; any other value, an unknown age included, gives false.
    return Platform::PlatformSdk::Instance().GetAgeVerificationService().AgeRange() == AdultAgeRange;
}

bool AccountComponent::IsAgeCheckRunning() const
{
    return m_IsLogin && m_TapConfig && m_TapConfig->IsAgeCheckRunning();
}

// An age that is still being checked is refused like a minor's, so callers that want to wait ask
// IsAgeCheckRunning first.
bool AccountComponent::CheckCanEnterGame()
{
    if (!m_IsLogin) {
        ShowMessage(Engine::Translatable("未登录，请登录后尝试进入游戏"));
        return false;
    }
    if (IsOver18())
        return true;
    ShowMessage(Engine::Translatable("未成年，无法游戏。"));
    return false;
}

void AccountComponent::ShowMessage(const std::string& message)
{
    LoginMessages::ShowMessage(message);
}

bool AccountComponent::CreateAndSaveGameData()
{
    if (!accountSystem.CreateAndSaveGameData()) {
        ShowMessage(KeepingReplacedFailsMessage);
        return false;
    }
    // Tells of a failed first save now instead of at the next Update.
    TellAboutSaves();
    return true;
}

// Called every frame, so each problem has a flag that silences it once told. An unreadable save
// and failing storage found in the same call share one notice, separated by a blank line.
void AccountComponent::TellAboutSaves()
{
    std::string message;
    if (auto& unreadable = accountSystem.GetUnreadableSave(); unreadable && !m_toldUnreadableSave) {
        m_toldUnreadableSave = true;
        message = unreadable->copy.empty()
            ? fmt::format(fmt::runtime(Engine::Tr("存档无法读取：{}\n未能另存副本，原文件保持不变。")),
                unreadable->file.filename().string())
            : fmt::format(fmt::runtime(Engine::Tr("存档无法读取，已另存为：\n{}\n开始新游戏将从头开始。")),
                unreadable->copy.filename().string());
    }
    bool storageFailing = Engine::PersistentStorage::IsFailing();
    // Recovery rearms the storage notice, so a later run of failures is told again.
    // m_toldSavingFails is not reset here.
    if (!storageFailing)
        m_toldStorageFails = false;
    bool tellSaving = accountSystem.IsSavingFailing() && !m_toldSavingFails;
    bool tellStorage = storageFailing && !m_toldStorageFails && m_accountLoadStarted;
    if (tellSaving || tellStorage) {
        // One notice covers both causes: if storage triggered it while saving was failing too, the
        // saving failure counts as told and does not bring up the same text next frame.
        m_toldSavingFails = m_toldSavingFails || accountSystem.IsSavingFailing();
        m_toldStorageFails = m_toldStorageFails || tellStorage;
        Engine::Log::Write("Told the player that progress is not being saved");
        message += (message.empty() ? "" : "\n\n") + std::string(SavingFailsNotice);
    }
    if (message.empty())
        return;
    LoginMessages::ShowNotice(message);
}

void AccountComponent::Update()
{
    // Comes first, so a save that fails in this frame is told in the same frame.
    accountSystem.Update();
    TellAboutSaves();
}

}
