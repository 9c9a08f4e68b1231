/*
 * Lets a child play rounds, kills it after a random delay and loads the account afresh to compare
 * the round statistics with gold and stamina. The files are not reset between kills, so each child
 * resumes from the saved count and the parent carries the last count forward to notice a loss.
 * Rounds timed beforehand set how long the delay may be.
 */
#include "StatisticsCase.h"

#include "Account/AccountSystem.h"
#include "ChildAccount.h"
#include "Game/UserData.h"
#include "KilledChild.h"
#include "engine/Runtime/Application.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/JsonRecord.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>

namespace CrashSafety {

namespace {

// Check measures gold and stamina from these two values, so they must equal what a newly created
// account holds.
constexpr float StartGold = 1000;
constexpr float StartPhysical = 1000;
constexpr const char* Level = "水果乐园";

// A round as the game screen plays it: the bet and a stamina taken and counted, then the win credited and
// counted, then the frame's save. Every value follows from the round's number.
void PlayRound(Game::UserData& userData, Account::AccountSystem& account, int64_t round)
{
    float bet = static_cast<float>(1 + round % 3);
    userData.Gold.SetValue(userData.Gold.Value() - bet);
    userData.Physical.SetValue(userData.Physical.Value() - 1);
    userData.RecordBet(Level, bet);
    // Round 7 bets 2 and wins 2 * (8 + 3 * 4) = 40; round 8 bets 3 and wins nothing.
    float win = round % 7 == 0 ? bet * static_cast<float>(8 + round % 4 * 4) : 0;
    userData.Gold.SetValue(userData.Gold.Value() + win);
    userData.RecordWin(Level, win);
    account.Update();
}

// Plays until it is killed. The ready byte goes out after the account is loaded, so the parent's
// delay is spent on rounds and not on loading.
[[noreturn]] void RunChild(int ready)
{
    Account::AccountSystem account;
    LoadAccountOrExit(account);
    auto record = account.GetAccountData();
    Game::UserData userData(record);
    char byte = 1;
    if (::write(ready, &byte, 1) != 1)
        _exit(3);
    ::close(ready);
    // With 12 rounds saved the next is 13, so the numbering has no gap or repeat across kills.
    for (int64_t round = record->StatisticsData->Rounds + 1;; ++round)
        PlayRound(userData, account, round);
}

// The count means something only while problem is empty.
struct Found {
    int64_t rounds { 0 };
    std::string problem;
};

// What the next start finds; the statistics must tell the same rounds as the account's gold and stamina.
Found Check()
{
    Found found;
    Account::AccountSystem account;
    try {
        account.Init();
    } catch (const Engine::AssetError& e) {
        found.problem = e.what();
        return found;
    }
    auto record = account.GetAccountData();
    if (!record || !record->StatisticsData) {
        found.problem = "the game starts without the account";
        return found;
    }
    auto path = Engine::Application::PersistentDataPath();
    if (!std::filesystem::exists(path / Account::AccountSystem::StatisticsFileName)) {
        found.problem = "Statistics.json is gone";
        return found;
    }
    for (auto& entry : std::filesystem::directory_iterator(path)) {
        // The trailing dot leaves out Statistics.json itself, and a name that begins with a dot
        // does not match either.
        if (entry.path().filename().string().starts_with("Statistics.json.")) {
            found.problem = "Statistics.json was moved aside as broken: " + entry.path().filename().string();
            return found;
        }
    }
    const auto& statistics = *record->StatisticsData;
    // Every value is a whole number far below 2^24: the float halves hold them exactly.
    double gold = record->NetData->Gold;
    double physical = record->NetData->Physical;
    auto* level = statistics.FindLevel(Level);
    // Rounds 1 to 7 bet 14 in all and win 40, so gold must be 1026, Net 26 and stamina 993. Before
    // the first counted round the level may be missing; after it, the level's totals must equal
    // the overall ones, as every round is played at that one level.
    bool agree = gold == StartGold + statistics.Net() && physical == StartPhysical - statistics.Rounds
        && (statistics.Rounds == 0
            || (level && level->Rounds == statistics.Rounds && level->GoldBet == statistics.GoldBet));
    if (!agree) {
        found.problem = fmt::format("gold {}, stamina {}, but the statistics count {} rounds, {} bet, {} won", gold,
            physical, statistics.Rounds, statistics.GoldBet, statistics.GoldWon);
        return found;
    }
    found.rounds = statistics.Rounds;
    return found;
}

// A fresh account in a data directory holding nothing else.
void PrepareFiles()
{
    for (auto& entry : std::filesystem::directory_iterator(Engine::Application::PersistentDataPath()))
        std::filesystem::remove_all(entry.path());
    Account::AccountSystem account;
    account.Init();
    account.CreateAndSaveGameData();
}

// Needs a freshly prepared account, as its rounds are numbered from 1, and leaves those rounds
// saved in the files.
std::chrono::steady_clock::duration TimeOneRound()
{
    constexpr int Rounds = 20;
    Account::AccountSystem account;
    account.Init();
    Game::UserData userData(account.GetAccountData());
    auto started = std::chrono::steady_clock::now();
    for (int64_t round = 1; round <= Rounds; ++round) {
        PlayRound(userData, account, round);
        // Each save waits for the writer, so the time is the disk's, not the hand-over's.
        account.WaitForSaves();
    }
    return (std::chrono::steady_clock::now() - started) / Rounds;
}

}

int RunStatisticsCase(int kills, unsigned seed)
{
    const std::string prefix = "crashsafety: statistics: ";
    PrepareFiles();
    // Three rounds' time lets the kill fall before, during or after a save: a round of 2 ms gives
    // delays from 0 to 6001 microseconds.
    auto longestDelay = std::chrono::duration_cast<std::chrono::microseconds>(TimeOneRound() * 3).count() + 1;
    // Drops the timed rounds, so the first child starts at round 1 and matches the count of 0
    // below.
    PrepareFiles();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, longestDelay);
    int64_t last = 0;
    int advanced = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        pid_t child = StartChild([](int ready) { RunChild(ready); }, prefix, "the child did not start");
        // The order matters: a pid of -1 passed on to kill would signal every process the caller
        // may signal.
        if (child < 0 || !KillChild(child, delay(random), prefix))
            return 1;
        auto found = Check();
        // An equal count is fine, as the kill may come before any new round is saved; a smaller
        // one means saved rounds were lost.
        if (found.problem.empty() && found.rounds < last)
            found.problem = fmt::format("{} rounds counted after {} before the kill", found.rounds, last);
        if (!found.problem.empty()) {
            std::fprintf(stderr, "crashsafety: statistics: kill %d (seed %u): %s\n", kill, seed, found.problem.c_str());
            return 1;
        }
        advanced += found.rounds > last;
        last = found.rounds;
    }
    std::printf("crashsafety: statistics: %d kills while playing rounds; after each the statistics and the account "
                "told the same rounds (gold moved, stamina taken), never going back; %lld rounds saved, %d kills after "
                "new ones; seed %u\n",
        kills, static_cast<long long>(last), advanced, seed);
    return 0;
}

}
