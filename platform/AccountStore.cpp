/*
 * Keeps the accounts as a list in memory backed by one JSON file. Accounts, the lookups and Create
 * call Load first, which reads the file on the first call only; from then on the list in memory is
 * what counts. Create appends to it and rewrites the whole file through Save. Trim and
 * CheckNickname are static and touch no stored data.
 */
#include "platform/AccountStore.h"

#include "engine/Assets/Language.h"
#include "engine/Runtime/ShallowJson.h"
#include "platform/PlatformStorage.h"
#include "platform/SecureRandom.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {

// Counts code points by skipping UTF-8 continuation bytes, whose top bits are 10: "大奖" takes 6
// bytes and counts as 2.
size_t CountCharacters(std::string_view utf8)
{
    size_t count = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

}

AccountStore::AccountStore(PlatformStorage& storage)
    : m_storage(storage)
{
}

std::string AccountStore::Trim(std::string_view text)
{
    constexpr std::string_view spaces = " \t\r\n";
    auto first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(spaces);
    return std::string(text.substr(first, last - first + 1));
}

std::string AccountStore::CheckNickname(std::string_view nickname)
{
    auto trimmed = Trim(nickname);
    if (trimmed.empty())
        return Engine::Translatable("请输入昵称");
    if (CountCharacters(trimmed) > MaximumNicknameLength)
        return fmt::format(fmt::runtime(Engine::Tr("昵称不能超过{}个字")), MaximumNicknameLength);
    // Runs on the trimmed text, so a tab at either end is accepted and one in the middle is
    // refused. Bytes of multi-byte characters are 0x80 or above and pass.
    for (unsigned char c : trimmed) {
        if (c < 0x20 || c == 0x7F)
            return Engine::Translatable("昵称不能包含控制字符");
    }
    return {};
}

void AccountStore::Load()
{
    if (m_loaded)
        return;
    // Set before the read, so a failed read is not tried again and the list stays empty.
    m_loaded = true;
    m_storage.Read(FileName, [this](std::string_view text) {
        auto json = Engine::ParseShallowJson(text);
        if (json.is_discarded() || !json.is_object() || !json.contains("accounts") || !json["accounts"].is_array())
            return false;
        // Filled apart from m_accounts: one bad entry rejects the whole file and leaves no
        // half-read list behind.
        std::vector<PlatformAccount> accounts;
        try {
            for (auto& entry : json["accounts"]) {
                PlatformAccount account;
                // The fields read with at() must be present or it throws; value() lets the others
                // be absent, but a wrong type still throws.
                account.profile.name = entry.at("name").get<std::string>();
                account.profile.avatar = entry.value("avatar", "");
                account.profile.openid = entry.at("openid").get<std::string>();
                account.profile.unionid = entry.at("unionid").get<std::string>();
                account.profile.email = entry.value("email", "");
                account.profile.emailVerified = entry.value("emailVerified", false);
                account.backendObjectId = entry.at("objectId").get<std::string>();
                if (account.profile.openid.empty() || account.profile.unionid.empty())
                    return false;
                accounts.push_back(std::move(account));
            }
        } catch (const nlohmann::json::exception&) {
            return false;
        }
        m_accounts = std::move(accounts);
        return true;
    });
}

void AccountStore::Save()
{
    nlohmann::json list = nlohmann::json::array();
    for (auto& account : m_accounts) {
        list.push_back({
            { "name", account.profile.name },
            { "avatar", account.profile.avatar },
            { "openid", account.profile.openid },
            { "unionid", account.profile.unionid },
            { "email", account.profile.email },
            { "emailVerified", account.profile.emailVerified },
            { "objectId", account.backendObjectId },
        });
    }
    nlohmann::json json = { { "accounts", list } };
    // The storage logs a folder it cannot write; the record goes on in memory.
    (void)m_storage.Write(FileName, json.dump(2));
}

const std::vector<PlatformAccount>& AccountStore::Accounts()
{
    Load();
    return m_accounts;
}

// The pointer goes into m_accounts, so rely on it only until the next Create, which may move the
// list's storage.
const PlatformAccount* AccountStore::FindByOpenid(std::string_view openid)
{
    Load();
    for (auto& account : m_accounts) {
        if (account.profile.openid == openid)
            return &account;
    }
    return nullptr;
}

const PlatformAccount* AccountStore::FindByNickname(std::string_view nickname)
{
    Load();
    // Create stores names trimmed, so the search text is trimmed too; with equal names the oldest
    // account wins.
    auto trimmed = Trim(nickname);
    for (auto& account : m_accounts) {
        if (account.profile.name == trimmed)
            return &account;
    }
    return nullptr;
}

PlatformAccount AccountStore::Create(std::string_view nickname)
{
    // Without this, Save would overwrite the file with the new account alone if nothing had been
    // read yet.
    Load();
    PlatformAccount account;
    account.profile.name = Trim(nickname);
    // The first two hex digits also choose the picture below: 1f is 31, and 31 % 8 gives 7.
    account.profile.openid = SecureRandom::HexString(12);
    account.profile.unionid = SecureRandom::HexString(12);
    // One of the platform's built-in pictures, picked from the identifier.
    account.profile.avatar
        = fmt::format("platform-avatar:{}", std::stoul(account.profile.openid.substr(0, 2), nullptr, 16) % 8);
    account.backendObjectId = SecureRandom::HexString(12);
    m_accounts.push_back(account);
    Save();
    return account;
}

}
