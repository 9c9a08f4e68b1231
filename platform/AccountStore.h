#pragma once

#include "platform/PlatformAccount.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class PlatformStorage;

// The platform accounts known on this device ("accounts.json"), in the order
// they were created.
class AccountStore {
public:
    static constexpr const char* FileName = "accounts.json";
    static constexpr size_t MaximumNicknameLength = 16;

    explicit AccountStore(PlatformStorage& storage);

    const std::vector<PlatformAccount>& Accounts();
    const PlatformAccount* FindByOpenid(std::string_view openid);
    const PlatformAccount* FindByNickname(std::string_view nickname);
    // A new account with fresh identifiers, stored at once.
    PlatformAccount Create(std::string_view nickname);

    // Empty when the nickname may be used, else the message the sheet shows.
    static std::string CheckNickname(std::string_view nickname);
    // The nickname without surrounding spaces.
    static std::string Trim(std::string_view text);

private:
    void Load();
    void Save();

    PlatformStorage& m_storage;
    std::vector<PlatformAccount> m_accounts;
    bool m_loaded { false };
};

}
