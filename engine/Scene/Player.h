#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

class Scene;

// The frame loop. One Tick is one frame, in this order:
//   pending Start calls
//   0..N fixed steps, each: FixedUpdate on all, then routines waiting for it
//   input (the input phase: events and pointer dispatch)
//   pending Start calls again (what input showed starts before its first Update)
//   Update on all
//   routines resumed, then task continuations posted to the main thread
//   render (the render phase)
//   deferred destruction
// A hook that throws is logged and the frame goes on.
class Player {
public:
    static constexpr double DefaultFrameSeconds = 1.0 / 60.0;

    explicit Player(Scene& scene);
    ~Player();

    Scene& GetScene() const { return m_scene; }

    void SetInputPhase(std::function<void()> phase) { m_input = std::move(phase); }
    void SetRenderPhase(std::function<void()> phase) { m_render = std::move(phase); }

    // One frame that took `unscaledSeconds` of real time.
    void Tick(double unscaledSeconds = DefaultFrameSeconds);

    // Runs frames of a fixed length, as fast as the CPU allows, until `frames`
    // have run (all of them when negative: until the application quits).
    // Returns the number of frames run.
    int64_t RunHeadless(int64_t frames, double frameSeconds = DefaultFrameSeconds);

private:
    void RunPhase(const std::function<void()>& phase, const char* name);

    Scene& m_scene;
    std::function<void()> m_input;
    std::function<void()> m_render;
};

}
