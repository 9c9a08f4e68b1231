#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

union SDL_Event;

// Keeps a window's frames to its display's refresh when presents return
// sooner (no vsync, or nothing changed to present), and follows whether the
// window can be seen at all: a hidden or minimised window is not drawn.
// Frames are due one period after the last one was due, not after it began,
// so that late wake-ups do not add up to a frame lost now and then; a frame
// more than a period late (a stall) starts the count afresh rather than
// rushing the missed frames out.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int DefaultRefresh = 60;
    // The clock read and the sleep; tests give a fake one.
    struct Timing {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };

    // The steady clock and a real sleep.
    static Timing SystemTiming();

    FramePacer();
    explicit FramePacer(Timing timing);

    void HandleEvent(const SDL_Event& event);
    bool Visible() const { return !m_hidden && !m_minimised; }
    int Refresh() const { return m_refresh; }
    // SDL's id of the window once it has shown, else 0.
    uint32_t WindowId() const { return m_windowId; }
    // Sleeps until the next frame is due.
    void WaitForNextFrame();
    // A line for the log right after the one that names the window's renderer: why it is that one.
    void SetRendererReason(std::string reason) { m_rendererReason = std::move(reason); }

private:
    void ReadRefresh(uint32_t windowId);

    Timing m_timing;
    std::optional<Clock::time_point> m_due;

    int m_refresh { DefaultRefresh };
    uint32_t m_windowId { 0 };
    bool m_hidden { false };
    bool m_minimised { false };
    bool m_described { false };
    std::string m_rendererReason;
};
