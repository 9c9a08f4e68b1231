/*
 * Keeps one clock for the process: each frame advances real time and scaled game time, then fixed
 * time catches up in equal steps. After BeginFrame, BeginFixedStep is called until it returns
 * false, with EndFixedStep after each true; in between, DeltaTime and GameTime report the fixed
 * values.
 */
#include "engine/Runtime/Time.h"

#include <algorithm>

namespace Engine {

namespace {

struct Clock {
    double time { 0 };
    double fixedTime { 0 };
    double realtime { 0 };
    float deltaTime { 0 };
    float unscaledDeltaTime { 0 };
    float fixedDeltaTime { 0.02f };
    float timeScale { 1 };
    float maximumDeltaTime { 0.3333f };
    int64_t frameCount { 0 };
    bool inFixedStep { false };
    Time::WallClock::time_point wallClockStart { Time::WallClock::now() };
    Time::WallClockSource wallClockSource { Time::WallClockSource::Virtual };
};

Clock& State()
{
    static Clock clock;
    return clock;
}

}

float Time::DeltaTime()
{
    auto& c = State();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}

float Time::UnscaledDeltaTime()
{
    return State().unscaledDeltaTime;
}
float Time::FixedDeltaTime()
{
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds)
{
    // The floor keeps the step above zero; with a zero step fixed time would never pass game time
    // and the stepping loop would not end.
    State().fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::TimeScale()
{
    return State().timeScale;
}
void Time::SetTimeScale(float scale)
{
    // Zero pauses game time while real time runs on; negative scales become zero so game time
    // cannot run backwards.
    State().timeScale = std::max(scale, 0.0f);
}
float Time::GameTime()
{
    return static_cast<float>(GameTimeAsDouble());
}

double Time::GameTimeAsDouble()
{
    auto& c = State();
    return c.inFixedStep ? c.fixedTime : c.time;
}

float Time::RealtimeSinceStartup()
{
    return static_cast<float>(State().realtime);
}
double Time::RealtimeSinceStartupAsDouble()
{
    return State().realtime;
}
int64_t Time::FrameCount()
{
    return State().frameCount;
}
float Time::MaximumDeltaTime()
{
    return State().maximumDeltaTime;
}

Time::WallClock::time_point Time::WallClockNow()
{
    auto& c = State();
    if (c.wallClockSource == WallClockSource::System)
        return WallClock::now();
    auto elapsed = std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(c.realtime));
    return c.wallClockStart + elapsed;
}

void Time::SetWallClockStart(WallClock::time_point start)
{
    State().wallClockStart = start;
}

void Time::SetWallClockSource(WallClockSource source)
{
    State().wallClockSource = source;
}

void Time::Reset()
{
    // This also restores the virtual source and a new start instant, so set either of them after
    // Reset.
    State() = Clock {};
}

void Time::BeginFrame(double unscaledSeconds)
{
    auto& c = State();
    unscaledSeconds = std::max(unscaledSeconds, 0.0);
    c.unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    c.realtime += unscaledSeconds;
    // The cap bounds game time, so a fast time scale cannot multiply one long frame into many fixed steps.
    double scaled = std::min(unscaledSeconds * c.timeScale, static_cast<double>(c.maximumDeltaTime));
    // A 0.2 s frame at scale 3 gives 0.6, cut to 0.3333, while realtime has gained the full 0.2.
    c.deltaTime = static_cast<float>(scaled);
    c.time += scaled;
    ++c.frameCount;
}

bool Time::BeginFixedStep()
{
    auto& c = State();
    // A tiny tolerance keeps an exact multiple of the step from slipping a frame.
    if (c.fixedTime + c.fixedDeltaTime > c.time + 1e-9)
        return false;
    // With game time at 0.05 and a step of 0.02, steps end at 0.02 and 0.04; the remaining 0.01
    // waits for a later frame.
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    return true;
}

void Time::EndFixedStep()
{
    State().inFixedStep = false;
}

}
