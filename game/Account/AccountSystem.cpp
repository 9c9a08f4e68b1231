#include "Account/AccountSystem.h"

#include "engine/Runtime/Application.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/NumberFormat.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/JsonRecord.h"

#include <filesystem>
#include <fmt/format.h>
#include <iostream>

namespace Account {

AccountSystem::AccountSystem(Engine::BackgroundWriter::Mode writerMode)
    : m_files(writerMode)
{
}

AccountSystem::~AccountSystem()
{
    m_files.Writer().Wait();
    TakeSaveOutcomes();
    // The scene's teardown changes the record after the last frame's save (the game screen credits a round's
    // win as it goes): this last save is written before the program goes on to exit.
    // What tests and tools adopt is theirs to save.
    if (m_adopted || !m_HasData || !m_AccountData || !m_AccountData->isDirty || !m_AccountData->NetData
        || !m_AccountData->LocalData)
        return;
    m_AccountData->isDirty = false;
    try {
        if (auto write = m_files.PrepareSave(*m_AccountData))
            NoteSaveOutcome(m_files.Writer().WriteNow(*write));
    } catch (const std::exception& e) {
        Engine::Log::Warn(std::string("The account was not saved at exit: ") + e.what());
    }
}

std::shared_ptr<NetAccountData> AccountSystem::LoadNetData(const std::string&, bool isOffline)
{
    if (!isOffline)
        return nullptr;
    return m_files.LoadNet();
}

bool AccountSystem::UpNetData(const NetAccountData& data, const std::string&, bool isOffline)
{
    if (!isOffline)
        return true;
    return m_files.SaveNet(data);
}

std::shared_ptr<LocalAccountData> AccountSystem::LoadLocalData()
{
    return m_files.LoadLocal();
}

bool AccountSystem::SaveLocalData(const LocalAccountData& data)
{
    return m_files.SaveLocal(data);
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
    bean->StatisticsData = m_files.LoadStatistics();
    return bean;
}

bool AccountSystem::SaveData(const AccountBean& bean)
{
    // A record without both halves cannot be stored as one.
    if (!bean.NetData || !bean.LocalData)
        return false;
    auto write = m_files.PrepareSave(bean);
    if (!write) {
        m_files.Writer().Wait();
        TakeSaveOutcomes();
        NoteSaved(false);
        return false;
    }
    auto outcome = m_files.Writer().WriteNow(*write);
    TakeSaveOutcomes();
    NoteSaveOutcome(outcome);
    return !outcome.IsError();
}

void AccountSystem::TakeSaveOutcomes()
{
    for (auto& outcome : m_files.Writer().TakeOutcomes())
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

void AccountSystem::Init()
{
    // The files are read as the last save handed over left them.
    m_files.Writer().Wait();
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
        auto finished = m_files.FinishInterruptedSave();
        if (!finished.saved)
            m_isSavingFailing = true;
        bean = finished.record;
        if (!bean)
            bean = LoadData();
    } catch (...) {
        m_unreadableSave = m_files.KeepUnreadableSave();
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

bool AccountSystem::CreateAndSaveGameData()
{
    // A file this run did not read is kept aside by the first save (KeepAside); a saved game it did read, here.
    if (m_HasData && !m_files.KeepReplacedFiles())
        return false;
    auto bean = std::make_shared<AccountBean>();
    bean->LocalData = std::make_shared<LocalAccountData>();
    bean->NetData = std::make_shared<NetAccountData>();
    bean->StatisticsData = std::make_shared<Statistics>();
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
    auto write = m_files.PrepareSave(bean);
    if (!write) {
        // Saves still on the writer must not count as newer than this one.
        m_files.Writer().Wait();
        TakeSaveOutcomes();
        NoteSaved(false);
        return;
    }
    m_files.Writer().Submit(std::move(*write));
    // The inline writer has written already: told in this frame, as a save on this thread always was. The
    // thread's outcome waits for the next frame even when it is quick, so that one frame tells it either way.
    if (m_files.Writer().GetMode() == Engine::BackgroundWriter::Mode::Inline)
        TakeSaveOutcomes();
}

}
