#pragma once

#include "FramePacer.h"
#include "FrameStats.h"
#include "engine/Runtime/ErrorOr.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

union SDL_Event;

namespace Engine {
class Player;
class Scene;
class ScriptRunner;
class WindowRenderer;
}

// The windowed game's frames: the window's events, the script's next step, one tick on the real clock
// (drawn only while the window can be seen), then a sleep until the display's next frame is due; until the
// game quits, the script fails or ends, or the frames asked for have run.
class WindowLoop {
public:
    // What the loop needs of the window; tests give a fake.
    class Window {
    public:
        virtual ~Window() = default;
        // The next event waiting, false when none is.
        virtual bool PollEvent(SDL_Event& event) = 0;
        virtual void HandleEvent(const SDL_Event& event) = 0;
        // Gives the scene the window's canvas size and draws a frame; false when nothing was drawn.
        virtual bool Render(Engine::Scene& scene) = 0;
        // Whether the window of this id is open; the pacer's id is 0 until the window has shown.
        virtual bool IsOpen(uint32_t windowId) const = 0;
        virtual void SetShown(uint32_t windowId, bool shown) = 0;
        // Once, after the first frame has been shown.
        virtual void FirstFrameShown() = 0;
    };

    struct Options {
        // With a script, the frames after it.
        std::optional<int64_t> frames;
        // Where the frame figures are added at the end; without it none are kept.
        std::optional<std::filesystem::path> statsFile;
        // Logged after the line that names the window's renderer.
        std::string rendererReason;
    };

    WindowLoop(Engine::Scene& scene, Engine::Player& player, Window& window, Options options,
        FramePacer::Timing timing = FramePacer::SystemTiming());
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // The script's `window` commands: hide, show, measure.
    void AddCommands(Engine::ScriptRunner& runner);
    // Runs the frames; the script, if any, is stepped before each until it ends. 1 when it failed, else 0.
    int Run(std::unique_ptr<Engine::ScriptRunner> script);

private:
    Engine::ErrorOr<void> WindowCommand(const std::string& command);

    Engine::Scene& m_scene;
    Engine::Player& m_player;
    Window& m_window;
    Options m_options;
    FramePacer::Timing m_timing;
    FramePacer m_pacer;
    FrameStats m_stats;
    bool m_drawn { false };
};

// One step of a running script before a frame, headless or in a window: false once it is over, with a failure
// printed and in `result`.
bool StepScript(Engine::ScriptRunner& runner, int& result);

// The game's window, as SDL shows it.
class SdlWindow final : public WindowLoop::Window {
public:
    explicit SdlWindow(Engine::WindowRenderer& renderer)
        : m_renderer(renderer)
    {
    }
    bool PollEvent(SDL_Event& event) override;
    void HandleEvent(const SDL_Event& event) override;
    bool Render(Engine::Scene& scene) override;
    bool IsOpen(uint32_t windowId) const override;
    void SetShown(uint32_t windowId, bool shown) override;
    void FirstFrameShown() override;

private:
    Engine::WindowRenderer& m_renderer;
};
