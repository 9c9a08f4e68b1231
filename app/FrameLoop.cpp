#include "FrameLoop.h"

#include "engine/Runtime/Log.h"

#include <SDL.h>
#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <sys/resource.h>
#include <thread>

namespace {

double ProcessCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}

FramePacer::FramePacer()
{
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
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
        m_refresh = mode.refresh_rate > 0 ? mode.refresh_rate : DefaultRefresh;
    if (m_described)
        return;
    m_described = true;
    SDL_RendererInfo info {};
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        Engine::Log::Write(fmt::format("window: {} renderer{}, frames capped at {} a second", info.name,
            (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "", m_refresh));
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

void FramePacer::WaitForNextFrame(Clock::time_point start) const
{
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_refresh));
    std::this_thread::sleep_until(start + period);
}

FrameStats::FrameStats()
    : m_start(FramePacer::Clock::now())
    , m_cpuAtStart(ProcessCpuSeconds())
{
}

void FrameStats::Add(double seconds, bool drawn)
{
    m_frames.push_back(seconds);
    m_drawn += drawn ? 1 : 0;
}

std::string FrameStats::Summary() const
{
    auto sorted = m_frames;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double share) {
        return sorted.empty() ? 0.0 : sorted[static_cast<size_t>(share * static_cast<double>(sorted.size() - 1))];
    };
    double wall = std::chrono::duration<double>(FramePacer::Clock::now() - m_start).count();
    double cpu = ProcessCpuSeconds() - m_cpuAtStart;
    return fmt::format("{{\"frames\": {}, \"drawn\": {}, \"frame_ms_median\": {:.3f}, \"frame_ms_p90\": {:.3f}, "
                       "\"frame_ms_max\": {:.3f}, \"cpu_seconds\": {:.3f}, \"wall_seconds\": {:.3f}, "
                       "\"cpu_per_wall\": {:.3f}}}",
        m_frames.size(), m_drawn, at(0.5) * 1000, at(0.9) * 1000, at(1.0) * 1000, cpu, wall,
        wall > 0 ? cpu / wall : 0.0);
}

bool FrameStats::Write(const std::filesystem::path& file) const
{
    std::ofstream out(file, std::ios::app);
    out << Summary() << '\n';
    return static_cast<bool>(out.flush());
}
