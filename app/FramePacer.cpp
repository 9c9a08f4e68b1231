/*
 * Holds a window's frame loop to its display's refresh rate. Window events update the visibility
 * flags and the rate; WaitForNextFrame reads the rate afresh each time, so a move to another
 * display changes the pace from the next wait on. Clock and sleep come in through Timing, so the
 * pacing can run without real time.
 */
#include "FramePacer.h"

#include "engine/Runtime/Log.h"

#include <SDL.h>
#include <fmt/format.h>
#include <thread>

FramePacer::Timing FramePacer::SystemTiming()
{
    return { [] { return Clock::now(); }, [](Clock::time_point due) { std::this_thread::sleep_until(due); } };
}

FramePacer::FramePacer()
    : FramePacer(SystemTiming())
{
}

FramePacer::FramePacer(Timing timing)
    : m_timing(std::move(timing))
{
    SDL_DisplayMode mode {};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        m_refresh = mode.refresh_rate;
}

void FramePacer::ReadRefresh(uint32_t windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // An id SDL no longer knows changes nothing, and the one-time log line waits for a window that
    // exists.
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
    // Hidden and minimised are kept apart because each has its own event to end it: showing a
    // window does not clear a minimise.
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
    // The first call has no earlier deadline, so it waits one full period from now.
    m_due = m_due ? *m_due + period : now + period;
    if (now - *m_due > period)
        m_due = now;
    m_timing.sleepUntil(*m_due);
}
