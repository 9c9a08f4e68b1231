#pragma once

#include "Account/IAccountDataManager.h"
#include "Account/IAccountLoginManager.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Account {

// Owns the current account record and its two files, "NetAccountData.json"
// and "LocalAccountData.json" in the persistent data directory. The net half
// lives in its local file: there is no network transfer.
//
// A save file is never replaced unless this run has read it (or written it):
// a file that could not be read, or that was never looked at because Init did
// not load the record, is first copied beside itself as
// "<file>.damaged-<UTC yyyyMMdd-HHmmss>" or "<file>.unread-<UTC stamp>". The
// copy is made right before the first save of the run that would replace it;
// a save whose copy fails writes nothing and returns false.
class AccountSystem : public IAccountDataManager, public IAccountLoginManager {
public:
    static constexpr const char* NetFileName = "NetAccountData.json";
    static constexpr const char* LocalFileName = "LocalAccountData.json";
    // Larger files are refused as damaged: the record is a few numbers and a short list.
    static constexpr uintmax_t MaximumFileSize = 1024 * 1024;

    AccountSystem() = default;
    AccountSystem(const AccountSystem&) = delete;
    AccountSystem& operator=(const AccountSystem&) = delete;

    // Written only by the account component.
    AccountLoginState accountLoginState { AccountLoginState::NotLogged };

    bool HasData() const { return m_HasData; }

    // `url` is ignored; only the offline form reads or writes anything.
    std::shared_ptr<NetAccountData> LoadNetData(const std::string& url, bool isOffline) override;
    bool UpNetData(const NetAccountData& data, const std::string& url, bool isOffline) override;
    std::shared_ptr<LocalAccountData> LoadLocalData() override;
    bool SaveLocalData(const LocalAccountData& data) override;
    // None when there is no account: no local file, or a local file without a
    // net file. A file that exists but cannot be used throws Engine::AssetError.
    std::shared_ptr<AccountBean> LoadData() override;
    // The net file first; the local file only when that succeeded.
    bool SaveData(const AccountBean& bean) override;

    AccountLoginState GetAccountLoginState() override { return accountLoginState; }

    // Loads the account. A damaged file throws before anything is set, so no
    // account is loaded; the file stays where it is.
    void Init();
    // Replaces the record with a new account and saves both files.
    void CreateAndSaveGameData();
    // Saves the record once if it was marked dirty since the last update.
    void Update();

    std::shared_ptr<AccountBean> GetAccountData() const { return m_AccountData; }
    // Takes a record made elsewhere as the current one (tests and tools), unsaved.
    void AdoptAccountData(std::shared_ptr<AccountBean> bean)
    {
        m_AccountData = std::move(bean);
        m_HasData = m_AccountData != nullptr;
    }

private:
    enum class FileState { NotRead, Read, Damaged };

    template<typename T> std::shared_ptr<T> LoadFile(const char* fileName, FileState& state);
    template<typename T> bool SaveFile(const char* fileName, const T& record, FileState& state);
    // Keeps a copy of a file this run may not overwrite yet; false when the copy failed.
    bool KeepAside(const char* fileName, FileState& state);

    bool m_HasData { false };
    std::shared_ptr<AccountBean> m_AccountData;
    FileState m_netFileState { FileState::NotRead };
    FileState m_localFileState { FileState::NotRead };
};

}
