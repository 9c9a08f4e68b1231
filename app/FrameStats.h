#pragma once

#include "FramePacer.h"

#include <filesystem>
#include <string>
#include <vector>

// The window path's figures for benchmarks: each frame from update to
// present, the frames drawn, and the process's CPU time over the run.
class FrameStats {
public:
    FrameStats();
    void Add(double seconds, bool drawn);
    // One JSON object: frames, drawn, median/p90/max frame milliseconds (of all frames, and of those
    // drawn), cpu and wall seconds.
    std::string Summary() const;
    bool Write(const std::filesystem::path& file) const;

private:
    std::vector<double> m_frames;
    std::vector<double> m_drawn;
    FramePacer::Clock::time_point m_start;
    double m_cpuAtStart { 0 };
};
