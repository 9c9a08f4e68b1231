#include "WindowLoop.h"

#include "engine/Audio/Audio.h"
#include "engine/Automation/ScriptError.h"
#include "engine/Automation/ScriptRunner.h"
#include "engine/Render/WindowRenderer.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Log.h"
#include "engine/Scene/Player.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <utility>

WindowLoop::WindowLoop(
    Engine::Scene& scene, Engine::Player& player, Window& window, Options options, FramePacer::Timing timing)
    : m_scene(scene)
    , m_player(player)
    , m_window(window)
    , m_options(std::move(options))
    , m_timing(std::move(timing))
    , m_pacer(m_timing)
{
    m_pacer.SetRendererReason(m_options.rendererReason);
    // A window no one can see is not drawn; the game's clock goes on.
    m_player.SetRenderPhase([this] { m_drawn = m_pacer.Visible() && m_window.Render(m_scene); });
}

WindowLoop::~WindowLoop()
{
    m_player.SetRenderPhase(nullptr);
}

void WindowLoop::AddCommands(Engine::ScriptRunner& runner)
{
    runner.AddExtension("window", [this](const std::string& command) { return WindowCommand(command); });
}

// Only a window can be hidden and shown again: `window hide`, `window show`; `window measure` starts the
// frame figures afresh.
Engine::ErrorOr<void> WindowLoop::WindowCommand(const std::string& command)
{
    if (command == "measure") {
        m_stats = FrameStats();
        return {};
    }
    if (!m_window.IsOpen(m_pacer.WindowId()))
        return Engine::Error("the window is not open yet");
    if (command == "hide")
        m_window.SetShown(m_pacer.WindowId(), false);
    else if (command == "show")
        m_window.SetShown(m_pacer.WindowId(), true);
    else
        return Engine::Error("'window' takes hide, show or measure, not '" + command + "'");
    return {};
}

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

namespace {

double Seconds(FramePacer::Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

}

int WindowLoop::Run(std::unique_ptr<Engine::ScriptRunner> script)
{
    int result = 0;
    auto last = m_timing.now();
    // With a script, --frames counts the frames after it.
    int64_t frames = 0;
    int64_t undrawn = 0;
    int64_t shown = 0;
    bool visible = true;
    while (!Engine::Application::IsQuitRequested()) {
        SDL_Event event;
        while (m_window.PollEvent(event)) {
            if (event.type == SDL_QUIT)
                Engine::Application::Quit();
            m_window.HandleEvent(event);
            m_pacer.HandleEvent(event);
        }
        if (visible != m_pacer.Visible()) {
            visible = m_pacer.Visible();
            if (visible)
                Engine::Log::Write(fmt::format("window shown: drawing again after {} frames undrawn", undrawn));
            else
                Engine::Log::Write("window hidden: frames go on undrawn");
            undrawn = 0;
        }
        if (script && !StepScript(*script, result)) {
            script.reset();
            if (!m_options.frames || result != 0)
                break;
        }
        if (!script && m_options.frames && frames >= *m_options.frames)
            break;
        if (shown == 1)
            m_window.FirstFrameShown();
        auto now = m_timing.now();
        m_player.Tick(Seconds(now - last));
        ++shown;
        last = now;
        if (!script)
            ++frames;
        if (!visible)
            ++undrawn;
        // Kept only for a run that asked for them: a day of play would pile up every frame's time.
        if (m_options.statsFile)
            m_stats.Add(Seconds(m_timing.now() - now), m_drawn);
        // After the last frame asked for, a wait for the next one would only hold up the exit.
        if (!script && m_options.frames && frames >= *m_options.frames)
            break;
        // Presents that return at once (no vsync, or nothing to present) would spin the CPU.
        m_pacer.WaitForNextFrame();
    }
    if (m_options.statsFile && !m_stats.Write(*m_options.statsFile))
        std::fprintf(stderr, "luckyreels: cannot write the frame figures to %s\n", m_options.statsFile->c_str());
    return result;
}

bool SdlWindow::PollEvent(SDL_Event& event)
{
    return SDL_PollEvent(&event) != 0;
}

void SdlWindow::HandleEvent(const SDL_Event& event)
{
    m_renderer.HandleEvent(event);
}

bool SdlWindow::Render(Engine::Scene& scene)
{
    m_renderer.FitCanvas(scene);
    return m_renderer.Render(scene);
}

bool SdlWindow::IsOpen(uint32_t windowId) const
{
    return SDL_GetWindowFromID(windowId) != nullptr;
}

void SdlWindow::SetShown(uint32_t windowId, bool shown)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window)
        return;
    if (shown)
        SDL_ShowWindow(window);
    else
        SDL_HideWindow(window);
}

// The first screen needs no sound: after it is shown, the first sound opens the device and makes the sounds.
void SdlWindow::FirstFrameShown()
{
    Engine::Audio::OpenAtFirstSound();
}
