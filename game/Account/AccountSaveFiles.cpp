#include "Account/AccountSaveFiles.h"

#include "Tool/JsonTool.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/KeptCopy.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/Time.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/JsonRecord.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>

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
    if (size > AccountSaveFiles::MaximumFileSize)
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
    return !error && size <= AccountSaveFiles::MaximumFileSize;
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

void CheckCount(double value, const char* field, const char* fileName)
{
    if (!std::isfinite(value) || value < 0)
        throw Engine::AssetError(PathOf(fileName).string() + ": field " + field + ": not a count");
}

// Sums that no play makes (a negative count, an infinity) would show as nonsense and never heal.
void CheckValues(const Statistics& data, const char* fileName)
{
    CheckCount(static_cast<double>(data.Rounds), "Rounds", fileName);
    CheckCount(static_cast<double>(data.RoundsWon), "RoundsWon", fileName);
    CheckCount(data.BiggestWin, "BiggestWin", fileName);
    CheckCount(data.GoldBet, "GoldBet", fileName);
    CheckCount(data.GoldWon, "GoldWon", fileName);
    CheckCount(data.PlaySeconds, "PlaySeconds", fileName);
    for (auto& level : data.Levels) {
        CheckCount(static_cast<double>(level.Rounds), "Levels.Rounds", fileName);
        CheckCount(level.GoldBet, "Levels.GoldBet", fileName);
        CheckCount(level.GoldWon, "Levels.GoldWon", fileName);
    }
}

// The journal's content: both halves and the statistics as their files hold them, in the order they are
// written. A journal of an older game has no statistics: its file stays as it is.
struct JournalRecord {
    static constexpr const char* TypeName = "Account.AccountJournal";

    std::shared_ptr<NetAccountData> NetData;
    std::shared_ptr<LocalAccountData> LocalData;
    std::shared_ptr<Statistics> StatisticsData;

    void Reflect(Engine::Fields& f)
    {
        f("NetData", NetData);
        f("LocalData", LocalData);
        f("Statistics", StatisticsData);
    }
};

}

template<typename T> std::shared_ptr<T> AccountSaveFiles::LoadFile(const char* fileName, FileState& state)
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

template<typename T> bool AccountSaveFiles::SaveFile(const char* fileName, const T& record, FileState& state)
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

AccountSaveFiles::AccountSaveFiles(Engine::BackgroundWriter::Mode writerMode)
    : m_writer(writerMode)
{
}

std::shared_ptr<NetAccountData> AccountSaveFiles::LoadNet()
{
    return LoadFile<NetAccountData>(NetFileName, m_netFileState);
}

std::shared_ptr<LocalAccountData> AccountSaveFiles::LoadLocal()
{
    return LoadFile<LocalAccountData>(LocalFileName, m_localFileState);
}

std::shared_ptr<Statistics> AccountSaveFiles::LoadStatistics()
{
    auto path = PathOf(StatisticsFileName);
    try {
        auto statistics = LoadFile<Statistics>(StatisticsFileName, m_statisticsFileState);
        if (statistics)
            return statistics;
        Engine::Log::Write(fmt::format("{} not found: the statistics start from zero", path.string()));
    } catch (const Engine::AssetError& error) {
        // Only the numbers are lost; a kept copy shows what the file held.
        auto aside = MoveAside(StatisticsFileName, m_statisticsFileState);
        Engine::Log::Warn(fmt::format("{}; the statistics start from zero ({})", error.what(),
            aside.IsError() ? "it could not be moved aside: " + aside.GetError().Message()
                            : "moved aside as " + aside->string()));
    }
    return std::make_shared<Statistics>();
}

bool AccountSaveFiles::SaveNet(const NetAccountData& data)
{
    return SaveFile(NetFileName, data, m_netFileState);
}

bool AccountSaveFiles::SaveLocal(const LocalAccountData& data)
{
    return SaveFile(LocalFileName, data, m_localFileState);
}

bool AccountSaveFiles::KeepAside(const char* fileName, FileState& state)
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

Engine::ErrorOr<std::filesystem::path> AccountSaveFiles::CopyAside(const char* fileName, FileState& state)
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

Engine::ErrorOr<std::filesystem::path> AccountSaveFiles::MoveAside(const char* fileName, FileState& state)
{
    auto aside = Engine::KeptCopy::MoveAside(PathOf(fileName), state == FileState::Damaged ? "damaged" : "unread");
    if (!aside.IsError())
        state = FileState::Read;
    return aside;
}

std::optional<Engine::BackgroundWriter::Write> AccountSaveFiles::PrepareSave(const AccountBean& bean)
{
    // Every copy comes before the journal: finishing it at the next start replaces the files.
    if (!KeepAside(NetFileName, m_netFileState) || !KeepAside(LocalFileName, m_localFileState))
        return std::nullopt;
    if (bean.StatisticsData && !KeepAside(StatisticsFileName, m_statisticsFileState))
        return std::nullopt;
    auto net = Tool::JsonTool::PrepareSave(NetFileName, *bean.NetData);
    if (!net)
        return std::nullopt;
    auto local = Tool::JsonTool::PrepareSave(LocalFileName, *bean.LocalData);
    if (!local)
        return std::nullopt;
    // Without a log line of its own: the numbers ride with the account's save, whose lines tell it.
    std::optional<Tool::JsonTool::PreparedFile> statistics;
    if (bean.StatisticsData) {
        auto text = Engine::JsonRecord::WriteForFile(*bean.StatisticsData);
        if (text.IsError()) {
            Engine::Log::Warn(
                fmt::format("The account was not saved: {} ({})", StatisticsFileName, text.GetError().Message()));
            return std::nullopt;
        }
        statistics = Tool::JsonTool::PreparedFile { StatisticsFileName, PathOf(StatisticsFileName), std::move(*text) };
    }
    JournalRecord record { bean.NetData, bean.LocalData, bean.StatisticsData };
    // A snapshot: the writer reads nothing that the frame thread goes on changing.
    return [journal = PathOf(JournalFileName), journalText = Engine::JsonRecord::Write(record), net = std::move(*net),
               local = std::move(*local), statistics = std::move(statistics)]() -> Engine::ErrorOr<void> {
        // Its contents are on disk before the net file is touched; its name reaches the disk with the net file's.
        TRY(Engine::AtomicFile::Write(journal, journalText, 0600, Engine::AtomicFile::FolderFlush::WithNextWrite));
        TRY(Tool::JsonTool::WritePreparedFile(net));
        TRY(Tool::JsonTool::WritePreparedFile(local));
        if (statistics)
            TRY(Tool::JsonTool::WritePreparedFile(*statistics));
        // A journal that stays by mistake only writes the same record again at the next start.
        std::error_code ignored;
        std::filesystem::remove(journal, ignored);
        return {};
    };
}

void AccountSaveFiles::RemoveJournal()
{
    std::error_code ignored;
    std::filesystem::remove(PathOf(JournalFileName), ignored);
}

AccountSaveFiles::FinishedSave AccountSaveFiles::FinishInterruptedSave()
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
            if (journal->StatisticsData)
                CheckValues(*journal->StatisticsData, JournalFileName);
        }
    } catch (const Engine::AssetError& error) {
        // Written whole or not at all, so only an outside hand damages it; the save files are loaded as they are.
        // Never over an earlier damaged journal: each keeps its own copy.
        auto aside = Engine::KeptCopy::MoveAside(PathOf(JournalFileName));
        if (aside.IsError())
            Engine::Log::Warn(fmt::format("{}; {}", error.what(), aside.GetError().Message()));
        else
            Engine::Log::Warn(fmt::format("{}; moved aside as {}", error.what(), aside.Value().string()));
        return {};
    }
    if (!journal)
        return {};
    Engine::Log::Write(fmt::format(
        "A save was cut short between {} and {}: finished from {}", NetFileName, LocalFileName, JournalFileName));
    auto bean = std::make_shared<AccountBean>();
    bean->NetData = journal->NetData;
    bean->LocalData = journal->LocalData;
    bean->StatisticsData = journal->StatisticsData ? journal->StatisticsData : LoadStatistics();
    // The run that wrote the journal had kept copies of the files first.
    m_netFileState = FileState::Read;
    m_localFileState = FileState::Read;
    if (journal->StatisticsData)
        m_statisticsFileState = FileState::Read;
    if (Tool::JsonTool::SaveObject(NetFileName, *bean->NetData)
        && Tool::JsonTool::SaveObject(LocalFileName, *bean->LocalData)
        && (!journal->StatisticsData || Tool::JsonTool::SaveObject(StatisticsFileName, *bean->StatisticsData))) {
        RemoveJournal();
        return { bean, true };
    }
    // The journal stays the newest whole record: it is played on the files again at the next start.
    return { bean, false };
}

std::optional<AccountSaveFiles::UnreadableSave> AccountSaveFiles::KeepUnreadableSave()
{
    // The record is one: neither half may be replaced unseen while the other cannot be read.
    for (auto* state : { &m_netFileState, &m_localFileState }) {
        if (*state != FileState::Damaged)
            *state = FileState::NotRead;
    }
    std::optional<UnreadableSave> unreadableSave;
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
        unreadableSave = unreadable;
        break;
    }
    if (!unreadableSave || unreadableSave->copy.empty())
        return unreadableSave;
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
    return unreadableSave;
}

bool AccountSaveFiles::KeepReplacedFiles()
{
    // The files as the last save handed over leaves them.
    m_writer.Wait();
    for (const char* fileName : { NetFileName, LocalFileName, StatisticsFileName }) {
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

}
