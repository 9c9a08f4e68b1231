#include "Account/AccountSystem.h"

#include "Tool/JsonTool.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/KeptCopy.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/NumberFormat.h"
#include "engine/Runtime/Time.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/JsonRecord.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>

namespace Account {

namespace {

std::filesystem::path PathOf(const char* fileName)
{
    return Engine::Application::PersistentDataPath() / fileName;
}

// What the file reader cannot see: a folder or a link in the file's place, a
// file far too large to be a record. A link is never followed: what it points
// at is not the game's to read or to replace.
void CheckFileShape(const char* fileName)
{
    auto path = PathOf(fileName);
    std::error_code error;
    auto status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::exists(status))
        return;
    if (std::filesystem::is_symlink(status))
        throw Engine::AssetError(path.string() + ": a link, not a file");
    if (!std::filesystem::is_regular_file(status))
        throw Engine::AssetError(path.string() + ": not a file");
    auto size = std::filesystem::file_size(path, error);
    if (error)
        throw Engine::AssetError(path.string() + ": cannot read the file size: " + error.message());
    if (size > AccountSystem::MaximumFileSize)
        throw Engine::AssetError(
            fmt::format("{}: {} bytes, larger than an account record can be", path.string(), size));
}

// A regular file no larger than the reader takes, not a link.
bool IsCopyable(const std::filesystem::path& path)
{
    std::error_code error;
    auto status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::is_regular_file(status))
        return false;
    auto size = std::filesystem::file_size(path, error);
    return !error && size <= AccountSystem::MaximumFileSize;
}

std::string UtcStamp()
{
    std::time_t now = Engine::Time::WallClock::to_time_t(Engine::Time::WallClockNow());
    std::tm utc {};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Whether something other than a folder stands at the file's name: a folder
// holds nothing to keep, and no save replaces it.
bool HasSomethingToKeep(const std::filesystem::path& path)
{
    std::error_code error;
    auto status = std::filesystem::symlink_status(path, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

void CheckFinite(float value, const char* field, const char* fileName)
{
    if (!std::isfinite(value))
        throw Engine::AssetError(PathOf(fileName).string() + ": field " + field + ": number out of range");
}

// A value that does not fit a float reads as infinity, which a later save
// would write as null and make the file unreadable.
void CheckValues(const NetAccountData& data, const char* fileName)
{
    CheckFinite(data.Gold, "Gold", fileName);
    CheckFinite(data.Physical, "Physical", fileName);
}

void CheckValues(const LocalAccountData& data, const char* fileName)
{
    CheckFinite(data.SoundVolume, "SoundVolume", fileName);
}

// The journal's content: both halves as their files hold them, in the order they are written.
struct JournalRecord {
    static constexpr const char* TypeName = "Account.AccountJournal";

    std::shared_ptr<NetAccountData> NetData;
    std::shared_ptr<LocalAccountData> LocalData;

    void Reflect(Engine::Fields& f)
    {
        f("NetData", NetData);
        f("LocalData", LocalData);
    }
};

}

AccountSystem::AccountSystem(Engine::BackgroundWriter::Mode writerMode)
    : m_writer(writerMode)
{
}

AccountSystem::~AccountSystem()
{
    m_writer.Wait();
    TakeSaveOutcomes();
    // The scene's teardown changes the record after the last frame's save (the game screen credits a round's
    // win as it goes): this last save is written before the program goes on to exit.
    // What tests and tools adopt is theirs to save.
    if (m_adopted || !m_HasData || !m_AccountData || !m_AccountData->isDirty || !m_AccountData->NetData
        || !m_AccountData->LocalData)
        return;
    m_AccountData->isDirty = false;
    try {
        if (auto write = PrepareSave(*m_AccountData))
            NoteSaveOutcome(m_writer.WriteNow(*write));
    } catch (const std::exception& e) {
        Engine::Log::Warn(std::string("The account was not saved at exit: ") + e.what());
    }
}

template<typename T> std::shared_ptr<T> AccountSystem::LoadFile(const char* fileName, FileState& state)
{
    // The file as the last save handed over leaves it.
    m_writer.Wait();
    try {
        CheckFileShape(fileName);
        auto record = Tool::JsonTool::LoadObject<T>(fileName);
        state = FileState::Read;
        if (!record)
            return nullptr;
        CheckValues(*record, fileName);
        return std::make_shared<T>(std::move(*record));
    } catch (...) {
        state = FileState::Damaged;
        throw;
    }
}

template<typename T> bool AccountSystem::SaveFile(const char* fileName, const T& record, FileState& state)
{
    // A save still on the writer would land after this one.
    m_writer.Wait();
    if (!KeepAside(fileName, state))
        return false;
    if (!Tool::JsonTool::SaveObject(fileName, record))
        return false;
    state = FileState::Read;
    return true;
}

bool AccountSystem::KeepAside(const char* fileName, FileState& state)
{
    if (state == FileState::Read)
        return true;
    auto path = PathOf(fileName);
    // Nothing to keep: a missing file, or a folder the write will fail on anyway.
    if (!HasSomethingToKeep(path)) {
        state = FileState::Read;
        return true;
    }
    // A file the reader could take is copied, so that a save that fails leaves it in its place; anything
    // larger, or a link, is moved: nothing beyond what the reader would read is ever copied.
    auto aside = IsCopyable(path) ? CopyAside(fileName, state) : MoveAside(fileName, state);
    if (aside.IsError()) {
        Engine::Log::Warn(fmt::format("The account was not saved: {} could not be kept aside first ({})", path.string(),
            aside.GetError().Message()));
        return false;
    }
    Engine::Log::Write(fmt::format("Kept the previous {} as {} before replacing it", path.string(), aside->string()));
    return true;
}

Engine::ErrorOr<std::filesystem::path> AccountSystem::CopyAside(const char* fileName, FileState& state)
{
    auto path = PathOf(fileName);
    auto base = path.string() + (state == FileState::Damaged ? ".damaged-" : ".unread-") + UtcStamp();
    std::filesystem::path copy = base;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(copy, error)); ++n)
        copy = base + "-" + std::to_string(n);
    if (!std::filesystem::copy_file(path, copy, error)) {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
        return Engine::Error(error.message(), path.string());
    }
    state = FileState::Read;
    return copy;
}

Engine::ErrorOr<std::filesystem::path> AccountSystem::MoveAside(const char* fileName, FileState& state)
{
    auto aside = Engine::KeptCopy::MoveAside(PathOf(fileName), state == FileState::Damaged ? "damaged" : "unread");
    if (!aside.IsError())
        state = FileState::Read;
    return aside;
}

std::shared_ptr<NetAccountData> AccountSystem::LoadNetData(const std::string&, bool isOffline)
{
    if (!isOffline)
        return nullptr;
    return LoadFile<NetAccountData>(NetFileName, m_netFileState);
}

bool AccountSystem::UpNetData(const NetAccountData& data, const std::string&, bool isOffline)
{
    if (!isOffline)
        return true;
    return SaveFile(NetFileName, data, m_netFileState);
}

std::shared_ptr<LocalAccountData> AccountSystem::LoadLocalData()
{
    return LoadFile<LocalAccountData>(LocalFileName, m_localFileState);
}

bool AccountSystem::SaveLocalData(const LocalAccountData& data)
{
    return SaveFile(LocalFileName, data, m_localFileState);
}

std::shared_ptr<AccountBean> AccountSystem::LoadData()
{
    auto bean = std::make_shared<AccountBean>();
    bean->LocalData = LoadLocalData();
    bean->NetData = LoadNetData({}, true);
    if (!bean->LocalData)
        return nullptr;
    if (!bean->NetData) {
        Engine::Log::Warn(fmt::format("{} has no {} beside it: counted as no account", LocalFileName, NetFileName));
        return nullptr;
    }
    return bean;
}

bool AccountSystem::SaveData(const AccountBean& bean)
{
    // A record without both halves cannot be stored as one.
    if (!bean.NetData || !bean.LocalData)
        return false;
    auto write = PrepareSave(bean);
    if (!write) {
        m_writer.Wait();
        TakeSaveOutcomes();
        NoteSaved(false);
        return false;
    }
    auto outcome = m_writer.WriteNow(*write);
    TakeSaveOutcomes();
    NoteSaveOutcome(outcome);
    return !outcome.IsError();
}

std::optional<Engine::BackgroundWriter::Write> AccountSystem::PrepareSave(const AccountBean& bean)
{
    // Both copies come before the journal: finishing it at the next start replaces both files.
    if (!KeepAside(NetFileName, m_netFileState) || !KeepAside(LocalFileName, m_localFileState))
        return std::nullopt;
    auto net = Tool::JsonTool::PrepareSave(NetFileName, *bean.NetData);
    if (!net)
        return std::nullopt;
    auto local = Tool::JsonTool::PrepareSave(LocalFileName, *bean.LocalData);
    if (!local)
        return std::nullopt;
    JournalRecord record { bean.NetData, bean.LocalData };
    // A snapshot: the writer reads nothing that the frame thread goes on changing.
    return [journal = PathOf(JournalFileName), journalText = Engine::JsonRecord::Write(record), net = std::move(*net),
               local = std::move(*local)]() -> Engine::ErrorOr<void> {
        // Its contents are on disk before the net file is touched; its name reaches the disk with the net file's.
        TRY(Engine::AtomicFile::Write(journal, journalText, 0600, Engine::AtomicFile::FolderFlush::WithNextWrite));
        TRY(Tool::JsonTool::WritePreparedFile(net));
        TRY(Tool::JsonTool::WritePreparedFile(local));
        // A journal that stays by mistake only writes the same record again at the next start.
        std::error_code ignored;
        std::filesystem::remove(journal, ignored);
        return {};
    };
}

void AccountSystem::TakeSaveOutcomes()
{
    for (auto& outcome : m_writer.TakeOutcomes())
        NoteSaveOutcome(outcome);
}

void AccountSystem::NoteSaveOutcome(const Engine::ErrorOr<void>& outcome)
{
    if (outcome.IsError()) {
        auto& error = outcome.GetError().Message();
        // A full disk fails every save: the terminal hears of the first, then once a minute; the log of each.
        switch (m_saveFailures.Failed()) {
        case Engine::FailureRun::Notice::First:
            std::cout << error << std::endl;
            Engine::Log::Warn("The account was not saved: " + error);
            break;
        case Engine::FailureRun::Notice::StillFailing:
            Engine::Log::Write("The account was not saved: " + error);
            Engine::Log::Warn(m_saveFailures.StillFailingLine());
            break;
        case Engine::FailureRun::Notice::Quiet:
            Engine::Log::Write("The account was not saved: " + error);
            break;
        }
    }
    NoteSaved(!outcome.IsError());
}

void AccountSystem::NoteSaved(bool saved)
{
    if (saved && m_saveFailures.Succeeded())
        Engine::Log::Warn("The account is saved again");
    else if (saved && m_isSavingFailing)
        Engine::Log::Write("The account is saved again");
    m_isSavingFailing = !saved;
}

void AccountSystem::RemoveJournal()
{
    std::error_code ignored;
    std::filesystem::remove(PathOf(JournalFileName), ignored);
}

std::shared_ptr<AccountBean> AccountSystem::FinishInterruptedSave()
{
    std::optional<JournalRecord> journal;
    try {
        CheckFileShape(JournalFileName);
        journal = Tool::JsonTool::LoadObject<JournalRecord>(JournalFileName);
        if (journal && (!journal->NetData || !journal->LocalData))
            throw Engine::AssetError(PathOf(JournalFileName).string() + ": half of the record is missing");
        if (journal) {
            CheckValues(*journal->NetData, JournalFileName);
            CheckValues(*journal->LocalData, JournalFileName);
        }
    } catch (const Engine::AssetError& error) {
        // Written whole or not at all, so only an outside hand damages it; the save files are loaded as they are.
        // Never over an earlier damaged journal: each keeps its own copy.
        auto aside = Engine::KeptCopy::MoveAside(PathOf(JournalFileName));
        if (aside.IsError())
            Engine::Log::Warn(fmt::format("{}; {}", error.what(), aside.GetError().Message()));
        else
            Engine::Log::Warn(fmt::format("{}; moved aside as {}", error.what(), aside.Value().string()));
        return nullptr;
    }
    if (!journal)
        return nullptr;
    Engine::Log::Write(fmt::format(
        "A save was cut short between {} and {}: finished from {}", NetFileName, LocalFileName, JournalFileName));
    auto bean = std::make_shared<AccountBean>();
    bean->NetData = journal->NetData;
    bean->LocalData = journal->LocalData;
    // The run that wrote the journal had kept copies of both files first.
    m_netFileState = FileState::Read;
    m_localFileState = FileState::Read;
    if (Tool::JsonTool::SaveObject(NetFileName, *bean->NetData)
        && Tool::JsonTool::SaveObject(LocalFileName, *bean->LocalData)) {
        RemoveJournal();
    } else {
        // The journal stays the newest whole record: it is played on the files again at the next start.
        m_isSavingFailing = true;
    }
    return bean;
}

void AccountSystem::Init()
{
    // The files are read as the last save handed over left them.
    m_writer.Wait();
    TakeSaveOutcomes();
    auto folder = Engine::Application::PersistentDataPath();
    // Without a flush: a frame waits for no disk, and a full or read-only folder refuses the file or its bytes.
    if (auto writable = Engine::AtomicFile::CheckWritable(folder, Engine::AtomicFile::CheckFlush::No);
        writable.IsError()) {
        m_isSavingFailing = true;
        Engine::Log::Warn(
            fmt::format("The data directory {} cannot be written ({}): the account is kept in memory only",
                folder.string(), writable.GetError().Message()));
    }
    std::shared_ptr<AccountBean> bean;
    try {
        bean = FinishInterruptedSave();
        if (!bean)
            bean = LoadData();
    } catch (...) {
        // The record is one: neither half may be replaced unseen while the other cannot be read.
        for (auto* state : { &m_netFileState, &m_localFileState }) {
            if (*state != FileState::Damaged)
                *state = FileState::NotRead;
        }
        KeepUnreadableSave();
        try {
            throw;
        } catch (const Engine::AssetError& error) {
            std::string kept = " (the saved account was not loaded; the file stays as it is and is moved aside before "
                               "any new save replaces it)";
            if (m_unreadableSave && !m_unreadableSave->copy.empty())
                kept = " (the saved account was not loaded; the file is kept as " + m_unreadableSave->copy.string()
                    + ")";
            else if (m_unreadableSave && !m_unreadableSave->copyError.empty())
                kept = " (the saved account was not loaded; the file stays as it is; it could not be moved aside ("
                    + m_unreadableSave->copyError + ") and is moved before any new save replaces it)";
            throw Engine::AssetError(std::string(error.what()) + kept);
        }
    }
    m_AccountData = bean;
    m_HasData = bean != nullptr;
    m_adopted = false;
    Engine::Log::Write(
        std::string("账号数据系统初始化成功，账号数据状态为") + (bean ? Engine::JsonRecord::Write(*bean) : ""));
    if (m_HasData) {
        Engine::Log::Write(fmt::format("Glod:{0},Physical:{1}", Engine::FormatGeneral(bean->NetData->Gold),
            Engine::FormatGeneral(bean->NetData->Physical)));
    }
}

void AccountSystem::KeepUnreadableSave()
{
    std::pair<const char*, FileState*> halves[]
        = { { NetFileName, &m_netFileState }, { LocalFileName, &m_localFileState } };
    for (auto [fileName, state] : halves) {
        if (*state != FileState::Damaged)
            continue;
        UnreadableSave unreadable { PathOf(fileName), {}, {} };
        // Init's error names where the file went, or why it stays.
        if (HasSomethingToKeep(unreadable.file)) {
            auto aside = MoveAside(fileName, *state);
            if (aside.IsError())
                unreadable.copyError = aside.GetError().Message();
            else
                unreadable.copy = *aside;
        }
        m_unreadableSave = unreadable;
        break;
    }
    if (!m_unreadableSave || m_unreadableSave->copy.empty())
        return;
    // The record is one: its other half goes with it, so that the next start
    // finds neither and no later save replaces that half unseen.
    for (auto [fileName, state] : halves) {
        if (*state != FileState::NotRead || !HasSomethingToKeep(PathOf(fileName)))
            continue;
        auto aside = MoveAside(fileName, *state);
        if (aside.IsError())
            Engine::Log::Warn(fmt::format("{} could not be moved aside with the other half of its record ({})",
                PathOf(fileName).string(), aside.GetError().Message()));
        else
            Engine::Log::Write(fmt::format(
                "Kept {} as {} with the other half of its record", PathOf(fileName).string(), aside->string()));
    }
}

bool AccountSystem::KeepReplacedFiles()
{
    // The files as the last save handed over leaves them.
    m_writer.Wait();
    for (const char* fileName : { NetFileName, LocalFileName }) {
        auto path = PathOf(fileName);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            continue;
        auto copy = Engine::KeptCopy::CopyReplaced(path, ReplacedCopiesKept);
        if (copy.IsError()) {
            Engine::Log::Warn(fmt::format(
                "No new game: the saved {} could not be kept first ({})", path.string(), copy.GetError().Message()));
            return false;
        }
        Engine::Log::Write(fmt::format("Kept the replaced {} as {}", path.string(), copy.Value().string()));
    }
    return true;
}

bool AccountSystem::CreateAndSaveGameData()
{
    // A file this run did not read is kept aside by the first save (KeepAside); a saved game it did read, here.
    if (m_HasData && !KeepReplacedFiles())
        return false;
    auto bean = std::make_shared<AccountBean>();
    bean->LocalData = std::make_shared<LocalAccountData>();
    bean->NetData = std::make_shared<NetAccountData>();
    m_AccountData = bean;
    m_HasData = true;
    m_adopted = false;
    // Handed to the writer as every save in play is: the login's last step waits for no disk.
    HandOver(*m_AccountData);
    return true;
}

void AccountSystem::Update()
{
    TakeSaveOutcomes();
    if (!m_HasData || !m_AccountData)
        return;
    if (!m_AccountData->isDirty)
        return;
    m_AccountData->isDirty = false;
    if (!m_AccountData->NetData || !m_AccountData->LocalData)
        return;
    HandOver(*m_AccountData);
}

void AccountSystem::HandOver(const AccountBean& bean)
{
    auto write = PrepareSave(bean);
    if (!write) {
        // Saves still on the writer must not count as newer than this one.
        m_writer.Wait();
        TakeSaveOutcomes();
        NoteSaved(false);
        return;
    }
    m_writer.Submit(std::move(*write));
    // The inline writer has written already: told in this frame, as a save on this thread always was. The
    // thread's outcome waits for the next frame even when it is quick, so that one frame tells it either way.
    if (m_writer.GetMode() == Engine::BackgroundWriter::Mode::Inline)
        TakeSaveOutcomes();
}

}
