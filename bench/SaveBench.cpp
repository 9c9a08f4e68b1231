// Saves of the account: one synchronous save of both files, the frame
// thread's share of a save handed to the writer thread, and a minute of
// automatic play of the real game, headless, with skipped animations, over a
// disk whose flushes return at once, one whose flushes take 50 ms, and the real one.
// Beside them the longest frame from the privacy terms to the main menu (the
// acceptance, the login and the new account all write files) on both disks.
//   build/SaveBench
#include "Account/AccountComponent.h"
#include "Account/AccountSystem.h"
#include "app/GameSession.h"
#include "app/ScratchSession.h"
#include "engine/Automation/ScriptParser.h"
#include "engine/Automation/ScriptRunner.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/StoredSettings.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Input.h"
#include "platform/PlatformTypes.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Flushes that take as long as a slow phone's storage, or no time at all.
std::atomic<int> s_flushMilliseconds { 0 };
std::atomic<long> s_flushes { 0 };

int TimedFlush(int)
{
    ++s_flushes;
    if (int milliseconds = s_flushMilliseconds.load(); milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return 0;
}

class FlushTime {
public:
    explicit FlushTime(int milliseconds)
    {
        s_flushMilliseconds = milliseconds;
        s_flushes = 0;
        Engine::AtomicFile::SetFlushCall(&TimedFlush);
    }
    ~FlushTime() { Engine::AtomicFile::SetFlushCall(nullptr); }
    FlushTime(const FlushTime&) = delete;
    FlushTime& operator=(const FlushTime&) = delete;
};

// The real game over a fresh data folder, logged in, in the first level with
// skipped animations and automatic play running.
class PlayingGame {
public:
    enum class Start { Playing, AtPrivacyTerms };

    explicit PlayingGame(Start start = Start::Playing)
    {
        m_data = std::filesystem::temp_directory_path() / ("lr-save-bench-game-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_data);
        std::filesystem::create_directories(m_data);
        auto started = GameSession::Start({
            .dataDirectory = m_data,
            .platformScreens = false,
            .oneOfMany = true,
            .beforeGame =
                [this, start] {
                    if (start == Start::Playing)
                        Engine::StoredSettings::SetInt("Accept", 1);
                    m_listener = Engine::Log::AddListener(
                        [this](std::string_view line) { saveLines += line.starts_with("保存数据："); });
                },
        });
        if (started.IsError())
            throw std::runtime_error("the game did not start: " + started.GetError().message);
        m_session = started.ReleaseValue();
        auto& scene = m_session->GetScene();
        m_session->GetPlayer().SetInputPhase([this, &scene] {
            // From one frame's input to the next: the whole frame, whatever in it waited.
            auto now = std::chrono::steady_clock::now();
            if (m_lastFrame)
                longestFrame = std::max(longestFrame, std::chrono::duration<double>(now - *m_lastFrame).count());
            m_lastFrame = now;
            Engine::Input::ProcessFrame(scene);
        });
        m_runner = std::make_unique<Engine::ScriptRunner>(scene, m_session->GetPlayer(), "SaveBench");
        Platform::AddScriptCommands(*m_runner);
        if (start == Start::AtPrivacyTerms)
            return;
        Run("frames 5\nplatform login-as 小明\nplatform age 30\nclick loginAccountButton\nwait 1\n"
            "click newGameButton\nframes 3\nclick levelGameObject\nframes 2\nclick skipAnimToggle\n"
            "click autoButton\nframes 1\nexpect-visible stopButton\n");
        m_runner->ClearLog();
        saveLines = 0;
    }
    ~PlayingGame()
    {
        m_runner.reset();
        m_session.reset();
        Engine::Log::RemoveListener(m_listener);
        std::filesystem::remove_all(m_data);
    }
    PlayingGame(const PlayingGame&) = delete;
    PlayingGame& operator=(const PlayingGame&) = delete;

    void Run(const std::string& script)
    {
        m_runner->Run(Engine::ScriptParser::Parse(script, "SaveBench", m_runner->ExtensionWords()));
    }
    void Play(double seconds) { m_session->GetPlayer().RunHeadless(static_cast<int64_t>(seconds * 60 + 0.5)); }
    void WaitForSaves()
    {
        m_session->GetScene().FindObjectOfType<Account::AccountComponent>()->accountSystem.WaitForSaves();
        Engine::BackgroundWriter::Shared().Wait();
    }

    long saveLines { 0 };
    double longestFrame { 0 };

private:
    std::optional<std::chrono::steady_clock::time_point> m_lastFrame;
    std::filesystem::path m_data;
    int m_listener { 0 };
    std::unique_ptr<GameSession> m_session;
    std::unique_ptr<Engine::ScriptRunner> m_runner;
};

// The wall time of 60 s of automatic play on the virtual clock. The writer's
// last save is waited for after the clock stops: counted apart, as "drain_ms".
void PlayAMinute(benchmark::State& state)
{
    for (auto _ : state) {
        PlayingGame game;
        long flushesBefore = s_flushes;
        auto started = std::chrono::steady_clock::now();
        game.Play(60);
        auto played = std::chrono::steady_clock::now();
        game.WaitForSaves();
        auto drained = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(played - started).count());
        state.counters["saves_handed_over"] = static_cast<double>(game.saveLines / 2);
        state.counters["flushes"] = static_cast<double>(s_flushes - flushesBefore);
        state.counters["drain_ms"] = std::chrono::duration<double, std::milli>(drained - played).count();
    }
}

// Flushes of `range(0)` ms: 0 returns at once.
void AutomaticPlayMinute(benchmark::State& state)
{
    Engine::Log::SetEchoToStandardError(Engine::Log::Echo::Nothing);
    FlushTime flushTime(static_cast<int>(state.range(0)));
    PlayAMinute(state);
}
BENCHMARK(AutomaticPlayMinute)
    ->ArgName("flush_ms")
    ->Arg(0)
    ->Arg(50)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The longest frame from the privacy terms to the main menu of a new account:
// the acceptance, the platform's login records and the account's first save
// all write files. Flushes of `range(0)` ms; 0 returns at once.
void PrivacyTermsToMainMenu(benchmark::State& state)
{
    Engine::Log::SetEchoToStandardError(Engine::Log::Echo::Nothing);
    FlushTime flushTime(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PlayingGame game(PlayingGame::Start::AtPrivacyTerms);
        long flushesBefore = s_flushes;
        auto started = std::chrono::steady_clock::now();
        game.Run("frames 3\nclick acceptButton\nframes 5\nplatform login-as 小明\nplatform age 30\n"
                 "click loginAccountButton\nwait 1\nclick newGameButton\nframes 3\nexpect-visible /UI/Main\n");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        game.WaitForSaves();
        state.counters["longest_frame_ms"] = game.longestFrame * 1000;
        state.counters["flushes"] = static_cast<double>(s_flushes - flushesBefore);
    }
}
BENCHMARK(PrivacyTermsToMainMenu)
    ->ArgName("flush_ms")
    ->Arg(0)
    ->Arg(50)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void AutomaticPlayMinuteRealDisk(benchmark::State& state)
{
    Engine::Log::SetEchoToStandardError(Engine::Log::Echo::Nothing);
    PlayAMinute(state);
    // No seam counts the real disk's flushes.
    state.counters.erase("flushes");
}
BENCHMARK(AutomaticPlayMinuteRealDisk)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// What a save costs the frame thread: its log lines, the texts, the hand-over.
void HandOverOneSave(benchmark::State& state)
{
    Engine::Log::SetEchoToStandardError(Engine::Log::Echo::Nothing);
    FlushTime flushTime(0);
    ScratchSession files(ScratchSession::Start::FolderAlone);
    Account::AccountSystem system;
    system.CreateAndSaveGameData();
    auto bean = system.GetAccountData();
    float gold = 1000;
    for (auto _ : state) {
        bean->NetData->Gold = gold += 5;
        bean->isDirty = true;
        system.Update();
    }
}
BENCHMARK(HandOverOneSave)->Unit(benchmark::kMicrosecond);

// One synchronous save of the account: both files written whole, flushed to
// disk and renamed into place; on the real disk, or with flushes of 50 ms.
void SaveBothAccountFilesWith(benchmark::State& state, std::optional<int> flushMilliseconds)
{
    Engine::Log::SetEchoToStandardError(Engine::Log::Echo::Nothing);
    std::optional<FlushTime> flushTime;
    if (flushMilliseconds)
        flushTime.emplace(*flushMilliseconds);
    ScratchSession files(ScratchSession::Start::FolderAlone);
    Account::AccountSystem system;
    system.CreateAndSaveGameData();
    auto bean = system.GetAccountData();
    for (int i = 0; i < 8; ++i) {
        Achieve::AchieveData data;
        data.id = i;
        data.progress.push_back(std::make_shared<Achieve::ProgressData>("Spin", 100));
        bean->NetData->AchieveDatas.push_back(data);
    }
    float gold = 1000;
    for (auto _ : state) {
        bean->NetData->Gold = gold += 5;
        benchmark::DoNotOptimize(system.SaveData(*bean));
    }
}
void SaveBothAccountFiles(benchmark::State& state)
{
    SaveBothAccountFilesWith(state, std::nullopt);
}
BENCHMARK(SaveBothAccountFiles)->Unit(benchmark::kMicrosecond);

void SaveBothAccountFilesSlowDisk(benchmark::State& state)
{
    SaveBothAccountFilesWith(state, 50);
}
BENCHMARK(SaveBothAccountFilesSlowDisk)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
