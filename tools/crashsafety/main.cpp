// crashsafety: kills a process that is saving, over and over, and checks what
// it leaves behind. A child starts as the game does (Account::AccountSystem's
// Init), then saves the account the game's way (a change, then the per-frame
// Update, which hands the record to the writer thread: the net file, then the
// local file) and after it the stored settings, in a tight loop, each save
// with values of a new iteration; the parent kills it with SIGKILL at a random
// moment, then reads every file back: each must parse and hold one whole
// iteration, never a mix or a half. Then it starts the account as the game
// does and counts the times the two halves it loads stand one save apart.
// The settings are written on the frame thread and the account on its own, so
// either may be ahead; neither ever goes back.
//   crashsafety --data-dir DIR [--kills N] [--seed S] [--case saves|claim|daily|statistics]
// Exits 1 on the first kill that left a broken file, and at the end when the
// halves ever stood apart; else 0. The cases claim and daily kill the game
// between an achievement's claim, or the daily reward's tap, and its save; the
// case statistics while rounds are played and saved.

#include "Account/AccountSystem.h"
#include "Account/LocalAccountData.h"
#include "Account/NetAccountData.h"
#include "ChildAccount.h"
#include "KilledChild.h"
#include "RewardCases.h"
#include "StatisticsCase.h"
#include "Tool/JsonTool.h"
#include "app/GameSession.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/StoredSettings.h"
#include "engine/Serialization/AssetError.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* LocalFile = "LocalAccountData.json";
constexpr const char* NetFile = "NetAccountData.json";
constexpr const char* SettingKey = "CrashSafety.Iteration";
// Set once before the first child; every later save must keep it.
constexpr const char* KeptKey = "CrashSafety.Kept";
constexpr int32_t KeptValue = 20240503;

// Every value of an iteration follows from its number, and the files change
// length from one iteration to the next, so a torn or mixed file shows.
Account::LocalAccountData LocalFor(int32_t iteration)
{
    Account::LocalAccountData local;
    local.SoundVolume = static_cast<float>(iteration % 101) / 100.0f;
    local.MusicActive = iteration % 2 == 1;
    local.LastRecoverPhysicalTime = int64_t { iteration } * 10'000'000;
    local.GetEnterGameRewardTime = -int64_t { iteration };
    return local;
}

Account::NetAccountData NetFor(int32_t iteration)
{
    Account::NetAccountData net;
    net.Gold = static_cast<float>(iteration % 1'000'000);
    net.Physical = static_cast<float>(iteration % 1000);
    for (int32_t i = 0; i <= iteration % 5; ++i) {
        Achieve::AchieveData achieve;
        achieve.id = iteration;
        achieve.progress.push_back(std::make_shared<Achieve::ProgressData>(fmt::format("第{}轮", iteration), i));
        achieve.progress.back()->CurrentValue = iteration;
        net.AchieveDatas.push_back(std::move(achieve));
    }
    return net;
}

std::string SettingFor(int32_t iteration)
{
    return fmt::format("{} {}", iteration, std::string(static_cast<size_t>(iteration % 37), 'x'));
}

// One change of the record, saved as the game saves it: at the next update, net half first.
void Save(Account::AccountSystem& account, int32_t iteration)
{
    auto bean = account.GetAccountData();
    *bean->LocalData = LocalFor(iteration);
    *bean->NetData = NetFor(iteration);
    bean->isDirty = true;
    account.Update();
    Engine::StoredSettings::SetString(SettingKey, SettingFor(iteration));
}

// The game's files over `folder`, opened as the game opens them at its start, without the game itself.
std::unique_ptr<GameSession> OpenFiles(const std::filesystem::path& folder)
{
    return GameSession::Start({ .dataDirectory = folder, .game = false, .oneOfMany = true }).ReleaseValue();
}

[[noreturn]] void RunChild(int32_t first, int ready)
{
    auto files = OpenFiles(Engine::Application::PersistentDataPath());
    Account::AccountSystem account;
    LoadAccountOrExit(account);
    char byte = 1;
    if (::write(ready, &byte, 1) != 1)
        _exit(3);
    ::close(ready);
    for (int32_t iteration = first;; ++iteration)
        Save(account, iteration);
}

struct Saved {
    // What the files held as the kill left them.
    int32_t localFile { 0 };
    int32_t netFile { 0 };
    // The halves of the record the game loads at its next start.
    int32_t local { 0 };
    int32_t net { 0 };
    int32_t setting { 0 };
};

int32_t IterationOf(const Account::LocalAccountData& local)
{
    return static_cast<int32_t>(-local.GetEnterGameRewardTime);
}

bool IsWhole(const Account::LocalAccountData& local)
{
    auto expected = LocalFor(IterationOf(local));
    return local.SoundVolume == expected.SoundVolume && local.MusicActive == expected.MusicActive
        && local.LastRecoverPhysicalTime == expected.LastRecoverPhysicalTime;
}

// The iteration a net half holds, or -1 when it is not one whole iteration.
int32_t IterationOf(Account::NetAccountData& net)
{
    if (net.AchieveDatas.empty())
        return -1;
    auto iteration = net.AchieveDatas.front().id;
    auto expected = NetFor(iteration);
    return Engine::JsonRecord::Write(net) == Engine::JsonRecord::Write(expected) ? iteration : -1;
}

// What the files hold, or why they are not whole.
std::optional<Saved> ReadBack(std::string& problem)
{
    Saved saved;
    try {
        auto local = Tool::JsonTool::LoadObject<Account::LocalAccountData>(LocalFile);
        if (!local) {
            problem = "LocalAccountData.json is gone";
            return std::nullopt;
        }
        if (!IsWhole(*local)) {
            problem = "LocalAccountData.json mixes two saves";
            return std::nullopt;
        }
        saved.localFile = IterationOf(*local);
        auto net = Tool::JsonTool::LoadObject<Account::NetAccountData>(NetFile);
        if (!net) {
            problem = "NetAccountData.json is gone";
            return std::nullopt;
        }
        saved.netFile = IterationOf(*net);
        if (saved.netFile < 0) {
            problem = "NetAccountData.json mixes two saves";
            return std::nullopt;
        }

        Account::AccountSystem account;
        account.Init();
        auto bean = account.GetAccountData();
        if (!bean) {
            problem = "the game starts without the account";
            return std::nullopt;
        }
        saved.local = IterationOf(*bean->LocalData);
        saved.net = IterationOf(*bean->NetData);
        if (!IsWhole(*bean->LocalData) || saved.net < 0) {
            problem = "the account the game starts with mixes two saves";
            return std::nullopt;
        }
    } catch (const Engine::AssetError& e) {
        problem = e.what();
        return std::nullopt;
    }
    std::string setting;
    int32_t kept = 0;
    {
        auto files = OpenFiles(Engine::Application::PersistentDataPath());
        setting = Engine::StoredSettings::GetString(SettingKey);
        kept = Engine::StoredSettings::GetInt(KeptKey);
    }
    saved.setting = std::atoi(setting.c_str());
    if (setting != SettingFor(saved.setting) || kept != KeptValue) {
        problem = fmt::format("StoredSettings.json is not whole (\"{}\", kept {})", setting, kept);
        return std::nullopt;
    }
    return saved;
}

// Leftovers of writes that were cut short: temporary files beside the saves.
int RemoveTemporaryFiles(const std::filesystem::path& folder)
{
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        auto name = entry.path().filename().string();
        if (name.starts_with(".") && name.find(".json.") != std::string::npos) {
            std::filesystem::remove(entry.path());
            ++count;
        }
    }
    return count;
}

int Usage()
{
    std::fputs(
        "usage: crashsafety --data-dir DIR [--kills N] [--seed S] [--case saves|claim|daily|statistics]\n", stderr);
    return 2;
}

}

int main(int argc, char** argv)
{
    std::filesystem::path folder;
    int kills = 1000;
    unsigned seed = std::random_device {}();
    std::string_view caseName = "saves";
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        if (option == "--data-dir")
            folder = argv[++i];
        else if (option == "--kills")
            kills = std::atoi(argv[++i]);
        else if (option == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (option == "--case")
            caseName = argv[++i];
        else
            return Usage();
    }
    if (folder.empty() || kills < 1
        || (caseName != "saves" && caseName != "claim" && caseName != "daily" && caseName != "statistics"))
        return Usage();

    Engine::Log::SetEchoToStandardError(Engine::Log::Echo::Nothing);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (caseName == "statistics") {
        auto files = OpenFiles(folder);
        return CrashSafety::RunStatisticsCase(kills, seed);
    }
    if (caseName != "saves") {
        auto files = OpenFiles(folder);
        return CrashSafety::RunRewardCase(
            caseName == "claim" ? CrashSafety::RewardCase::Claim : CrashSafety::RewardCase::Daily, kills, seed);
    }
    std::chrono::steady_clock::duration iterationTime {};
    int damaged = 0;
    int finished = 0;
    int listener = Engine::Log::AddListener([&damaged, &finished](std::string_view line) {
        if (line.find("cannot be read") != std::string_view::npos || line.find("moved aside") != std::string_view::npos)
            ++damaged;
        if (line.find("A save was cut short") != std::string_view::npos)
            ++finished;
    });

    // The first iterations are saved before any child, and time the saves: a
    // kill lands anywhere in up to three iterations' time.
    constexpr int TimedIterations = 20;
    {
        auto files = OpenFiles(folder);
        Engine::StoredSettings::SetInt(KeptKey, KeptValue);
        Account::AccountSystem account;
        account.Init();
        account.CreateAndSaveGameData();
        auto started = std::chrono::steady_clock::now();
        // Each save waits for the writer, so the time is the disk's, not the hand-over's.
        for (int32_t i = 0; i < TimedIterations; ++i) {
            Save(account, i);
            account.WaitForSaves();
        }
        iterationTime = (std::chrono::steady_clock::now() - started) / TimedIterations;
    }
    auto longestDelay = std::chrono::duration_cast<std::chrono::microseconds>(iterationTime * 3).count() + 1;

    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, longestDelay);
    constexpr int32_t LastTimed = TimedIterations - 1;
    Saved last { LastTimed, LastTimed, LastTimed, LastTimed, LastTimed };
    int behind = 0;
    int temporaryFiles = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        // Past everything any file holds: the settings may be ahead of the account.
        pid_t child = StartChild([&](int ready) { RunChild(std::max(last.net, last.setting) + 1, ready); },
            "crashsafety: ", "the child did not start");
        if (child < 0 || !KillChild(child, delay(random), "crashsafety: "))
            return 1;

        std::string problem;
        auto saved = ReadBack(problem);
        if (!saved || damaged > 0) {
            std::fprintf(stderr, "crashsafety: kill %d (seed %u) left a broken file: %s\n", kill, seed,
                damaged > 0 ? "a file was moved aside as damaged" : problem.c_str());
            return 1;
        }
        // Write order: net, then local. A kill between them leaves local behind, and a run of such kills further
        // behind; never ahead, never going back. The settings follow their own order.
        bool inOrder = saved->netFile >= last.net && saved->netFile >= saved->localFile && saved->local >= last.local
            && saved->net >= saved->local && saved->setting >= last.setting;
        if (!inOrder) {
            std::fprintf(stderr,
                "crashsafety: kill %d (seed %u): files %d/%d, loaded %d/%d, settings %d after %d/%d (net/local)\n",
                kill, seed, saved->netFile, saved->localFile, saved->net, saved->local, saved->setting, last.net,
                last.local);
            return 1;
        }
        // The two halves of the account are one save: standing apart, they grant a recovery or a reward twice.
        behind += saved->net != saved->local;
        last = *saved;
        temporaryFiles += RemoveTemporaryFiles(folder);
    }
    Engine::Log::RemoveListener(listener);
    std::printf("crashsafety: %d kills, every file whole after each; %d iterations saved; the files stood one save "
                "apart %d times (%d pairs of NetAccountData.json and LocalAccountData.json out of step); %d saves cut "
                "short finished at the next start; %d temporary files left by cut writes (removed); seed %u\n",
        kills, last.net + 1, behind, behind, finished, temporaryFiles, seed);
    return behind == 0 ? 0 : 1;
}
