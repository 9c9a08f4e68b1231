/*
 * Paces the window's frames and gathers their timings. FramePacer takes window events to follow
 * visibility and the display's refresh rate, and WaitForNextFrame turns that rate into a deadline
 * to sleep until. FrameStats collects the frame lengths handed to Add, then sums them up with the
 * CPU and wall time since its construction. The two share only the steady clock type.
 */
#include "FrameLoop.h"

#include "engine/Runtime/Log.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <fstream>
#include <sys/resource.h>
#include <thread>

namespace {

// User and system time of the whole process, all threads together, so CPU time can grow faster
// than wall time.
double ProcessCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}

FramePacer::FramePacer()
    : FramePacer(
        Timing { [] { return Clock::now(); }, [](Clock::time_point due) { std::this_thread::sleep_until(due); } })
{
}

FramePacer::FramePacer(Timing timing)
    : m_timing(std::move(timing))
{
    // A first guess from display 0 until a window is shown. If SDL cannot tell, the default rate
    // stays.
    SDL_DisplayMode mode {};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        m_refresh = mode.refresh_rate;
}

void FramePacer::ReadRefresh(uint32_t windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window)
        return;
    m_windowId = windowId;
    SDL_DisplayMode mode {};
    int display = SDL_GetWindowDisplayIndex(window);
    // A failed query keeps the last rate, while a rate SDL reports as 0 becomes the default. The
    // rate therefore stays above zero, which the division in WaitForNextFrame needs.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
        m_refresh = mode.refresh_rate > 0 ? mode.refresh_rate : DefaultRefresh;
    if (m_described)
        return;
    // The renderer is logged once, though this method runs again on each move.
    m_described = true;
    SDL_RendererInfo info {};
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        Engine::Log::Write(fmt::format("window: {} renderer{}, frames capped at {} a second", info.name,
            (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "", m_refresh));
    if (!m_rendererReason.empty())
        Engine::Log::Write(m_rendererReason);
}

void FramePacer::HandleEvent(const SDL_Event& event)
{
    if (event.type != SDL_WINDOWEVENT)
        return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
        m_hidden = false;
        ReadRefresh(event.window.windowID);
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        m_hidden = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        m_minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        m_minimised = false;
        break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        ReadRefresh(event.window.windowID);
        break;
    default:
        break;
    }
}

void FramePacer::WaitForNextFrame()
{
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_refresh));
    auto now = m_timing.now();
    // At 50 frames a second the period is 20 ms. With the last frame due at 100 ms, the next is
    // due at 120: at 110 it sleeps 10 ms, at 135 it goes on at once and keeps 120, and at 145, 25
    // ms late, the count restarts from 145.
    m_due = m_due ? *m_due + period : now + period;
    if (now - *m_due > period)
        m_due = now;
    m_timing.sleepUntil(*m_due);
}

FrameStats::FrameStats()
    : m_start(FramePacer::Clock::now())
    , m_cpuAtStart(ProcessCpuSeconds())
{
}

void FrameStats::Add(double seconds, bool drawn)
{
    m_frames.push_back(seconds);
    if (drawn)
        m_drawn.push_back(seconds);
}

namespace {

// Milliseconds at these shares of the sorted frames: median, 90th percentile, largest.
std::array<double, 3> Spread(std::vector<double> frames)
{
    std::sort(frames.begin(), frames.end());
    auto at = [&](double share) {
        // The position is rounded down: of 4 frames, the median is index 1 (1.5), the 90th
        // percentile index 2 (2.7) and the largest index 3. The empty check comes first because
        // size() - 1 would wrap around.
        return frames.empty() ? 0.0
                              : frames[static_cast<size_t>(share * static_cast<double>(frames.size() - 1))] * 1000;
    };
    return { at(0.5), at(0.9), at(1.0) };
}

}

std::string FrameStats::Summary() const
{
    auto all = Spread(m_frames);
    auto drawn = Spread(m_drawn);
    double wall = std::chrono::duration<double>(FramePacer::Clock::now() - m_start).count();
    double cpu = ProcessCpuSeconds() - m_cpuAtStart;
    return fmt::format("{{\"frames\": {}, \"drawn\": {}, \"frame_ms_median\": {:.3f}, \"frame_ms_p90\": {:.3f}, "
                       "\"frame_ms_max\": {:.3f}, \"drawn_ms_median\": {:.3f}, \"drawn_ms_p90\": {:.3f}, "
                       "\"drawn_ms_max\": {:.3f}, \"cpu_seconds\": {:.3f}, \"wall_seconds\": {:.3f}, "
                       "\"cpu_per_wall\": {:.3f}}}",
        m_frames.size(), m_drawn.size(), all[0], all[1], all[2], drawn[0], drawn[1], drawn[2], cpu, wall,
        wall > 0 ? cpu / wall : 0.0);
}

bool FrameStats::Write(const std::filesystem::path& file) const
{
    std::ofstream out(file, std::ios::app);
    out << Summary() << '\n';
    return static_cast<bool>(out.flush());
}
