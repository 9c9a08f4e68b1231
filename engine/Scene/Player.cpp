/*
 * Drives one scene through its frames. Tick advances the clock, then hands control in turn to the
 * scene's hooks, its routine scheduler, the two phase callbacks and the main-thread queue, so
 * later steps see what earlier ones changed. RunHeadless repeats Tick with a constant frame
 * length.
 */
#include "engine/Scene/Player.h"

#include "engine/Runtime/Application.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/MainThreadQueue.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Scene.h"

#include <exception>
#include <string>

namespace Engine {

Player::Player(Scene& scene)
    : m_scene(scene)
{
}

Player::~Player()
{
    // Continuations left at shutdown are dropped, never resumed.
    MainThreadQueue::Clear();
}

void Player::RunPhase(const std::function<void()>& phase, const char* name)
{
    // Calling an empty std::function would throw, and so log a warning every frame.
    if (!phase)
        return;
    try {
        phase();
    } catch (const std::exception& e) {
        Log::Warn(std::string(e.what()) + " (" + name + ")");
    } catch (...) {
        Log::Warn(std::string("unknown exception (") + name + ")");
    }
}

void Player::Tick(double unscaledSeconds)
{
    Time::BeginFrame(unscaledSeconds);
    m_scene.RunPendingStarts();

    auto& routines = m_scene.Routines();
    while (Time::BeginFixedStep()) {
        routines.BeginFixedStep();
        m_scene.RunFixedUpdate();
        routines.ResumeAfterFixedStep();
        Time::EndFixedStep();
    }

    RunPhase(m_input, "input");
    m_scene.RunPendingStarts();
    m_scene.RunUpdate();

    routines.ResumeFramePhase();
    MainThreadQueue::Drain();
    // How the files handed to the shared writer went is told on this thread, as the writes were made.
    BackgroundWriter::Shared().DeliverReports();

    RunPhase(m_render, "render");
    // Last, because the update walks hold plain pointers to behaviours destroyed earlier in the
    // frame.
    m_scene.FlushDestroyed();
}

int64_t Player::RunHeadless(int64_t frames, double frameSeconds)
{
    int64_t run = 0;
    // A quit asked for during a frame lets that frame finish and count; 0 frames returns 0 at
    // once.
    while ((frames < 0 || run < frames) && !Application::IsQuitRequested()) {
        Tick(frameSeconds);
        ++run;
    }
    return run;
}

}
