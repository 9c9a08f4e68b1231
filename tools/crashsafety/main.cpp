// crashsafety: kills a process that is saving, over and over, and checks what
// it leaves behind. A child saves the two account files (JsonTool) and the
// stored settings in a tight loop, each save with values of a new iteration;
// the parent kills it with SIGKILL at a random moment, then reads every file
// back: each must parse and hold one whole iteration, never a mix or a half.
// The three files are written one after the other, so after a kill they may
// stand one save apart, in write order.
//   crashsafety --data-dir DIR [--kills N] [--seed S]
// Exits 0 when every kill left whole files, 1 on the first that did not.

#include "Account/LocalAccountData.h"
#include "Account/NetAccountData.h"
#include "Tool/JsonTool.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/StoredSettings.h"
#include "engine/Serialization/AssetError.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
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

void Save(int32_t iteration)
{
    Tool::JsonTool::SaveObject(LocalFile, LocalFor(iteration));
    Tool::JsonTool::SaveObject(NetFile, NetFor(iteration));
    Engine::StoredSettings::SetString(SettingKey, SettingFor(iteration));
}

[[noreturn]] void RunChild(int32_t first, int ready)
{
    char byte = 1;
    if (::write(ready, &byte, 1) != 1)
        _exit(3);
    ::close(ready);
    for (int32_t iteration = first;; ++iteration)
        Save(iteration);
}

struct Saved {
    int32_t local { 0 };
    int32_t net { 0 };
    int32_t setting { 0 };
};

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
        saved.local = static_cast<int32_t>(-local->GetEnterGameRewardTime);
        auto expected = LocalFor(saved.local);
        if (local->SoundVolume != expected.SoundVolume || local->MusicActive != expected.MusicActive
            || local->LastRecoverPhysicalTime != expected.LastRecoverPhysicalTime) {
            problem = "LocalAccountData.json mixes two saves";
            return std::nullopt;
        }
        auto net = Tool::JsonTool::LoadObject<Account::NetAccountData>(NetFile);
        if (!net || net->AchieveDatas.empty()) {
            problem = "NetAccountData.json is gone or empty";
            return std::nullopt;
        }
        saved.net = net->AchieveDatas.front().id;
        auto expectedNet = NetFor(saved.net);
        if (Engine::JsonRecord::Write(*net) != Engine::JsonRecord::Write(expectedNet)) {
            problem = "NetAccountData.json mixes two saves";
            return std::nullopt;
        }
    } catch (const Engine::AssetError& e) {
        problem = e.what();
        return std::nullopt;
    }
    Engine::StoredSettings::Open(Engine::Application::PersistentDataPath());
    auto setting = Engine::StoredSettings::GetString(SettingKey);
    auto kept = Engine::StoredSettings::GetInt(KeptKey);
    Engine::StoredSettings::Close();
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
    std::fputs("usage: crashsafety --data-dir DIR [--kills N] [--seed S]\n", stderr);
    return 2;
}

}

int main(int argc, char** argv)
{
    std::filesystem::path folder;
    int kills = 1000;
    unsigned seed = std::random_device {}();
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
        else
            return Usage();
    }
    if (folder.empty() || kills < 1)
        return Usage();

    Engine::Log::SetEchoToStandardError(false);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder);
    int damaged = 0;
    int listener = Engine::Log::AddListener([&damaged](std::string_view line) {
        if (line.find("cannot be read") != std::string_view::npos)
            ++damaged;
    });

    // The first iteration is saved before any child, and times the saves: a
    // kill lands anywhere in up to three iterations' time.
    Engine::StoredSettings::Open(folder);
    Engine::StoredSettings::SetInt(KeptKey, KeptValue);
    auto started = std::chrono::steady_clock::now();
    constexpr int TimedIterations = 20;
    for (int32_t i = 0; i < TimedIterations; ++i)
        Save(i);
    auto iterationTime = (std::chrono::steady_clock::now() - started) / TimedIterations;
    Engine::StoredSettings::Close();
    auto longestDelay = std::chrono::duration_cast<std::chrono::microseconds>(iterationTime * 3).count() + 1;

    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, longestDelay);
    Saved last { TimedIterations - 1, TimedIterations - 1, TimedIterations - 1 };
    int behind = 0;
    int temporaryFiles = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        int ready[2];
        if (::pipe(ready) != 0) {
            std::perror("crashsafety: pipe");
            return 1;
        }
        std::fflush(nullptr);
        pid_t child = ::fork();
        if (child < 0) {
            std::perror("crashsafety: fork");
            return 1;
        }
        if (child == 0) {
            ::close(ready[0]);
            RunChild(last.setting + 1, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        if (::read(ready[0], &byte, 1) != 1) {
            std::fputs("crashsafety: the child did not start\n", stderr);
            return 1;
        }
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "crashsafety: the child ended by itself (status %d)\n", status);
            return 1;
        }

        std::string problem;
        auto saved = ReadBack(problem);
        if (!saved || damaged > 0) {
            std::fprintf(stderr, "crashsafety: kill %d (seed %u) left a broken file: %s\n", kill, seed,
                damaged > 0 ? "a file was moved aside as damaged" : problem.c_str());
            return 1;
        }
        // Write order: local, then net, then the settings; each at most one save behind the one before.
        bool inOrder = saved->local >= last.local && saved->local >= saved->net && saved->net >= saved->setting
            && saved->local - saved->setting <= 1;
        if (!inOrder) {
            std::fprintf(stderr, "crashsafety: kill %d (seed %u): iterations %d/%d/%d after %d/%d/%d\n", kill, seed,
                saved->local, saved->net, saved->setting, last.local, last.net, last.setting);
            return 1;
        }
        behind += saved->local != saved->setting;
        last = *saved;
        temporaryFiles += RemoveTemporaryFiles(folder);
    }
    Engine::Log::RemoveListener(listener);
    std::printf("crashsafety: %d kills, every file whole after each; %d iterations saved; the files stood one save "
                "apart %d times; %d temporary files left by cut writes (removed); seed %u\n",
        kills, last.local + 1, behind, temporaryFiles, seed);
    return 0;
}
