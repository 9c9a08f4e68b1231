#include "platform/LoginService.h"

#include "engine/Assets/Language.h"
#include "engine/Runtime/Log.h"
#include "platform/AccountStore.h"
#include "platform/InteractiveLogin.h"
#include "platform/PlatformStorage.h"
#include "platform/SecureRandom.h"
#include "platform/StoredJson.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {

// Wraps the error in a task that has already failed, so callers meet it the same way as a login
// that fails later.
template<typename T> Engine::Task<T> Failed(int code, std::string message)
{
    return Engine::Task<T>::FromException(std::make_exception_ptr(PlatformError(code, std::move(message))));
}

PlatformError NotInitialized()
{
    return PlatformError(PlatformError::NotInitialized, Engine::Translatable("登录服务尚未初始化"));
}

}

LoginService::LoginService(InteractiveLogin& interactiveLogin, AccountStore& accounts, PlatformStorage& storage)
    : m_interactiveLogin(interactiveLogin)
    , m_accounts(accounts)
    , m_storage(storage)
{
}

void LoginService::Init(std::string clientId)
{
    m_clientId = std::move(clientId);
    m_initialized = true;
    LoadStoredLogin();
}

void LoginService::LoadStoredLogin()
{
    // Cleared before reading, so a login from an earlier Init does not survive when the file gives
    // none for this client id.
    m_login.reset();
    ReadStoredJson(m_storage, FileName, [this](const nlohmann::json& json) {
        StoredLogin login;
        // openid, kid and macKey are required: at() throws when one is missing. The other three
        // token fields fall back to the defaults of AccessToken when absent.
        login.openid = json.at("openid").get<std::string>();
        auto& token = json.at("token");
        login.token.kid = token.at("kid").get<std::string>();
        login.token.macKey = token.at("macKey").get<std::string>();
        login.token.tokenType = token.value("tokenType", login.token.tokenType);
        login.token.macAlgorithm = token.value("macAlgorithm", login.token.macAlgorithm);
        login.token.scopes = token.value("scopes", login.token.scopes);
        if (login.openid.empty() || login.token.kid.empty() || login.token.macKey.empty())
            return false;
        // A login stored for another game is not this game's login.
        if (json.value("clientId", "") == m_clientId)
            m_login = std::move(login);
        // Also reached for a login of another client id: its record is complete, only m_login
        // stays empty. False is kept for records with an empty required field.
        return true;
    });
}

void LoginService::SaveStoredLogin()
{
    if (!m_login) {
        m_storage.Remove(FileName);
        return;
    }
    auto& token = m_login->token;
    nlohmann::json json = {
        { "clientId", m_clientId },
        { "openid", m_login->openid },
        { "token",
            { { "kid", token.kid }, { "macKey", token.macKey }, { "tokenType", token.tokenType },
                { "macAlgorithm", token.macAlgorithm }, { "scopes", token.scopes } } },
    };
    // The storage logs a folder it cannot write; the record goes on in memory.
    (void)m_storage.Write(FileName, json.dump(2));
}

std::optional<Profile> LoginService::StoredProfile()
{
    if (!m_login)
        return std::nullopt;
    // The account may be gone from the store while the login is still held; the result is then the
    // same as without a login.
    if (auto* account = m_accounts.FindByOpenid(m_login->openid))
        return account->profile;
    return std::nullopt;
}

Engine::Task<AccessToken> LoginService::Login()
{
    if (!m_initialized)
        return Engine::Task<AccessToken>::FromException(std::make_exception_ptr(NotInitialized()));
    // Shared so that the two callbacks below, of which one runs, can both reach it.
    auto source = std::make_shared<Engine::TaskCompletionSource<AccessToken>>();
    auto task = source->GetTask();
    // The success callback uses this service's members, so it first checks that the service still
    // exists. The failure callback holds only the shared source and needs no such check.
    auto alive = m_lifetime.Watch();
    m_interactiveLogin.Run(
        [this, alive, source](const PlatformAccount& account) {
            if (alive.expired())
                return;
            // Called before m_login is replaced, and also when there was no earlier login. A
            // cancelled or failed login does not get here, so the previous login stays in force.
            if (m_loginEnded)
                m_loginEnded();
            AccessToken token;
            // Only these two fields are generated; the rest of the token keeps its defaults.
            token.kid = SecureRandom::HexString(16);
            token.macKey = SecureRandom::HexString(20);
            m_login = StoredLogin { account.profile.openid, token };
            SaveStoredLogin();
            Engine::Log::Write("Platform login: the player logged in with a device account");
            // Comes last, so the new login is already in memory and handed to storage when the
            // waiting code continues. m_login has its own copy, so the token can be moved.
            source->SetResult(std::move(token));
        },
        [source](const PlatformError& error) { source->SetError(error); });
    return task;
}

Engine::Task<Profile> LoginService::FetchProfile()
{
    if (!m_initialized)
        return Engine::Task<Profile>::FromException(std::make_exception_ptr(NotInitialized()));
    if (!m_login)
        return Failed<Profile>(PlatformError::NotLoggedIn, Engine::Translatable("当前未登录"));
    auto profile = StoredProfile();
    if (!profile)
        return Failed<Profile>(PlatformError::NotLoggedIn, Engine::Translatable("登录的账号已不在此设备上"));
    return Engine::Task<Profile>::FromResult(*profile);
}

Engine::Task<AccessToken> LoginService::GetStoredAccessToken()
{
    if (!m_initialized)
        return Engine::Task<AccessToken>::FromException(std::make_exception_ptr(NotInitialized()));
    if (!m_login)
        return Failed<AccessToken>(PlatformError::NotLoggedIn, Engine::Translatable("当前未登录"));
    return Engine::Task<AccessToken>::FromResult(m_login->token);
}

Engine::Task<std::optional<Profile>> LoginService::GetStoredProfile()
{
    if (!m_initialized)
        return Engine::Task<std::optional<Profile>>::FromException(std::make_exception_ptr(NotInitialized()));
    // Unlike FetchProfile, a missing login or account is no failure here; the task succeeds with
    // an empty optional.
    return Engine::Task<std::optional<Profile>>::FromResult(StoredProfile());
}

void LoginService::Logout()
{
    // Runs even when nobody is logged in; only the file removal and the log line are skipped in
    // that case.
    if (m_loginEnded)
        m_loginEnded();
    if (!m_login)
        return;
    m_login.reset();
    SaveStoredLogin();
    Engine::Log::Write("Platform login: logged out");
}

std::string LoginService::ProfileToJson(const Profile& profile)
{
    nlohmann::json json = {
        { "name", profile.name },
        { "avatar", profile.avatar },
        { "openid", profile.openid },
        { "unionid", profile.unionid },
        { "email", profile.email },
        { "emailVerified", profile.emailVerified },
    };
    // The replace handler substitutes U+FFFD for invalid UTF-8, where the default handler would
    // throw. The indent of -1 keeps the text on one line.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}
