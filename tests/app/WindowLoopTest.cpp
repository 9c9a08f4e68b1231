/*
 * Runs WindowLoop against a fake window and a clock that the tests move themselves, then checks
 * counts of frames, draws and sleeps, the log and the exit status. In each frame the fixture's
 * input phase notes the time, adds 2 ms of work and calls onTick, where a test can stall the
 * clock, queue a window event or raise a signal. A queued event reaches the loop at a later poll.
 * Tests that go through a table of cases use one fixture for them, so they clear its records in
 * between.
 */
#include "app/WindowLoop.h"

#include "engine/Automation/ScriptParser.h"
#include "engine/Automation/ScriptRunner.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/QuitSignals.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"

#include <SDL.h>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// A window that shows, hides and quits when told, as SDL would tell the loop: by events at the next poll.
class FakeWindow : public WindowLoop::Window {
public:
    bool PollEvent(SDL_Event& event) override
    {
        if (events.empty())
            return false;
        event = events.front();
        events.pop_front();
        // The window counts as open from the moment the loop takes this event, not from when it
        // was queued.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SHOWN)
            open = true;
        return true;
    }
    void HandleEvent(const SDL_Event&) override { ++handled; }
    bool Render(Engine::Scene&) override
    {
        ++draws;
        return true;
    }
    bool IsOpen(uint32_t) const override { return open; }
    // Changes nothing by itself: it queues the event, and the loop learns of it at a later poll.
    void SetShown(uint32_t, bool shown) override
    {
        PushWindowEvent(shown ? SDL_WINDOWEVENT_SHOWN : SDL_WINDOWEVENT_HIDDEN);
    }
    void FirstFrameShown() override { firstShown.push_back(*ticks); }

    void PushWindowEvent(SDL_WindowEventID id)
    {
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        events.push_back(event);
    }
    void PushQuit()
    {
        SDL_Event event {};
        event.type = SDL_QUIT;
        events.push_back(event);
    }

    std::deque<SDL_Event> events;
    bool open { false };
    int handled { 0 };
    int draws { 0 };
    // The frames ticked when the loop said the first frame had shown.
    std::vector<size_t> firstShown;
    // Points at the fixture's count and must be set before the loop runs, as FirstFrameShown reads
    // through it.
    const size_t* ticks { nullptr };
};

// The game's loop against a fake window and a clock that moves only when a frame works (2 ms) or sleeps.
class WindowLoopTest : public testing::Test {
protected:
    WindowLoopTest()
    {
        window.ticks = &tickCount;
        // An opened window shows itself first.
        window.PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
        // Stands for the frame's work. The time is noted before the clock moves, so `ticks` holds
        // the moments frames begin, and frames are numbered from 1 because the size is taken after
        // the push.
        player.SetInputPhase([this] {
            ticks.push_back(now);
            tickCount = ticks.size();
            deltas.push_back(Engine::Time::UnscaledDeltaTime());
            now += milliseconds(2);
            if (onTick)
                onTick(ticks.size());
        });
        // The listener writes into this fixture, so the destructor has to take it out again.
        logListener = Engine::Log::AddListener([this](std::string_view line) { log.emplace_back(line); });
    }
    ~WindowLoopTest() override
    {
        Engine::Log::RemoveListener(logListener);
        // The quit request and the received signal belong to the process, not to the fixture; left
        // set, they would reach the next test.
        Engine::Application::ResetQuit();
        Engine::QuitSignals::ResetReceived();
    }

    FramePacer::Timing Timing()
    {
        // The sleep wakes exactly when due. A time already past leaves the clock alone but still
        // counts as a sleep.
        return { [this] { return now; },
            [this](Clock::time_point due) {
                ++sleeps;
                if (due > now)
                    now = due;
            } };
    }

    // Runs the loop for `frames` (after the script, with one); the script's lines as a file holds them.
    int Run(std::optional<int64_t> frames, const char* script = nullptr, WindowLoop::Options options = {})
    {
        options.frames = frames;
        WindowLoop loop(scene, player, window, options, Timing());
        std::unique_ptr<Engine::ScriptRunner> runner;
        if (script) {
            runner = std::make_unique<Engine::ScriptRunner>(scene, player, "test.txt");
            // The loop's own commands must be added before the script is parsed, since the parser
            // is given the extension words the runner then knows.
            loop.AddCommands(*runner);
            runner->Start(Engine::ScriptParser::Parse(script, "test.txt", runner->ExtensionWords()));
        }
        // Without a script the runner is null, and the frame count alone decides the length of the
        // run.
        return loop.Run(std::move(runner));
    }

    std::vector<std::string> LinesHolding(const std::string& text) const
    {
        std::vector<std::string> lines;
        for (const auto& line : log)
            if (line.find(text) != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    Engine::Scene scene;
    // Built from `scene`, so it must stay declared after it.
    Engine::Player player { scene };
    FakeWindow window;
    Clock::time_point now { Clock::time_point() + std::chrono::hours(1) };
    int sleeps { 0 };
    std::vector<Clock::time_point> ticks;
    size_t tickCount { 0 };
    std::vector<float> deltas;
    std::function<void(size_t tick)> onTick;
    std::vector<std::string> log;
    int logListener { 0 };
};

TEST_F(WindowLoopTest, FramesCountsTheFramesAfterTheScriptAndAScriptAloneEndsTheRun)
{
    struct Case {
        const char* name;
        const char* script;
        std::optional<int64_t> frames;
        size_t ticks;
    };
    // The two lengths add up: 3 frames of script and then 5 make 8. A script without a frame count
    // ends the run when it is done.
    const Case cases[] = {
        { "--frames 5, no script", nullptr, 5, 5 },
        { "--frames 0, no script", nullptr, 0, 0 },
        { "a script of 3 frames, then --frames 5", "frames 3\n", 5, 8 },
        { "a script of 3 frames without --frames", "frames 3\n", std::nullopt, 3 },
        { "a script of no frames, then --frames 2", "# nothing\n", 2, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that its frames are numbered from 1 again.
        ticks.clear();
        window.draws = 0;
        EXPECT_EQ(Run(c.frames, c.script), 0);
        EXPECT_EQ(ticks.size(), c.ticks);
        EXPECT_EQ(window.draws, static_cast<int>(c.ticks));
    }
}

TEST_F(WindowLoopTest, AFailedScriptEndsTheRunAtOnceEvenWithFramesToGo)
{
    testing::internal::CaptureStderr();
    // The expectation on the script's second line fails after 2 frames. Neither the 3 frames
    // behind it nor the 5 asked for are run, and the exit status is 1.
    EXPECT_EQ(Run(5, "frames 2\nexpect-log never written\nframes 3\n"), 1);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ticks.size(), 2U);
    EXPECT_NE(printed.find("luckyreels: test.txt:2: "), std::string::npos) << printed;
}

TEST_F(WindowLoopTest, AHiddenWindowIsNotDrawnWhileItsFramesGoOnAtTheRefreshAndShownAgainItSaysHowMany)
{
    EXPECT_EQ(
        Run(std::nullopt,
            "frames 2\nwindow hide\nframes 3\nwindow show\nframes 2\nwindow hide\nframes 2\nwindow show\nframes 1\n"),
        0);
    // A frame's commands run before it, and hidden and shown take effect at the next frame's events, as SDL's do:
    // hidden in the third frame and shown in the sixth, the fourth to sixth go undrawn; then the ninth and tenth.
    ASSERT_EQ(ticks.size(), 10U);
    // Ten frames less the 3 and the 2 that went undrawn.
    EXPECT_EQ(window.draws, 5);
    EXPECT_EQ(LinesHolding("window hidden"), std::vector<std::string>(2, "window hidden: frames go on undrawn"));
    EXPECT_EQ(LinesHolding("window shown"),
        (std::vector<std::string> { "window shown: drawing again after 3 frames undrawn",
            "window shown: drawing again after 2 frames undrawn" }));
    // The script decides the end here, so the tenth frame is followed by a wait too, unlike the
    // last frame of a run with a frame count.
    EXPECT_EQ(sleeps, 10);
    // The second frame is due a period after the first one's work, the others a period after the last was due.
    for (size_t i = 2; i < ticks.size(); ++i)
        EXPECT_NEAR(std::chrono::duration<double>(ticks[i] - ticks[i - 1]).count(), 1.0 / 60, 1e-6) << "frame " << i;
}

TEST_F(WindowLoopTest, HiddenOrMinimisedFramesCountTowardFrames)
{
    struct Case {
        const char* name;
        SDL_WindowEventID away;
    };
    const Case cases[] = { { "hidden", SDL_WINDOWEVENT_HIDDEN }, { "minimised", SDL_WINDOWEVENT_MINIMIZED } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ticks.clear();
        log.clear();
        window.draws = 0;
        // Queued during the second frame, the event is taken before the third is drawn: frames 1
        // and 2 are drawn, 3 to 6 just ticked.
        onTick = [&](size_t tick) {
            if (tick == 2)
                window.PushWindowEvent(c.away);
        };
        EXPECT_EQ(Run(6), 0);
        EXPECT_EQ(ticks.size(), 6U);
        EXPECT_EQ(window.draws, 2);
        EXPECT_EQ(LinesHolding("window hidden").size(), 1U);
        // The window does not come back before the run ends, so no line tells of it.
        EXPECT_TRUE(LinesHolding("window shown").empty());
        // Waits in the queue for the next run, which takes it first and so starts with the window
        // on show again.
        window.PushWindowEvent(c.away == SDL_WINDOWEVENT_HIDDEN ? SDL_WINDOWEVENT_SHOWN : SDL_WINDOWEVENT_RESTORED);
        // The hook refers to this round's `c`, so it must not outlive the round.
        onTick = nullptr;
    }
}

TEST_F(WindowLoopTest, FramesAreCappedAtTheRefreshAndEachTicksTheTimeSinceTheLast)
{
    // The 60th frame stalls for a tenth of a second.
    onTick = [this](size_t tick) {
        // Comes on top of the 2 ms of work already added, so the stalled frame takes 102 ms, far
        // past the time the next one is due.
        if (tick == 60)
            now += milliseconds(100);
    };
    EXPECT_EQ(Run(120), 0);
    ASSERT_EQ(ticks.size(), 120U);
    // No wait after the last frame asked for: it would only hold up the exit.
    EXPECT_EQ(sleeps, 119);
    // The second frame is due a period after the first one's work, the others a period after the last was due;
    // after the stall the count starts afresh.
    for (size_t i = 2; i < ticks.size(); ++i) {
        // Index 60 is the 61st frame, whose distance from the one before is the stall and not a
        // period.
        if (i == 60)
            continue;
        EXPECT_NEAR(std::chrono::duration<double>(ticks[i] - ticks[i - 1]).count(), 1.0 / 60, 1e-6) << "frame " << i;
    }
    // Starts at 1 because the first frame has no earlier one to measure from. The stalled frame is
    // included: the delta must tell the real time there too.
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_NEAR(deltas[i], std::chrono::duration<double>(ticks[i] - ticks[i - 1]).count(), 1e-5) << "frame " << i;
    // 2 ms of work and 100 ms of stall, with no wait added: the frame was overdue and began at
    // once.
    EXPECT_NEAR(deltas[60], 0.102, 1e-5);
}

TEST_F(WindowLoopTest, TheFirstFrameShownIsToldOnceBeforeTheSecondFrame)
{
    EXPECT_EQ(Run(5), 0);
    // One entry means one call, and its value 1 means that a single frame had been ticked by then.
    EXPECT_EQ(window.firstShown, std::vector<size_t> { 1 });
}

TEST_F(WindowLoopTest, AQuitEndsTheRunAfterTheFrameItCameIn)
{
    struct Case {
        const char* name;
        const char* script;
        // Before the frame numbered this one: 0 for none.
        size_t closeAt;
        size_t signalAt;
        size_t ticks;
    };
    // A close queued during frame 3 is taken in frame 4, which still runs, so 4 frames tick. A
    // signal raised during frame 3 ends the run after that same frame. The script quits after 2
    // frames, the frame the quit came in makes the third, and its last 5 are never run.
    const Case cases[] = {
        { "the window closed", nullptr, 3, 0, 4 },
        { "a signal", nullptr, 0, 3, 3 },
        { "a script's quit", "frames 2\nquit\nframes 5\n", 0, 0, 3 },
    };
    // Must come before the first raise: without a handler, SIGTERM would end the test program.
    Engine::QuitSignals::Install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ticks.clear();
        onTick = [&](size_t tick) {
            // Frames are numbered from 1, so a 0 in the table never matches.
            if (tick == c.closeAt)
                window.PushQuit();
            if (tick == c.signalAt)
                std::raise(SIGTERM);
        };
        // Ten frames are asked for, more than any case expects, so a smaller count shows that the
        // quit ended the run. A quit is no failure: the status is 0.
        EXPECT_EQ(Run(10, c.script), 0);
        EXPECT_EQ(ticks.size(), c.ticks);
        EXPECT_TRUE(Engine::Application::IsQuitRequested());
        EXPECT_EQ(Engine::QuitSignals::Received(), c.signalAt ? SIGTERM : 0);
        // Both would otherwise still be set when the next case starts its run.
        Engine::Application::ResetQuit();
        Engine::QuitSignals::ResetReceived();
    }
    onTick = nullptr;
}

TEST_F(WindowLoopTest, WindowCommandsTellWhatTheyCannotDo)
{
    struct Case {
        const char* name;
        const char* script;
        bool shown;
        const char* error;
    };
    const Case cases[] = {
        { "before the window has shown", "window hide\n", false, "test.txt:1: window: the window is not open yet" },
        { "a word it does not take", "frames 1\nwindow spin\n", true,
            "test.txt:2: window: 'window' takes hide, show or measure, not 'spin'" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's constructor has already queued a shown event, which would open the window
        // in the first case. Together with resetting `open`, this makes each case start from a
        // window not yet shown.
        window.events.clear();
        window.open = false;
        if (c.shown)
            window.PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run(std::nullopt, c.script), 1);
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find(std::string("luckyreels: ") + c.error), std::string::npos) << printed;
    }
}

// A folder that lives as long as the object. It is emptied at the start too, so files left by an
// earlier process with the same id cannot be mistaken for this test's.
class TemporaryFolder {
public:
    TemporaryFolder()
        : path(std::filesystem::temp_directory_path() / ("window-loop-test-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

TEST_F(WindowLoopTest, TheFrameFiguresAreWrittenAtTheEndFromTheLastMeasure)
{
    TemporaryFolder folder;
    auto file = folder.path / "frames.json";
    WindowLoop::Options options;
    options.statsFile = file;
    // 3 frames, then 4, then the 2 asked for make 9 in all. Measuring starts afresh after the
    // first 3, so the figures cover 4 + 2 = 6.
    EXPECT_EQ(Run(2, "frames 3\nwindow measure\nframes 4\n", options), 0);
    ASSERT_EQ(ticks.size(), 9U);
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // Searching backwards from position 0 can match just the start of the line. The figures after
    // the two counts are left unchecked.
    EXPECT_EQ(line.rfind("{\"frames\": 6, \"drawn\": 6, ", 0), 0U) << line;
    // The file holds a single line.
    EXPECT_FALSE(std::getline(in, line));

    // A folder cannot be opened for writing as a file. The run still ends with 0, and the failure
    // is told on standard error.
    options.statsFile = folder.path;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(1, nullptr, options), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "luckyreels: cannot write the frame figures to " + folder.path.string() + "\n");
}

}
