#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Engine {

// Tells a run of failures of one kind (saving the account, writing the log)
// on the terminal without flooding it: the first failure of a run is told
// whole, then at most one line a minute says that it still fails and how
// often, and one line says when it works again. Every failure still goes to
// the log; that is the caller's. Knows no output of its own: the log's own
// failures are told through it too.
class FailureRun {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds Interval { 60 };

    enum class Notice {
        // Only the log hears of it.
        Quiet,
        // The first failure of a run: its message and reason go to the terminal.
        First,
        // A minute or more since the last line: StillFailingLine goes to the terminal.
        StillFailing,
    };

    // `subject` completes "… still fails" and "… works again": "Saving the account".
    explicit FailureRun(std::string subject);

    Notice Failed(Clock::time_point now = Clock::now());
    // True when this success ends a run of failures: WorksAgainLine goes to the terminal.
    bool Succeeded();

    bool IsFailing() const { return m_failing; }
    std::string StillFailingLine() const;
    std::string WorksAgainLine() const;

private:
    std::string m_subject;
    bool m_failing { false };
    Clock::time_point m_lastTold {};
    // Failures since the line before the last one told, and in the whole run.
    int64_t m_sinceTold { 0 };
    int64_t m_inRun { 0 };
    int64_t m_lastReported { 0 };
    Clock::duration m_reportedSpan {};
};

}
