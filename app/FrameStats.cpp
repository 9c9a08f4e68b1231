/*
 * Gathers frame lengths and reports them as one line of JSON. Add fills the lists, Summary works
 * the figures out afresh from copies, and Write appends the line to a file. CPU and wall time
 * count from construction, so the object should be made when the measured run begins.
 */
#include "FrameStats.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <fstream>
#include <sys/resource.h>

namespace {

double ProcessCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}

FrameStats::FrameStats()
    : m_start(FramePacer::Clock::now())
    , m_cpuAtStart(ProcessCpuSeconds())
{
}

void FrameStats::Add(double seconds, bool drawn)
{
    // A drawn frame goes into both lists, so the drawn figures are a subset of the overall ones.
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
    // Doubled braces are fmt's escape for the literal braces of the JSON object.
    return fmt::format("{{\"frames\": {}, \"drawn\": {}, \"frame_ms_median\": {:.3f}, \"frame_ms_p90\": {:.3f}, "
                       "\"frame_ms_max\": {:.3f}, \"drawn_ms_median\": {:.3f}, \"drawn_ms_p90\": {:.3f}, "
                       "\"drawn_ms_max\": {:.3f}, \"cpu_seconds\": {:.3f}, \"wall_seconds\": {:.3f}, "
                       "\"cpu_per_wall\": {:.3f}}}",
        m_frames.size(), m_drawn.size(), all[0], all[1], all[2], drawn[0], drawn[1], drawn[2], cpu, wall,
        wall > 0 ? cpu / wall : 0.0);
}

bool FrameStats::Write(const std::filesystem::path& file) const
{
    // Appending keeps the lines of earlier runs. A file that cannot be opened shows up as false
    // from the flush below.
    std::ofstream out(file, std::ios::app);
    out << Summary() << '\n';
    return static_cast<bool>(out.flush());
}
