#pragma once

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

// Owns the current account record and its two files, "NetAccountData.json"
// and "LocalAccountData.json" in the persistent data directory. The net half
// lives in its local file: there is no network transfer.
//
// A save file is never replaced unless this run has read it (or written it):
// a file that could not be read, or that was never looked at because Init did
// not load the record, is first kept beside itself as "<file>.damaged-<UTC
// yyyyMMdd-HHmmss>" or "<file>.unread-<UTC stamp>". A file Init finds damaged
// is moved there at once (renamed within the folder, never copied), with the
// other half of its record, so that the player can be told where it is and
// the next start finds neither. Any other file is kept right before the first
// save of the run that would replace it: copied when it is a regular file the
// reader would take, else moved. A save whose copy fails writes nothing and
// returns false. A link in a file's place counts as damage: it is moved as the
// link, and nothing is read or written through it.
//
// The two files are one commit: before either is replaced the whole record
// goes to "AccountJournal.json", and the journal is removed once both are
// written. A journal that Init finds is a save cut short between the two
// files; Init finishes it before it loads the record.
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
    static constexpr const char* NetFileName = "NetAccountData.json";
    static constexpr const char* LocalFileName = "LocalAccountData.json";
    static constexpr const char* JournalFileName = "AccountJournal.json";
    // Larger files are refused as damaged: the record is a few numbers and a short list.
    static constexpr uintmax_t MaximumFileSize = 1024 * 1024;
    // How many copies of each file that a new game replaced stay beside it.
    static constexpr size_t ReplacedCopiesKept = 3;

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
    // net file. A file that exists but cannot be used throws Engine::AssetError.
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
    // Replaces the record with a new account and hands both files to the
    // writer; how that went is taken in at the next Update. A saved game that
    // is replaced is first kept (KeepReplacedFiles); when that fails nothing
    // changes and the answer is false.
    bool CreateAndSaveGameData();
    // Takes in how the saves handed to the writer went, then hands over the
    // record once if it was marked dirty since the last update.
    void Update();
    // Returns once every save handed to the writer is on disk (or failed);
    // its outcome is taken in at the next Update.
    void WaitForSaves() { m_writer.Wait(); }

    std::shared_ptr<AccountBean> GetAccountData() const { return m_AccountData; }

    // A save file that exists but could not be read at Init, and the copy kept of it.
    struct UnreadableSave {
        std::filesystem::path file;
        // Where the file was moved; empty when it could not be moved.
        std::filesystem::path copy;
        std::string copyError;
    };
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
    enum class FileState { NotRead, Read, Damaged };

    template<typename T> std::shared_ptr<T> LoadFile(const char* fileName, FileState& state);
    template<typename T> bool SaveFile(const char* fileName, const T& record, FileState& state);
    // Moves aside a file this run may not overwrite yet; false when the move failed.
    bool KeepAside(const char* fileName, FileState& state);
    // Renames the file beside itself, to a name no other file has; the file counts as read once it is gone.
    Engine::ErrorOr<std::filesystem::path> MoveAside(const char* fileName, FileState& state);
    // Copies the file beside itself, to a name no other file has; the file counts as read once it is kept.
    Engine::ErrorOr<std::filesystem::path> CopyAside(const char* fileName, FileState& state);
    // Copies both account files, where they exist, beside themselves as
    // "<file>.replaced-<UTC stamp>", the newest ReplacedCopiesKept of each
    // kept; false (and logged) when a copy could not be made.
    bool KeepReplacedFiles();
    // Moves aside the half Init could not read, for the player to be told of, and the half that goes with it.
    void KeepUnreadableSave();
    // Makes the write of both halves on this thread: the copies a first save
    // keeps, the log lines and the texts. None when the record cannot be saved
    // (the reason is logged).
    std::optional<Engine::BackgroundWriter::Write> PrepareSave(const AccountBean& bean);
    // Hands the record's save to the writer (the inline writer tells its outcome at once).
    void HandOver(const AccountBean& bean);
    // Takes in the outcomes of the saves the writer finished, in order.
    void TakeSaveOutcomes();
    void NoteSaveOutcome(const Engine::ErrorOr<void>& outcome);
    void NoteSaved(bool saved);
    void RemoveJournal();
    // The record of a journal left by a save cut short, once it is in both files; none without a journal.
    std::shared_ptr<AccountBean> FinishInterruptedSave();

    bool m_HasData { false };
    std::shared_ptr<AccountBean> m_AccountData;
    FileState m_netFileState { FileState::NotRead };
    FileState m_localFileState { FileState::NotRead };
    std::optional<UnreadableSave> m_unreadableSave;
    bool m_isSavingFailing { false };
    bool m_adopted { false };
    Engine::FailureRun m_saveFailures { "Saving the account" };
    // Last: it goes first, waiting for the save it was handed.
    Engine::BackgroundWriter m_writer;
};

}
