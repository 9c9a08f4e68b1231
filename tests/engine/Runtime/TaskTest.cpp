/*
 * Checks how coroutine tasks deliver values, errors and abandonment to whoever awaits them. Each
 * test holds a TaskCompletionSource, hands its task to a small coroutine and then completes, fails
 * or drops the source. The coroutines resume only when the fixture runs a frame, so what they
 * wrote is checked after Frames(1).
 */
#include "engine/Runtime/Task.h"

#include "engine/SceneFixture.h"

#include <stdexcept>

using namespace Engine;
using EngineTests::SceneFixture;

namespace {

class TaskTest : public SceneFixture { };

Task<int> Doubled(Task<int> input)
{
    int value = co_await input;
    co_return value * 2;
}

// Keeps the journal pointer across its suspension, so the journal must outlive the coroutine.
Task<void> Record(Task<int> input, std::vector<std::string>* journal)
{
    try {
        // Doubled has no try block, so an error in the input passes through it and lands in the
        // catch below.
        int value = co_await Doubled(std::move(input));
        journal->push_back("value " + std::to_string(value));
    } catch (const std::exception& e) {
        journal->push_back(std::string("error ") + e.what());
    }
}

Task<void> FailsLater(Task<int> input)
{
    co_await input;
    throw std::runtime_error("login went wrong");
}

}

TEST_F(TaskTest, ContinuationsRunInTheFrameLoopNotInsideTheCompletion)
{
    std::vector<std::string> journal;
    TaskCompletionSource<int> source;
    auto done = Record(source.GetTask(), &journal);
    source.SetResult(21);
    // Completing the source resumes nothing by itself; 21 becomes "value 42" only in the next
    // frame.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(done.IsDone());
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string> { "value 42" }));
    EXPECT_TRUE(done.IsDone());
}

TEST_F(TaskTest, FailuresReachTheAwaiterThroughEveryLevel)
{
    std::vector<std::string> journal;
    TaskCompletionSource<int> source;
    auto done = Record(source.GetTask(), &journal);
    source.SetError(std::runtime_error("cancelled"));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string> { "error cancelled" }));
}

TEST_F(TaskTest, FireAndForgetFailureIsWrittenToTheLog)
{
    TaskCompletionSource<int> source;
    (void)FailsLater(source.GetTask());
    source.SetResult(1);
    Frames(1);
    EXPECT_TRUE(LogContains("login went wrong"));
}

TEST_F(TaskTest, DroppedCompletionSourceEndsTheAwaiterWithAbandoned)
{
    std::vector<std::string> journal;
    // Declared outside the block so that the awaiting task outlives its source.
    Task<void> done;
    {
        TaskCompletionSource<int> source;
        done = Record(source.GetTask(), &journal);
    }
    Frames(1);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_NE(journal[0].find("abandoned"), std::string::npos);
}

TEST_F(TaskTest, CompletingTwiceKeepsTheFirstOutcome)
{
    TaskCompletionSource<int> source;
    auto task = source.GetTask();
    source.SetResult(1);
    source.SetResult(2);
    source.SetError(std::runtime_error("late"));
    EXPECT_EQ(task.GetResult(), 1);
}
