#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

// The frame clock. The Player advances it; everything else only reads it.
// Headless, the clock is virtual: real time since start advances with the
// frames, and the wall clock reads the start instant plus that time.
class Time {
public:
    using WallClock = std::chrono::system_clock;
    // What WallClockNow reads. Virtual (the default, headless and in tests):
    // the start instant plus real time since start. System: the system clock,
    // for a windowed run, whose frame time stops while the machine sleeps.
    enum class WallClockSource { Virtual, System };

    // Scaled seconds of this frame (the fixed step length inside FixedUpdate).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Scaled game time since start, in seconds (the fixed time inside FixedUpdate).
    static float GameTime();
    static double GameTimeAsDouble();
    // Real seconds since the application started.
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();
    static int64_t FrameCount();
    static float MaximumDeltaTime();

    static WallClock::time_point WallClockNow();
    static void SetWallClockStart(WallClock::time_point start);
    static void SetWallClockSource(WallClockSource source);

    // Back to a fresh start: zero time, default lengths, wall clock from now.
    static void Reset();

private:
    friend class Player;

    static void BeginFrame(double unscaledSeconds);
    // Returns true and enters the step while another fixed step is due.
    static bool BeginFixedStep();
    static void EndFixedStep();
};

}
