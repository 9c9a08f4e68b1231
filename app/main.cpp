#include "CommandLine.h"
#include "FrameLoop.h"
#include "GameTypes.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetLocations.h"
#include "engine/Audio/Audio.h"
#include "engine/Automation/ScriptError.h"
#include "engine/Automation/ScriptParser.h"
#include "engine/Automation/ScriptRunner.h"
#include "engine/Render/HeadlessRenderer.h"
#include "engine/Render/WindowRenderer.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/DataFolderLock.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/MainThreadQueue.h"
#include "engine/Runtime/QuitSignals.h"
#include "engine/Runtime/StoredSettings.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/TypeRegistry.h"
#include "engine/UI/EngineTypes.h"
#include "engine/UI/FontLibrary.h"
#include "engine/UI/Input.h"
#include "platform/PlatformFrameDriver.h"
#include "platform/PlatformSdk.h"
#include "platform/PlatformSettings.h"
#include "platform/Screens/PlatformScreens.h"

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

constexpr const char* MainScene = "Scenes/Main.scene";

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

// The scene the game starts from, and the platform's own frame driver beside it.
bool LoadScene(Engine::Scene& scene)
{
    try {
        scene.Load(Engine::AssetDatabase::Main().LoadScene(MainScene));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "luckyreels: cannot load the game: %s (assets looked for in %s)\n", e.what(),
            Engine::AssetLocations::AssetsSearched().c_str());
        return false;
    }
    scene.CreateGameObject("Platform").AddComponent<Platform::PlatformFrameDriver>();
    Platform::PlatformSdk::Instance().SetScreens(Platform::PlatformScreens::Create(scene));
    return true;
}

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

// Draws the scene as it stands into a PNG of the reference size.
int SaveScreenshot(const Engine::Scene& scene, const std::filesystem::path& file)
{
    Engine::HeadlessRenderer renderer;
    renderer.Render(scene);
    if (renderer.SaveScreenshot(file))
        return 0;
    std::fprintf(stderr, "luckyreels: cannot write the screenshot %s\n", file.c_str());
    return 1;
}

// The script's runner, started: the platform's commands and screenshots are
// its own. Else null, with the exit code in `failure`.
std::unique_ptr<Engine::ScriptRunner> StartScript(Engine::Scene& scene, Engine::Player& player,
    const std::filesystem::path& file, int& failure, const std::function<void(Engine::ScriptRunner&)>& extend = nullptr)
{
    auto text = Engine::ScriptParser::ReadFile(file);
    if (text.IsError()) {
        std::fprintf(
            stderr, "luckyreels: cannot read the script %s (%s)\n", file.c_str(), text.GetError().Message().c_str());
        failure = 2;
        return nullptr;
    }
    auto runner = std::make_unique<Engine::ScriptRunner>(scene, player, file.filename().string());
    runner->AddExtension("platform", [](const std::string& command) {
        // The runner passes the words after "platform"; the platform reads whole lines.
        return Platform::PlatformSdk::Instance().GetScript().Execute("platform " + command);
    });
    runner->SetScreenshot([&scene](const std::filesystem::path& shot) { return SaveScreenshot(scene, shot) == 0; });
    if (extend)
        extend(*runner);
    try {
        runner->Start(Engine::ScriptParser::Parse(*text, file.filename().string(), runner->ExtensionWords()));
    } catch (const Engine::ScriptError& e) {
        // A line the runner cannot use fails the run like a failed expectation, naming the line.
        std::fprintf(stderr, "luckyreels: %s\n", e.what());
        failure = 1;
        return nullptr;
    }
    // A scripted run opens nothing outside the game; a link goes to the log, where scripts see it.
    Engine::Application::SetUrlOpener(Engine::Application::WriteUrlToLog);
    return runner;
}

// One step of a running script before a frame: false once it is over, with a failure printed and in `result`.
bool StepScript(Engine::ScriptRunner& runner, int& result)
{
    try {
        return runner.Step();
    } catch (const Engine::ScriptError& e) {
        std::fprintf(stderr, "luckyreels: %s\n", e.what());
        result = 1;
        return false;
    }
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
    auto opened = Engine::WindowRenderer::Open("幸运三轮", placement);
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
    FramePacer pacer;
    pacer.SetRendererReason(window->RendererSwitchReason());
    bool drawn = false;
    // A window no one can see is not drawn; the game's clock goes on.
    player.SetRenderPhase([&] { drawn = pacer.Visible() && window->Render(scene); });
    int result = 0;
    std::unique_ptr<Engine::ScriptRunner> script;
    // For benchmarks: each frame's time and the CPU's, written at exit to the file this names.
    const char* statsFile = std::getenv("LUCKYREELS_FRAME_STATS");
    const bool keepStats = statsFile && *statsFile;
    FrameStats stats;
    // Only a window can be hidden and shown again: `window hide`, `window show`; `window measure` starts
    // the frame figures afresh.
    auto windowCommands = [&pacer, &stats](Engine::ScriptRunner& runner) {
        runner.AddExtension("window", [&pacer, &stats](const std::string& command) -> std::string {
            if (command == "measure") {
                stats = FrameStats();
                return {};
            }
            SDL_Window* shown = SDL_GetWindowFromID(pacer.WindowId());
            if (!shown)
                return "the window is not open yet";
            if (command == "hide")
                SDL_HideWindow(shown);
            else if (command == "show")
                SDL_ShowWindow(shown);
            else
                return "'window' takes hide, show or measure, not '" + command + "'";
            return {};
        });
    };
    if (options.script && !(script = StartScript(scene, player, *options.script, result, windowCommands))) {
        player.SetRenderPhase(nullptr);
        Engine::Audio::Close();
        window.reset();
        SDL_Quit();
        return result;
    }

    using Clock = FramePacer::Clock;
    auto last = Clock::now();
    // With a script, --frames counts the frames after it.
    int64_t frames = 0;
    int64_t undrawn = 0;
    int64_t shown = 0;
    bool visible = true;
    while (!Engine::Application::IsQuitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                Engine::Application::Quit();
            window->HandleEvent(event);
            pacer.HandleEvent(event);
        }
        if (visible != pacer.Visible()) {
            visible = pacer.Visible();
            if (visible)
                Engine::Log::Write(fmt::format("window shown: drawing again after {} frames undrawn", undrawn));
            else
                Engine::Log::Write("window hidden: frames go on undrawn");
            undrawn = 0;
        }
        if (script && !StepScript(*script, result)) {
            script.reset();
            if (!options.frames || result != 0)
                break;
        }
        if (!script && options.frames && frames >= *options.frames)
            break;
        // The first screen needs no sound: after it is shown, the first sound opens the device and makes the sounds.
        if (shown == 1)
            Engine::Audio::OpenAtFirstSound();
        auto now = Clock::now();
        player.Tick(std::chrono::duration<double>(now - last).count());
        ++shown;
        last = now;
        if (!script)
            ++frames;
        if (!visible)
            ++undrawn;
        // Kept only for a run that asked for them: a day of play would pile up every frame's time.
        if (keepStats)
            stats.Add(std::chrono::duration<double>(Clock::now() - now).count(), drawn);
        // After the last frame asked for, a wait for the next one would only hold up the exit.
        if (!script && options.frames && frames >= *options.frames)
            break;
        // Presents that return at once (no vsync, or nothing to present) would spin the CPU.
        pacer.WaitForNextFrame();
    }
    if (keepStats && !stats.Write(statsFile))
        std::fprintf(stderr, "luckyreels: cannot write the frame figures to %s\n", statsFile);
    player.SetRenderPhase(nullptr);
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
    // Nothing outside the game is opened; a link goes to the log, where scripts see it.
    Engine::Application::SetUrlOpener(Engine::Application::WriteUrlToLog);
    player.SetInputPhase([&scene] { Engine::Input::ProcessFrame(scene); });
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
    CommandLine options;
    std::string error = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!error.empty()) {
        std::fprintf(stderr, "luckyreels: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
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
    std::optional<Platform::PlatformSettings> platformSettings;
    try {
        platformSettings = Platform::PlatformSettings::Load(options.platformConfig);
    } catch (const Platform::PlatformSettingsError& e) {
        std::fprintf(stderr, "luckyreels: %s\n", e.what());
        return 2;
    }
    Engine::RegisterEngineTypes();
    RegisterGameTypes();
    Engine::TypeRegistry::Register<Platform::PlatformFrameDriver>();

    auto dataDirectory = Engine::Application::ResolveDataDirectory(options.dataDirectory);
    // Before anything in the folder is touched: the copy already playing there owns its files.
    auto lock = Engine::DataFolderLock::Acquire(dataDirectory);
    if (!lock.IsError() && lock.Value() == Engine::DataFolderLock::Outcome::HeldElsewhere)
        return AlreadyRunning(dataDirectory, options);
    Engine::Application::SetPersistentDataPath(dataDirectory);
    Engine::Log::OpenFile(dataDirectory);
    if (lock.IsError())
        Engine::Log::Warn(lock.GetError().Message() + "; another copy of the game could play on the same saves");
    // A save cut short by a crash leaves its temporary file; the real one is whole. The platform
    // drops those of its own folder.
    Engine::AtomicFile::RemoveLeftovers(dataDirectory);
    Engine::StoredSettings::Open(dataDirectory);
    // The scene goes at the end of the block below; with it the account's writer, once its last save is written.
    Engine::QuitSignals::Install();

    int result = 0;
    {
        Platform::PlatformSdk platform(*platformSettings, dataDirectory);
        Platform::PlatformSdk::Install(&platform);
        Engine::Scene scene;
        Engine::Player player(scene);
        if (!LoadScene(scene))
            result = 1;
        else if (options.headless)
            result = RunHeadless(scene, player, options);
        else
            result = RunWindowed(scene, player, options);
        Platform::PlatformSdk::Install(nullptr);
    }
    // The device's files still on the shared writer reach the disk, and are told, before the log closes.
    Engine::BackgroundWriter::Shared().Wait();
    Engine::BackgroundWriter::Shared().DeliverReports();
    // A script that a signal cut short did not see its expectations through.
    if (options.script && Engine::QuitSignals::Received() != 0)
        result = 128 + Engine::QuitSignals::Received();
    // What the platform abandoned on the way out is dropped, not run.
    Engine::MainThreadQueue::Clear();
    Engine::Log::CloseFile();
    if (FastExit) {
        // Every save is on disk and the log closed: nothing is left that a static's destructor must do.
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
