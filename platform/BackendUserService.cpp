#include "platform/BackendUserService.h"

#include "engine/Assets/Language.h"
#include "engine/Runtime/Log.h"
#include "platform/AccountStore.h"
#include "platform/InteractiveLogin.h"
#include "platform/PlatformError.h"
#include "platform/PlatformSettings.h"
#include "platform/PlatformStorage.h"
#include "platform/SecureRandom.h"
#include "platform/StoredJson.h"

#include <fmt/format.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {

std::exception_ptr NotInitialized()
{
    return std::make_exception_ptr(
        PlatformError(PlatformError::NotInitialized, Engine::Translatable("用户服务尚未初始化")));
}

}

BackendUserService::BackendUserService(
    InteractiveLogin& interactiveLogin, AccountStore& accounts, PlatformStorage& storage)
    : m_interactiveLogin(interactiveLogin)
    , m_accounts(accounts)
    , m_storage(storage)
{
}

void BackendUserService::Init(BackendConfig config)
{
    m_initialized = false;
    std::string problem;
    if (auto id = PlatformSettings::CheckClientId(config.clientId); id.IsError())
        problem = "client identifier " + id.GetError().Message();
    else if (auto token = PlatformSettings::CheckClientToken(config.clientToken); token.IsError())
        problem = "client token " + token.GetError().Message();
    else if (auto url = PlatformSettings::CheckServerUrl(config.serverUrl); url.IsError())
        problem = "server URL " + url.GetError().Message();
    else if (config.region != BackendRegion::MainlandChina)
        problem = "the game is registered for the mainland-China region only";
    if (!problem.empty()) {
        Engine::Log::Warn("The backend user service cannot start: " + problem);
        return;
    }
    m_config = std::move(config);
    m_initialized = true;
    LoadSession();
}

void BackendUserService::LoadSession()
{
    m_session.reset();
    ReadStoredJson(m_storage, FileName, [this](const nlohmann::json& json) {
        Session session { json.at("openid").get<std::string>(), json.at("sessionToken").get<std::string>() };
        if (session.openid.empty() || session.sessionToken.empty())
            return false;
        // A session saved under another client or server is well formed but not adopted: the read
        // succeeds and the user starts logged out.
        if (json.value("clientId", "") == m_config.clientId && json.value("serverUrl", "") == m_config.serverUrl)
            m_session = std::move(session);
        return true;
    });
}

void BackendUserService::SaveSession()
{
    if (!m_session) {
        m_storage.Remove(FileName);
        return;
    }
    nlohmann::json json = {
        { "clientId", m_config.clientId },
        { "serverUrl", m_config.serverUrl },
        { "openid", m_session->openid },
        { "sessionToken", m_session->sessionToken },
    };
    // The storage logs a folder it cannot write; the record goes on in memory.
    (void)m_storage.Write(FileName, json.dump(2));
}

std::optional<BackendUser> BackendUserService::CurrentUser()
{
    if (!m_session)
        return std::nullopt;
    // A session whose account is not in the store yields no user, though the session itself is
    // kept.
    auto* account = m_accounts.FindByOpenid(m_session->openid);
    if (!account)
        return std::nullopt;
    BackendUser user;
    user.m_objectId = account->backendObjectId;
    user.m_attributes = { { "nickname", account->profile.name }, { "avatar", account->profile.avatar } };
    user.m_sessionToken = m_session->sessionToken;
    return user;
}

Engine::Task<BackendUser> BackendUserService::LoginWithPlatformAccount()
{
    if (!m_initialized)
        return Engine::Task<BackendUser>::FromException(NotInitialized());
    // Shared because the success and failure callbacks both need the same source after this method
    // has returned.
    auto source = std::make_shared<Engine::TaskCompletionSource<BackendUser>>();
    auto task = source->GetTask();
    auto alive = m_lifetime.Watch();
    m_interactiveLogin.Run(
        [this, alive, source](const PlatformAccount& account) {
            if (alive.expired())
                return;
            // Runs while the old session is still in place, so whatever the handler ends belongs
            // to the previous login and not to the one set below.
            if (m_loginEnded)
                m_loginEnded();
            m_session = Session { account.profile.openid, SecureRandom::HexString(24) };
            SaveSession();
            // Needs the account to be in m_accounts, which holds when the interactive login works
            // on the same store; otherwise there would be no user to dereference below.
            auto user = CurrentUser();
            Engine::Log::Write(fmt::format("Platform backend: user {} logged in", account.backendObjectId));
            source->SetResult(std::move(*user));
        },
        [source](const PlatformError& error) { source->SetError(error); });
    return task;
}

Engine::Task<std::optional<BackendUser>> BackendUserService::GetCurrentUser()
{
    if (!m_initialized)
        return Engine::Task<std::optional<BackendUser>>::FromException(NotInitialized());
    return Engine::Task<std::optional<BackendUser>>::FromResult(CurrentUser());
}

void BackendUserService::Logout()
{
    // Comes before the session test, so the handler also runs on a logout with nobody logged in.
    if (m_loginEnded)
        m_loginEnded();
    if (!m_session)
        return;
    m_session.reset();
    SaveSession();
    Engine::Log::Write("Platform backend: logged out");
}

}
