#include "app/FramePacer.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A clock that only moves when the loop works or sleeps, and a sleep that wakes up late, as a busy
// machine's does: between 0 and 1.5 ms after the deadline.
class FakeTime {
public:
    FramePacer::Timing Timing()
    {
        return { [this] { return now; },
            [this](Clock::time_point due) {
                if (due > now)
                    now = due;
                now += microseconds(lateness(random));
            } };
    }

    Clock::time_point now { Clock::time_point() + std::chrono::hours(1) };
    std::mt19937 random { 29 };
    std::uniform_int_distribution<int> lateness { 0, 1500 };
};

// The moments frames begin: each frame works for `work` (the frame numbered `stallAt` for `stall`), then waits.
std::vector<Clock::time_point> FrameStarts(FakeTime& time, FramePacer& pacer, Clock::duration until, microseconds work,
    int stallAt = -1, Clock::duration stall = {})
{
    std::vector<Clock::time_point> starts;
    const auto end = time.now + until;
    for (int frame = 0; time.now < end; ++frame) {
        starts.push_back(time.now);
        time.now += frame == stallAt ? stall : work;
        pacer.WaitForNextFrame();
    }
    return starts;
}

int CountIn(const std::vector<Clock::time_point>& starts, Clock::time_point from, Clock::time_point to)
{
    int count = 0;
    for (auto start : starts)
        count += start >= from && start < to;
    return count;
}

TEST(FramePacerTest, LateWakeUpsDoNotAddUpSoASecondHoldsSixtyFrames)
{
    struct Case {
        const char* name;
        microseconds work;
    };
    const Case cases[] = { { "an idle frame", microseconds(300) }, { "a drawn frame", microseconds(6000) },
        { "a frame of nearly a period", microseconds(15500) } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTime time;
        FramePacer pacer(time.Timing());
        ASSERT_EQ(pacer.Refresh(), FramePacer::DefaultRefresh);
        auto first = time.now;
        auto starts = FrameStarts(time, pacer, std::chrono::seconds(11), c.work);
        // A frame's start may fall either side of a second's edge; over ten seconds none goes missing.
        for (int second = 0; second < 10; ++second) {
            auto from = first + std::chrono::seconds(second);
            EXPECT_NEAR(CountIn(starts, from, from + std::chrono::seconds(1)), 60, 1) << "second " << second;
        }
        EXPECT_NEAR(CountIn(starts, first, first + std::chrono::seconds(10)), 600, 1);
    }
}

TEST(FramePacerTest, AfterAStallTheFramesFollowAtTheRefreshWithoutRushingTheMissedOnesOut)
{
    FakeTime time;
    FramePacer pacer(time.Timing());
    auto starts = FrameStarts(time, pacer, std::chrono::seconds(3), microseconds(2000), 30, milliseconds(250));
    // The frame after the stall begins at once, and every one after it a period after the last.
    auto stallEnd = starts[30] + milliseconds(250);
    ASSERT_GE(starts[31], stallEnd);
    EXPECT_LT(starts[31] - stallEnd, milliseconds(2));
    for (size_t i = 32; i < starts.size(); ++i) {
        EXPECT_GE(starts[i] - starts[i - 1], microseconds(16667 - 1500)) << "frame " << i;
        EXPECT_LE(starts[i] - starts[i - 1], microseconds(16667 + 1500)) << "frame " << i;
    }
    EXPECT_EQ(CountIn(starts, stallEnd, stallEnd + std::chrono::seconds(2)), 120);
}

}
