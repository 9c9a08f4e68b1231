#include "CommandLine.h"
#include "GameSession.h"
#include "WindowLoop.h"
#include "engine/Assets/AssetLocations.h"
#include "engine/Assets/Language.h"
#include "engine/Audio/Audio.h"
#include "engine/Automation/ScriptError.h"
#include "engine/Automation/ScriptRunner.h"
#include "engine/Render/HeadlessRenderer.h"
#include "engine/Render/WindowRenderer.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/QuitSignals.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/FontLibrary.h"
#include "engine/UI/Input.h"
#include "platform/PlatformSettings.h"
#include "platform/PlatformTypes.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A release build leaves to the process's end what it frees anyway (the window, the pictures, the fonts):
// taking them apart first only delays the exit. The sanitizer builds take everything apart, so that
// their leak check still sees every leak.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define LR_SANITIZED 1
#endif
#endif
#if defined(NDEBUG) && !defined(LR_SANITIZED) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr bool FastExit = true;
#else
constexpr bool FastExit = false;
#endif
constexpr double MaxStartSeconds = 9e9;

// Tests pin the virtual wall clock, so a run draws the same reels every time.
bool PinWallClock()
{
    const char* start = std::getenv("LUCKYREELS_START_TIME");
    if (!start)
        return false;
    char* end = nullptr;
    double seconds = std::strtod(start, &end);
    // The system clock counts nanoseconds in 64 bits: past about 2262 it overflows.
    if (end == start || *end != '\0' || !(seconds >= 0) || seconds > MaxStartSeconds) {
        Engine::Log::Warn(std::string("LUCKYREELS_START_TIME is not a number of seconds since 1970 (\"") + start
            + "\"); the clock starts now");
        return false;
    }
    auto since = std::chrono::duration_cast<Engine::Time::WallClock::duration>(std::chrono::duration<double>(seconds));
    Engine::Time::SetWallClockStart(Engine::Time::WallClock::time_point(since));
    return true;
}

int NoDisplay(const char* why)
{
    std::fprintf(
        stderr, "luckyreels: no display could be opened (%s); run with --headless to play without a window\n", why);
    return 1;
}

// Draws the scene as it stands into a PNG of the canvas's size.
int SaveScreenshot(const Engine::Scene& scene, const std::filesystem::path& file)
{
    Engine::HeadlessRenderer renderer;
    renderer.Render(scene);
    auto saved = renderer.SaveScreenshot(file);
    if (!saved.IsError())
        return 0;
    std::fprintf(
        stderr, "luckyreels: cannot write the screenshot %s (%s)\n", file.c_str(), saved.GetError().Message().c_str());
    return 1;
}

// The script's runner, started: the platform's commands and screenshots are
// its own. Else null, with the exit code in `failure`.
std::unique_ptr<Engine::ScriptRunner> StartScript(Engine::Scene& scene, Engine::Player& player,
    const std::filesystem::path& file, int& failure, const std::function<void(Engine::ScriptRunner&)>& extend = nullptr)
{
    auto runner = std::make_unique<Engine::ScriptRunner>(scene, player, file.filename().string());
    Platform::AddScriptCommands(*runner);
    runner->SetScreenshot([&scene](const std::filesystem::path& shot) { return SaveScreenshot(scene, shot) == 0; });
    if (extend)
        extend(*runner);
    auto started = runner->StartFile(file);
    if (started.IsError()) {
        auto& error = started.GetError();
        if (error.kind == Engine::ScriptStartError::Kind::Unreadable) {
            std::fprintf(stderr, "luckyreels: cannot read the script %s (%s)\n", file.c_str(), error.message.c_str());
            failure = 2;
        } else {
            // A line the runner cannot use fails the run like a failed expectation, naming the line.
            std::fprintf(stderr, "luckyreels: %s\n", error.message.c_str());
            failure = 1;
        }
        return nullptr;
    }
    // A scripted run opens nothing outside the game; a link goes to the log, where scripts see it.
    Engine::Application::SetUrlOpener(Engine::Application::WriteUrlToLog);
    return runner;
}

int RunScript(Engine::Scene& scene, Engine::Player& player, const std::filesystem::path& file)
{
    int result = 0;
    auto runner = StartScript(scene, player, file, result);
    if (!runner)
        return result;
    while (StepScript(*runner, result))
        player.Tick(Engine::Player::DefaultFrameSeconds);
    return result;
}

int RunWindowed(Engine::Scene& scene, Engine::Player& player, const CommandLine& options)
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland) && !std::getenv("SDL_VIDEODRIVER"))
        return NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return NoDisplay(SDL_GetError());
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        SDL_Quit();
        return NoDisplay(("only the " + driver + " video driver is available").c_str());
    }
    auto placementFile = Engine::Application::PersistentDataPath() / Engine::WindowPlacement::FileName;
    auto stored = Engine::WindowPlacement::Read(placementFile);
    auto placement = Engine::WindowPlacement::Choose(stored, Engine::WindowRenderer::UsableBoundsOfDisplays());
    if (options.fullscreen)
        placement.fullscreen = *options.fullscreen;
    auto opened = Engine::WindowRenderer::Open(Engine::Tr("幸运三轮"), placement);
    if (opened.IsError()) {
        std::fprintf(stderr, "luckyreels: cannot open a window (%s); run with --headless to play without a window\n",
            opened.GetError().Message().c_str());
        SDL_Quit();
        return 1;
    }
    auto window = opened.ReleaseValue();
    // Frame time stops while the machine sleeps; the player's clock does not. A pinned clock runs from its
    // start on the frames' real time.
    if (!PinWallClock())
        Engine::Time::SetWallClockSource(Engine::Time::WallClockSource::System);
    player.SetInputPhase([&scene] { Engine::Input::ProcessFrame(scene); });
    WindowLoop::Options loopOptions { options.frames, std::nullopt, window->RendererSwitchReason() };
    // For benchmarks: each frame's time and the CPU's, written at exit to the file this names.
    const char* statsFile = std::getenv("LUCKYREELS_FRAME_STATS");
    if (statsFile && *statsFile)
        loopOptions.statsFile = statsFile;
    SdlWindow shownWindow(*window);
    auto loop = std::make_unique<WindowLoop>(scene, player, shownWindow, std::move(loopOptions));
    int result = 0;
    std::unique_ptr<Engine::ScriptRunner> script;
    auto windowCommands = [&loop](Engine::ScriptRunner& runner) { loop->AddCommands(runner); };
    if (options.script && !(script = StartScript(scene, player, *options.script, result, windowCommands))) {
        loop.reset();
        Engine::Audio::Close();
        window.reset();
        SDL_Quit();
        return result;
    }
    result = loop->Run(std::move(script));
    loop.reset();
    if (options.screenshot && SaveScreenshot(scene, *options.screenshot) != 0 && result == 0)
        result = 1;
    // Written while the window closes; the program waits for it before it exits. A window left where
    // the file has it already needs no write and no flush.
    if (window->Placement() != stored)
        Engine::BackgroundWriter::Shared().Submit(
            placementFile.string(),
            [placementFile, placement = window->Placement()] {
                return Engine::WindowPlacement::Write(placementFile, placement);
            },
            [](const Engine::ErrorOr<void>& saved) {
                if (saved.IsError())
                    Engine::Log::Warn("Cannot save the window placement: " + saved.GetError().Message());
            });
    // Closing the device would wait for its thread; the process's end takes it.
    Engine::Audio::CloseWithoutWaiting();
    if (FastExit) {
        // The display server closes the window with the connection; the saves still to come need none of it.
        (void)window.release();
        return result;
    }
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return result;
}

int AlreadyRunning(const std::filesystem::path& folder, const CommandLine& options)
{
    auto message = fmt::format("the game is already running on the data directory {}", folder.string());
    std::fprintf(stderr, "luckyreels: %s\n", message.c_str());
    // Started from a desktop menu, a windowed copy has no terminal to tell.
    if (!options.headless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "幸运三轮", ("The " + message + ".").c_str(), nullptr);
    return 1;
}

int RunHeadless(Engine::Scene& scene, Engine::Player& player, const CommandLine& options)
{
    PinWallClock();
    if (options.screen)
        scene.SetCanvasSize(Engine::CanvasScaler::CanvasSizeFor(*options.screen));
    // Nothing outside the game is opened; a link goes to the log, where scripts see it.
    Engine::Application::SetUrlOpener(Engine::Application::WriteUrlToLog);
    int result = 0;
    if (options.script) {
        result = RunScript(scene, player, *options.script);
        if (options.frames)
            player.RunHeadless(*options.frames);
    } else {
        // Only the last frame is wanted; it is drawn once the frames have run.
        player.RunHeadless(options.frames.value_or(-1));
    }
    if (options.screenshot && SaveScreenshot(scene, *options.screenshot) != 0 && result == 0)
        result = 1;
    return result;
}

}

int main(int argc, char** argv)
{
    auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.IsError()) {
        std::fprintf(stderr, "luckyreels: %s\n%s", parsed.GetError().Message().c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    const CommandLine& options = *parsed;
    if (options.help) {
        std::fputs(CommandLine::Help().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("luckyreels %s\n", LR_VERSION);
        return 0;
    }
    // A window draws text at its first frame: fontconfig's start and the faces' opening overlap the scene's
    // loading and the window's.
    if (!options.headless)
        Engine::FontLibrary::FindAhead();
    if (options.verbose)
        Engine::Log::SetEchoToStandardError(Engine::Log::Echo::Everything);
    auto platformSettings = Platform::PlatformSettings::Load(options.platformConfig);
    if (platformSettings.IsError()) {
        std::fprintf(stderr, "luckyreels: %s\n", platformSettings.GetError().Message().c_str());
        return 2;
    }
    auto session = GameSession::Start({
        .dataDirectory = options.dataDirectory,
        .platformSettings = std::move(*platformSettings),
        .lockDataFolder = true,
        .logFile = true,
        .quitSignals = true,
    });
    int result = 0;
    if (session.IsError()) {
        auto error = session.ReleaseError();
        if (error.kind == GameSession::StartError::Kind::AlreadyRunning)
            return AlreadyRunning(error.message, options);
        std::fprintf(stderr, "luckyreels: cannot load the game: %s (assets looked for in %s)\n", error.message.c_str(),
            Engine::AssetLocations::AssetsSearched().c_str());
        result = 1;
    } else {
        auto game = session.ReleaseValue();
        if (options.headless)
            result = RunHeadless(game->GetScene(), game->GetPlayer(), options);
        else
            result = RunWindowed(game->GetScene(), game->GetPlayer(), options);
    }
    // A script that a signal cut short did not see its expectations through.
    if (options.script && Engine::QuitSignals::Received() != 0)
        result = 128 + Engine::QuitSignals::Received();
    if (FastExit) {
        // Every save is on disk and the log closed: nothing is left that a static's destructor must do.
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
