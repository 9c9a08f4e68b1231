/*
 * Feeds made-up times to a FailureRun and checks which failures are worth telling. Failed answers
 * First, StillFailing or Quiet, the line methods give the wording, and Succeeded ends the run and
 * is true only when there was one to end. No test has to wait, as the times come from At.
 */
#include "engine/Runtime/FailureRun.h"

#include <gtest/gtest.h>
#include <vector>

using Engine::FailureRun;
using Notice = FailureRun::Notice;

namespace {

FailureRun::Clock::time_point At(double seconds)
{
    return FailureRun::Clock::time_point(
        std::chrono::duration_cast<FailureRun::Clock::duration>(std::chrono::duration<double>(seconds)));
}

}

// A failure every second for three minutes: the first is told, then one line a minute, never more.
TEST(FailureRun, TellsTheFirstFailureThenAtMostOneLineAMinute)
{
    FailureRun run("Saving the account");
    std::vector<double> told;
    std::vector<std::string> lines;
    for (int second = 0; second <= 180; ++second) {
        auto notice = run.Failed(At(1000 + second));
        if (notice == Notice::First)
            EXPECT_EQ(second, 0);
        if (notice != Notice::Quiet)
            told.push_back(second);
        if (notice == Notice::StillFailing)
            lines.push_back(run.StillFailingLine());
    }
    EXPECT_EQ(told, (std::vector<double> { 0, 60, 120, 180 }));
    // Four notices were told, but the one at second 0 is First and adds no line here. At second 60
    // there are 61 failures, 60 of them after the first.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
        "Saving the account still fails: 60 more failures in the last 60 s, 61 since it began (each one is in the "
        "log)");
    EXPECT_EQ(lines[2],
        "Saving the account still fails: 60 more failures in the last 60 s, 181 since it began (each one is in the "
        "log)");
}

TEST(FailureRun, ASuccessEndsTheRunOnceAndTheNextFailureIsToldWholeAgain)
{
    FailureRun run("Writing the log file");
    EXPECT_FALSE(run.Succeeded()) << "nothing had failed";
    EXPECT_EQ(run.Failed(At(10)), Notice::First);
    EXPECT_EQ(run.Failed(At(11)), Notice::Quiet);
    EXPECT_TRUE(run.IsFailing());
    EXPECT_TRUE(run.Succeeded());
    EXPECT_EQ(run.WorksAgainLine(), "Writing the log file works again");
    EXPECT_FALSE(run.Succeeded()) << "told once";
    // Soon after, a new run: its first failure is told at once, whatever the last line's time.
    EXPECT_EQ(run.Failed(At(12)), Notice::First);
    // The minute counts from the new run's first failure at 12: 71 is 59 s later and stays quiet,
    // 72 is 60 s later and is told. The failures at 10 and 11 no longer count.
    EXPECT_EQ(run.Failed(At(71)), Notice::Quiet);
    EXPECT_EQ(run.Failed(At(72)), Notice::StillFailing);
    EXPECT_EQ(run.StillFailingLine(),
        "Writing the log file still fails: 2 more failures in the last 60 s, 3 since it began (each one is in the "
        "log)");
}
