/*
 * Sorts failures by the time since the last told one and, when Failed returns StillFailing, stores
 * the counts that StillFailingLine prints, so that line is built straight after that call.
 */
#include "engine/Runtime/FailureRun.h"

#include <fmt/format.h>
#include <utility>

namespace Engine {

FailureRun::FailureRun(std::string subject)
    : m_subject(std::move(subject))
{
}

FailureRun::Notice FailureRun::Failed(Clock::time_point now)
{
    ++m_inRun;
    if (!m_failing) {
        m_failing = true;
        m_inRun = 1;
        m_sinceTold = 0;
        m_lastTold = now;
        return Notice::First;
    }
    // Failures at 0, 10, 30 and 65 s give First, Quiet, Quiet, StillFailing: 3 more in 65 s, 4 in
    // the run.
    ++m_sinceTold;
    if (now - m_lastTold < Interval)
        return Notice::Quiet;
    m_lastReported = m_sinceTold;
    m_reportedSpan = now - m_lastTold;
    m_sinceTold = 0;
    m_lastTold = now;
    return Notice::StillFailing;
}

bool FailureRun::Succeeded()
{
    return std::exchange(m_failing, false);
}

std::string FailureRun::StillFailingLine() const
{
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_reportedSpan).count();
    return fmt::format("{} still fails: {} more {} in the last {} s, {} since it began (each one is in the log)",
        m_subject, m_lastReported, m_lastReported == 1 ? "failure" : "failures", seconds, m_inRun);
}

std::string FailureRun::WorksAgainLine() const
{
    return fmt::format("{} works again", m_subject);
}

}
