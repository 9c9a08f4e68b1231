#include "platform/InteractiveLogin.h"

#include "engine/Assets/Language.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/MainThreadQueue.h"
#include "platform/AccountStore.h"
#include "platform/IPlatformScreens.h"
#include "platform/PlatformScript.h"

#include <fmt/format.h>
#include <memory>

namespace Platform {

InteractiveLogin::InteractiveLogin(AccountStore& accounts, PlatformScript& script, std::string platformName)
    : m_accounts(accounts)
    , m_script(script)
    , m_platformName(std::move(platformName))
{
}

void InteractiveLogin::Finish()
{
    m_pending = false;
}

void InteractiveLogin::Run(Success onAccount, Failure onError)
{
    if (m_pending) {
        Engine::Log::Write("A platform login was asked for while another one waits for the player; refused");
        Engine::MainThreadQueue::Post([onError = std::move(onError)] {
            onError(PlatformError(PlatformError::LoginInProgress, Engine::Translatable("登录正在进行中")));
        });
        return;
    }
    m_pending = true;
    if (auto scripted = m_script.TakeLogin()) {
        auto alive = m_lifetime.Watch();
        Engine::MainThreadQueue::Post([this, alive, login = std::move(*scripted), onAccount, onError] {
            if (alive.expired())
                return;
            Finish();
            switch (login.kind) {
            case PlatformScript::Login::Kind::LoginAs: {
                auto* account = m_accounts.FindByNickname(login.nickname);
                if (account) {
                    onAccount(*account);
                    return;
                }
                if (auto problem = AccountStore::CheckNickname(login.nickname); !problem.empty()) {
                    onError(PlatformError(PlatformError::Refused, problem));
                    return;
                }
                onAccount(m_accounts.Create(login.nickname));
                return;
            }
            case PlatformScript::Login::Kind::Cancel:
                onError(PlatformError(PlatformError::Cancelled, Engine::Translatable("用户取消登录")));
                return;
            case PlatformScript::Login::Kind::Error:
                onError(PlatformError(
                    login.code, login.message.empty() ? fmt::format("登录失败 ({})", login.code) : login.message));
                return;
            }
        });
        return;
    }
    if (!m_screens) {
        Finish();
        Engine::MainThreadQueue::Post([onError = std::move(onError)] {
            onError(PlatformError(PlatformError::NoScreens, Engine::Translatable("无法显示登录界面")));
        });
        return;
    }
    ShowSheet(std::move(onAccount), std::move(onError));
}

void InteractiveLogin::ShowSheet(Success onAccount, Failure onError)
{
    LoginSheetRequest request { m_platformName, {} };
    for (auto& account : m_accounts.Accounts())
        request.accounts.push_back({ account.profile.openid, account.profile.name, account.profile.avatar });

    auto alive = m_lifetime.Watch();
    auto answered = std::make_shared<bool>(false);
    m_screens->ShowLoginSheet(
        request, [this, alive, answered, onAccount, onError](const LoginSheetChoice& choice) -> std::string {
            if (*answered || alive.expired())
                return {};
            std::optional<PlatformAccount> account;
            switch (choice.action) {
            case LoginSheetAction::PickAccount:
                if (auto* found = m_accounts.FindByOpenid(choice.openid))
                    account = *found;
                else
                    return Engine::Translatable("该账号已不在此设备上");
                break;
            case LoginSheetAction::CreateAccount:
                if (auto problem = AccountStore::CheckNickname(choice.nickname); !problem.empty())
                    return problem;
                if (m_accounts.FindByNickname(choice.nickname))
                    return Engine::Translatable("此设备上已有同名账号");
                account = m_accounts.Create(choice.nickname);
                break;
            case LoginSheetAction::Cancel:
                break;
            }
            *answered = true;
            Finish();
            // The result reaches the caller in the frame loop, never inside the screen's click.
            Engine::MainThreadQueue::Post([alive, account, onAccount, onError] {
                if (alive.expired())
                    return;
                if (account)
                    onAccount(*account);
                else
                    onError(PlatformError(PlatformError::Cancelled, Engine::Translatable("用户取消登录")));
            });
            return {};
        });
}

}
