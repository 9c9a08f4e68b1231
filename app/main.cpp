#include "CommandLine.h"
#include "GameTypes.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Audio/Audio.h"
#include "engine/Automation/ScriptError.h"
#include "engine/Automation/ScriptParser.h"
#include "engine/Automation/ScriptRunner.h"
#include "engine/Render/HeadlessRenderer.h"
#include "engine/Render/WindowRenderer.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/MainThreadQueue.h"
#include "engine/Runtime/StoredSettings.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/TypeRegistry.h"
#include "engine/UI/EngineTypes.h"
#include "engine/UI/Input.h"
#include "platform/PlatformFrameDriver.h"
#include "platform/PlatformSdk.h"
#include "platform/PlatformSettings.h"
#include "platform/Screens/PlatformScreens.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* MainScene = "Scenes/Main.scene";

// The scene the game starts from, and the platform's own frame driver beside it.
bool LoadScene(Engine::Scene& scene)
{
    try {
        scene.Load(Engine::AssetDatabase::Main().LoadScene(MainScene));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "luckyreels: cannot load the game: %s\n", e.what());
        return false;
    }
    scene.CreateGameObject("Platform").AddComponent<Platform::PlatformFrameDriver>();
    Platform::PlatformSdk::Instance().SetScreens(Platform::PlatformScreens::Create(scene));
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
    auto placement = Engine::WindowPlacement::Choose(
        Engine::WindowPlacement::Read(placementFile), Engine::WindowRenderer::UsableBoundsOfDisplays());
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
    // Frame time stops while the machine sleeps; the player's clock does not.
    Engine::Time::SetWallClockSource(Engine::Time::WallClockSource::System);
    Engine::Audio::Open();
    player.SetInputPhase([&scene] { Engine::Input::ProcessFrame(scene); });
    bool drawn = false;
    player.SetRenderPhase([&] { drawn = window->Render(scene); });

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int64_t frames = 0;
    while (!Engine::Application::IsQuitRequested() && (!options.frames || frames < *options.frames)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                Engine::Application::Quit();
            window->HandleEvent(event);
        }
        auto now = Clock::now();
        player.Tick(std::chrono::duration<double>(now - last).count());
        last = now;
        ++frames;
        // Nothing presented means no vsync wait: keep to about 60 frames a second.
        if (!drawn) {
            auto spent = std::chrono::duration<double>(Clock::now() - now).count();
            if (spent < Engine::Player::DefaultFrameSeconds)
                SDL_Delay(static_cast<Uint32>((Engine::Player::DefaultFrameSeconds - spent) * 1000));
        }
    }
    player.SetRenderPhase(nullptr);
    int result = options.screenshot ? SaveScreenshot(scene, *options.screenshot) : 0;
    if (auto saved = Engine::WindowPlacement::Write(placementFile, window->Placement()); saved.IsError())
        Engine::Log::Write("Cannot save the window placement: " + saved.GetError().Message());
    Engine::Audio::Close();
    window.reset();
    SDL_Quit();
    return result;
}

int RunScript(Engine::Scene& scene, Engine::Player& player, const std::filesystem::path& file)
{
    auto text = Engine::ScriptParser::ReadFile(file);
    if (!text) {
        std::fprintf(stderr, "luckyreels: cannot read the script %s\n", file.c_str());
        return 2;
    }
    Engine::ScriptRunner runner(scene, player, file.filename().string());
    runner.AddExtension("platform", [](const std::string& command) {
        // The runner passes the words after "platform"; the platform reads whole lines.
        return Platform::PlatformSdk::Instance().GetScript().Execute("platform " + command);
    });
    runner.SetScreenshot([&scene](const std::filesystem::path& shot) { return SaveScreenshot(scene, shot) == 0; });
    std::vector<Engine::ScriptCommand> commands;
    try {
        commands = Engine::ScriptParser::Parse(*text, file.filename().string(), runner.ExtensionWords());
    } catch (const Engine::ScriptError& e) {
        // A line the runner cannot use fails the run like a failed expectation, naming the line.
        std::fprintf(stderr, "luckyreels: %s\n", e.what());
        return 1;
    }
    try {
        runner.Run(commands);
    } catch (const Engine::ScriptError& e) {
        std::fprintf(stderr, "luckyreels: %s\n", e.what());
        return 1;
    }
    return 0;
}

int RunHeadless(Engine::Scene& scene, Engine::Player& player, const CommandLine& options)
{
    // Tests pin the virtual wall clock, so a run draws the same reels every time.
    if (const char* start = std::getenv("LUCKYREELS_START_TIME")) {
        char* end = nullptr;
        double seconds = std::strtod(start, &end);
        if (end != start && *end == '\0' && seconds >= 0) {
            auto since
                = std::chrono::duration_cast<Engine::Time::WallClock::duration>(std::chrono::duration<double>(seconds));
            Engine::Time::SetWallClockStart(Engine::Time::WallClock::time_point(since));
        }
    }
    // Nothing outside the game is opened; a link goes to the log, where scripts see it.
    Engine::Application::SetUrlOpener(Engine::Application::WriteUrlToLog);
    // No sound card is needed, and none is touched.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::Audio::Open();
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
    Engine::Audio::Close();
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
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("luckyreels %s\n", LR_VERSION);
        return 0;
    }
    if (options.script && !options.headless) {
        std::fprintf(stderr, "luckyreels: --script runs headless; add --headless\n");
        return 2;
    }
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
    Engine::Application::SetPersistentDataPath(dataDirectory);
    Engine::Log::OpenFile(dataDirectory);
    // A save cut short by a crash leaves its temporary file; the real one is whole. The platform
    // drops those of its own folder.
    Engine::AtomicFile::RemoveLeftovers(dataDirectory);
    Engine::StoredSettings::Open(dataDirectory);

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
    // What the platform abandoned on the way out is dropped, not run.
    Engine::MainThreadQueue::Clear();
    Engine::Log::CloseFile();
    return result;
}
