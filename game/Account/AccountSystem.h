#pragma once

#include "Account/AccountSaveFiles.h"
#include "Account/IAccountDataManager.h"
#include "Account/IAccountLoginManager.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/ErrorOr.h"
#include "engine/Runtime/FailureRun.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Account {

// Owns the current account record; its two files, and how they are kept
// and written crash-safe, are AccountSaveFiles'. The net half lives in its
// local file: there is no network transfer. A save whose keeping of the file
// it replaces fails writes nothing and returns false.
//
// The per-frame save (Update) writes its log lines and makes both files'
// texts on the frame thread, then hands them to a writer thread, which
// writes them with the same journal and the same guarantees; saves that queue
// up behind a slow disk coalesce into the newest. How a save went reaches the
// frame thread at its next Update (IsSavingFailing). Every other operation
// that touches the files, SaveData included, first waits for the writer, and
// so does the destructor: the last save handed over is on disk when the
// system goes, and a record changed since the last Update is saved there and
// then. The browser build, which has no threads, writes inline.
class AccountSystem : public IAccountDataManager, public IAccountLoginManager {
public:
    static constexpr const char* NetFileName = AccountSaveFiles::NetFileName;
    static constexpr const char* LocalFileName = AccountSaveFiles::LocalFileName;
    static constexpr const char* JournalFileName = AccountSaveFiles::JournalFileName;
    static constexpr const char* StatisticsFileName = AccountSaveFiles::StatisticsFileName;
    static constexpr uintmax_t MaximumFileSize = AccountSaveFiles::MaximumFileSize;
    static constexpr size_t ReplacedCopiesKept = AccountSaveFiles::ReplacedCopiesKept;

    explicit AccountSystem(Engine::BackgroundWriter::Mode writerMode = Engine::BackgroundWriter::PlatformMode);
    ~AccountSystem() override;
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
    // net file. A file that exists but cannot be used throws Engine::AssetError;
    // the statistics never do (a broken file starts them from zero).
    std::shared_ptr<AccountBean> LoadData() override;
    // The journal, then the net file, then the local file, each only when the
    // one before succeeded; true when both files were written. Synchronous:
    // returns once the record, and every save handed to the writer before it, is written.
    bool SaveData(const AccountBean& bean) override;

    AccountLoginState GetAccountLoginState() override { return accountLoginState; }

    // Finishes a save that was cut short, then loads the account. A damaged
    // file throws before anything is set, so no account is loaded; the file
    // and the other half of its record are moved aside. Also checks whether
    // the data directory can be written.
    void Init();
    // Replaces the record with a new account, its statistics at zero, and hands its files to the
    // writer; how that went is taken in at the next Update. A saved game that
    // is replaced is first kept (KeepReplacedFiles); when that fails nothing
    // changes and the answer is false.
    bool CreateAndSaveGameData();
    // Takes in how the saves handed to the writer went, then hands over the
    // record once if it was marked dirty since the last update.
    void Update();
    // Returns once every save handed to the writer is on disk (or failed);
    // its outcome is taken in at the next Update.
    void WaitForSaves() { m_files.Writer().Wait(); }

    std::shared_ptr<AccountBean> GetAccountData() const { return m_AccountData; }

    // A save file that exists but could not be read at Init, and the copy kept of it.
    using UnreadableSave = AccountSaveFiles::UnreadableSave;
    const std::optional<UnreadableSave>& GetUnreadableSave() const { return m_unreadableSave; }
    // True from a failed save (or a data directory that Init found unwritable)
    // until the next save that succeeds. The record in memory stays the one
    // that counts; the next change saves it again.
    bool IsSavingFailing() const { return m_isSavingFailing; }
    // Takes a record made elsewhere as the current one (tests and tools),
    // unsaved; Update saves its changes, going away does not.
    void AdoptAccountData(std::shared_ptr<AccountBean> bean)
    {
        m_AccountData = std::move(bean);
        m_HasData = m_AccountData != nullptr;
        m_adopted = true;
    }

private:
    // Hands the record's save to the writer (the inline writer tells its outcome at once).
    void HandOver(const AccountBean& bean);
    // Takes in the outcomes of the saves the writer finished, in order.
    void TakeSaveOutcomes();
    void NoteSaveOutcome(const Engine::ErrorOr<void>& outcome);
    void NoteSaved(bool saved);

    bool m_HasData { false };
    std::shared_ptr<AccountBean> m_AccountData;
    std::optional<UnreadableSave> m_unreadableSave;
    bool m_isSavingFailing { false };
    bool m_adopted { false };
    Engine::FailureRun m_saveFailures { "Saving the account" };
    // Last: it goes first, its writer waiting for the save it was handed.
    AccountSaveFiles m_files;
};

}
