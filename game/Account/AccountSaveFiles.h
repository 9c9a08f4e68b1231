#pragma once

#include "Account/AccountBean.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/ErrorOr.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Account {

// The account record's two files, "NetAccountData.json" and
// "LocalAccountData.json" in the persistent data directory, and how they are
// written so that a crash never loses a whole record.
//
// A save file is never replaced unless this run has read it (or written it):
// a file that could not be read, or that was never looked at because the
// record was not loaded, is first kept beside itself as
// "<file>.damaged-<UTC yyyyMMdd-HHmmss>" or "<file>.unread-<UTC stamp>". A
// damaged file is moved there (renamed within the folder, never copied), with
// the other half of its record (KeepUnreadableSave). Any other file is kept
// right before the first save of the run that would replace it: copied when
// it is a regular file the reader would take, else moved. A save whose copy
// fails writes nothing. A link in a file's place counts as damage: it is
// moved as the link, and nothing is read or written through it.
//
// The two files are one commit, and "Statistics.json" goes with them: before
// any is replaced the whole record goes to "AccountJournal.json", and the
// journal is removed once all are written. A journal found at the start is a save cut short between the two
// files (FinishInterruptedSave). The writer thread that writes the prepared
// saves is this side's too: every read waits for it first.
class AccountSaveFiles {
public:
    static constexpr const char* NetFileName = "NetAccountData.json";
    static constexpr const char* LocalFileName = "LocalAccountData.json";
    static constexpr const char* JournalFileName = "AccountJournal.json";
    static constexpr const char* StatisticsFileName = "Statistics.json";
    // Larger files are refused as damaged: the record is a few numbers and a short list.
    static constexpr uintmax_t MaximumFileSize = 1024 * 1024;
    // How many copies of each file that a new game replaced stay beside it.
    static constexpr size_t ReplacedCopiesKept = 3;

    // A save file that exists but could not be read, and the copy kept of it.
    struct UnreadableSave {
        std::filesystem::path file;
        // Where the file was moved; empty when it could not be moved.
        std::filesystem::path copy;
        std::string copyError;
    };
    // The record a journal held, now in both files unless `saved` is false
    // (the journal then stays, to be played on the files at the next start).
    struct FinishedSave {
        std::shared_ptr<AccountBean> record;
        bool saved { true };
    };

    explicit AccountSaveFiles(Engine::BackgroundWriter::Mode writerMode);

    // None when there is no file; a file that exists but cannot be used
    // throws Engine::AssetError and counts as damaged.
    std::shared_ptr<NetAccountData> LoadNet();
    std::shared_ptr<LocalAccountData> LoadLocal();
    // Never throws and never blocks the game: a missing file starts from zero, a
    // broken one too, moved aside; either says so in one log line.
    std::shared_ptr<Statistics> LoadStatistics();
    // Keeps the file aside first if this run has not read it; false when that or the write failed.
    bool SaveNet(const NetAccountData& data);
    bool SaveLocal(const LocalAccountData& data);

    // The record of a journal left by a save cut short, played on both files;
    // none without a journal, or when the journal is damaged (it is moved aside).
    FinishedSave FinishInterruptedSave();
    // After a record that could not be loaded: moves aside the half that
    // could not be read and the half that goes with it, so that the next start
    // finds neither. Neither half may be replaced unseen meanwhile.
    std::optional<UnreadableSave> KeepUnreadableSave();
    // Copies both files and the statistics, where they exist, beside themselves as
    // "<file>.replaced-<UTC stamp>", the newest ReplacedCopiesKept of each
    // kept; false (and logged) when a copy could not be made.
    bool KeepReplacedFiles();
    // Makes the write of both halves on this thread: the copies a first save
    // keeps, the log lines and the texts. None when the record cannot be saved
    // (the reason is logged).
    std::optional<Engine::BackgroundWriter::Write> PrepareSave(const AccountBean& bean);

    Engine::BackgroundWriter& Writer() { return m_writer; }

private:
    enum class FileState { NotRead, Read, Damaged };

    template<typename T> std::shared_ptr<T> LoadFile(const char* fileName, FileState& state);
    template<typename T> bool SaveFile(const char* fileName, const T& record, FileState& state);
    // Keeps aside a file this run may not overwrite yet; false when that failed.
    bool KeepAside(const char* fileName, FileState& state);
    // Renames the file beside itself, to a name no other file has; the file counts as read once it is gone.
    Engine::ErrorOr<std::filesystem::path> MoveAside(const char* fileName, FileState& state);
    // Copies the file beside itself, to a name no other file has; the file counts as read once it is kept.
    Engine::ErrorOr<std::filesystem::path> CopyAside(const char* fileName, FileState& state);
    void RemoveJournal();

    FileState m_netFileState { FileState::NotRead };
    FileState m_localFileState { FileState::NotRead };
    FileState m_statisticsFileState { FileState::NotRead };
    // Last: it goes first, waiting for the save it was handed.
    Engine::BackgroundWriter m_writer;
};

}
