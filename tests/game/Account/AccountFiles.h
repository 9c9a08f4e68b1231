/*
 * Gives account tests a data folder of their own, the captured log and helpers to write, read and
 * find save files. The session makes the folder, the paths are built on it from the file names
 * AccountSystem uses, and a log listener fills the list that CountLines searches. SavedAccount
 * adds a filled-in account and a system to load it with.
 */
#pragma once

#include "Account/AccountSystem.h"
#include "app/ScratchSession.h"
#include "engine/Runtime/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace AccountTests {

// A fresh persistent data folder, as the game's session opens it, with the log captured.
class AccountFiles : public testing::Test {
protected:
    AccountFiles()
    {
        // Runs after the members are built, so lines logged while the session starts are not
        // captured. The view is copied into a string because the list outlives the call.
        m_listener = Engine::Log::AddListener([this](std::string_view line) { log.emplace_back(line); });
    }
    // The listener holds this object's pointer, so it has to go before the log it fills is
    // destroyed.
    ~AccountFiles() override { Engine::Log::RemoveListener(m_listener); }

    std::filesystem::path PathOf(const std::string& name) const { return folder / name; }
    std::filesystem::path NetPath() const { return PathOf(Account::AccountSystem::NetFileName); }
    std::filesystem::path LocalPath() const { return PathOf(Account::AccountSystem::LocalFileName); }
    std::filesystem::path StatisticsPath() const { return PathOf(Account::AccountSystem::StatisticsFileName); }

    void WriteText(const std::filesystem::path& path, const std::string& text) const
    {
        // Binary mode keeps the bytes as given, and the temporary stream closes the file before
        // the call returns.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    static std::string ReadText(const std::filesystem::path& path)
    {
        // A missing file reads as an empty string, the same as an empty one.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The files beside the saves whose names start with `prefix`.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const
    {
        std::vector<std::filesystem::path> found;
        // Looks at this folder only, not below it, and the order of the results is unspecified.
        for (auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with(prefix))
                found.push_back(entry.path());
        }
        return found;
    }
    int CountLines(std::string_view text) const
    {
        int count = 0;
        // Counts lines, not hits: a line holding the text twice adds one.
        for (auto& line : log)
            count += line.find(text) != std::string::npos;
        return count;
    }

    static constexpr const char* NewNetText = R"({"Gold":1000.0,"Physical":1000.0,"AchieveDatas":[]})";
    static constexpr const char* NewLocalText
        = R"({"SoundVolume":0.0,"MusicActive":false,"LastRecoverPhysicalTime":0,"GetEnterGameRewardTime":0})";

    static constexpr const char* NewStatisticsText
        = R"({"Rounds":0,"RoundsWon":0,"BiggestWin":0.0,"GoldBet":0.0,"GoldWon":0.0,"PlaySeconds":0.0,"Levels":[]})";

    ScratchSession session { ScratchSession::Start::FolderAlone };
    // Built from session, so it must stay declared after it.
    const std::filesystem::path folder { session.DataFolder() };
    std::vector<std::string> log;

private:
    int m_listener { 0 };
};

// A saved account's files, and a system whose saves are written inside Update, as in the browser build.
class SavedAccount : public AccountFiles {
protected:
    // Each value differs from NewNetText, so a loaded record cannot pass for a new one.
    static constexpr const char* SavedNet
        = R"({"Gold":245.5,"Physical":12.0,"AchieveDatas":[{"id":3,"progress":[{"Name":"Spin","MaxValue":10,"CurrentValue":4}],"isGetReward":true}]})";
    // LastRecoverPhysicalTime is too large for 32 bits.
    static constexpr const char* SavedLocal
        = R"({"SoundVolume":0.75,"MusicActive":true,"LastRecoverPhysicalTime":133579296000000000,"GetEnterGameRewardTime":0})";

    // The totals agree with the single level: 7 rounds, 14 bet, 60 won.
    static constexpr const char* SavedStatistics
        = R"({"Rounds":7,"RoundsWon":2,"BiggestWin":40.0,"GoldBet":14.0,"GoldWon":60.0,"PlaySeconds":125.5,"Levels":[{"Level":"水果乐园","Rounds":7,"GoldBet":14.0,"GoldWon":60.0}]})";

    void WriteSavedAccount()
    {
        // The system member already exists by now, so a test writes these files first and then has
        // it load them.
        WriteText(NetPath(), SavedNet);
        WriteText(LocalPath(), SavedLocal);
        WriteText(StatisticsPath(), SavedStatistics);
    }
    // Runs a save that is expected to fail, keeping the writer's error off the test output.
    template<typename F> auto Quietly(F action)
    {
        testing::internal::CaptureStdout();
        // The action must return a value, which is handed on for the test to check.
        auto result = action();
        testing::internal::GetCapturedStdout();
        return result;
    }

    // The writer thread's way is in AccountSaveWriterTest.
    Account::AccountSystem system { Engine::BackgroundWriter::Mode::Inline };
};

}
