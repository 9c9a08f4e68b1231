/*
 * Checks how writes are queued, merged, run and reported, on the writer's own thread and inline.
 * Gate holds the writer inside one write so that a test can queue more behind it in a known state,
 * and Written records what really ran. Plain writes leave outcomes for TakeOutcomes, while writes
 * submitted under a key pass theirs to a report function that DeliverReports calls. Tests on the
 * threaded writer wait for it before they compare results, since Submit returns without the write
 * having finished.
 */
#include "engine/Runtime/BackgroundWriter.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Engine::BackgroundWriter;

namespace {

// Holds the writer inside a write until the test lets it go.
class Gate {
public:
    // The gate stays open once opened, so a write that reaches it later passes without waiting.
    // The lock is released before the notification so that the woken thread can take it at once.
    void Open()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    // Runs on the writer's thread. It announces its arrival before it blocks, and the wait
    // releases the mutex, so Open can still take it.
    void PassWhenOpen()
    {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        // The condition is tested before sleeping and after each wake-up, so neither an early Open
        // nor a spurious wake-up does harm.
        m_changed.wait(lock, [this] { return m_open; });
    }
    // Called by the test before it queues more. Without it the first write might still be in the
    // queue and be replaced by a later one.
    void WaitUntilEntered()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_entered; });
    }

private:
    std::mutex m_mutex;
    // Serves both flags, which is why the notifications go to all waiters: each checks its own
    // flag.
    std::condition_variable m_changed;
    bool m_open { false };
    bool m_entered { false };
};

// What the writes did, in the order they ran; written on the writer's thread.
struct Written {
    // Guards `names`, which the writer's thread appends to and the test's thread reads.
    std::mutex mutex;
    std::vector<std::string> names;

    // The returned write points back to this object, so the object has to outlive the writer; the
    // tests declare it first for that reason. The name is recorded even when the write then fails,
    // so a failed write still counts as run.
    BackgroundWriter::Write Record(std::string name, bool fails = false)
    {
        return [this, name, fails]() -> Engine::ErrorOr<void> {
            std::lock_guard lock(mutex);
            names.push_back(name);
            if (fails)
                return Engine::Error("cannot write " + name);
            return {};
        };
    }
    // Returns a copy, so the caller can compare it without holding the lock.
    std::vector<std::string> Names()
    {
        std::lock_guard lock(mutex);
        return names;
    }
};

// Turns outcomes into text so that a whole list can be compared at once, with "ok" for a success.
std::vector<std::string> Messages(const std::vector<Engine::ErrorOr<void>>& outcomes)
{
    std::vector<std::string> messages;
    for (auto& outcome : outcomes)
        messages.push_back(outcome.IsError() ? outcome.GetError().Message() : "ok");
    return messages;
}

}

TEST(BackgroundWriter, WritesThatQueueBehindABusyWriteCoalesceIntoTheNewestInOrder)
{
    Written written;
    Gate gate;
    BackgroundWriter writer(BackgroundWriter::Mode::Thread);
    writer.Submit([&]() -> Engine::ErrorOr<void> {
        gate.PassWhenOpen();
        return written.Record("first")();
    });
    gate.WaitUntilEntered();
    // With the writer held, these three meet in the queue and each replaces the one before.
    // "third" would have failed, but it is dropped before it runs, so its error never appears.
    writer.Submit(written.Record("second"));
    writer.Submit(written.Record("third", true));
    writer.Submit(written.Record("fourth"));
    EXPECT_TRUE(writer.TakeOutcomes().empty()) << "nothing has finished";
    gate.Open();
    writer.Wait();
    EXPECT_EQ(written.Names(), (std::vector<std::string> { "first", "fourth" }));
    EXPECT_EQ(Messages(writer.TakeOutcomes()), (std::vector<std::string> { "ok", "ok" }))
        << "a dropped write has no outcome";
    EXPECT_TRUE(writer.TakeOutcomes().empty()) << "outcomes are taken once";
}

// Waiting after each Submit leaves nothing in the queue to merge with, so all 20 writes run. Their
// outcomes pile up until they are taken once at the end.
TEST(BackgroundWriter, WritesHandedOverOneAtATimeEachRunAndReportInOrder)
{
    Written written;
    BackgroundWriter writer(BackgroundWriter::Mode::Thread);
    for (int i = 0; i < 20; ++i) {
        // Every third write fails, starting with 0, so failures and successes have to keep their
        // places among the outcomes.
        writer.Submit(written.Record(std::to_string(i), i % 3 == 0));
        writer.Wait();
    }
    auto names = written.Names();
    ASSERT_EQ(names.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(names[static_cast<size_t>(i)], std::to_string(i));
    auto outcomes = Messages(writer.TakeOutcomes());
    ASSERT_EQ(outcomes.size(), 20u);
    EXPECT_EQ(outcomes[0], "cannot write 0");
    EXPECT_EQ(outcomes[1], "ok");
    EXPECT_EQ(outcomes[3], "cannot write 3");
}

// The exception must not leave the writer's thread, where it would end the process. It becomes an
// error outcome that carries its text, and the next write runs as usual.
TEST(BackgroundWriter, AWriteThatThrowsFailsLikeAnyOtherAndTheWriterGoesOn)
{
    Written written;
    BackgroundWriter writer(BackgroundWriter::Mode::Thread);
    writer.Submit([]() -> Engine::ErrorOr<void> { throw std::runtime_error("out of room"); });
    writer.Wait();
    writer.Submit(written.Record("next"));
    writer.Wait();
    auto outcomes = Messages(writer.TakeOutcomes());
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_NE(outcomes[0].find("out of room"), std::string::npos) << outcomes[0];
    EXPECT_EQ(outcomes[1], "ok");
    EXPECT_EQ(written.Names(), (std::vector<std::string> { "next" }));
}

TEST(BackgroundWriter, WriteNowRunsOnTheCallersThreadAfterEverythingHandedOverBefore)
{
    Written written;
    Gate gate;
    BackgroundWriter writer(BackgroundWriter::Mode::Thread);
    writer.Submit([&]() -> Engine::ErrorOr<void> {
        gate.PassWhenOpen();
        return written.Record("queued")();
    });
    gate.WaitUntilEntered();
    // WriteNow blocks the test's thread until the queued write is done, so another thread has to
    // open the gate. The pause makes it likely that WriteNow is already waiting by then.
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.Open();
    });
    auto caller = std::this_thread::get_id();
    std::thread::id ranOn;
    // Runs on the calling thread, so `ranOn` needs no lock.
    auto outcome = writer.WriteNow([&]() -> Engine::ErrorOr<void> {
        ranOn = std::this_thread::get_id();
        return written.Record("now", true)();
    });
    // A thread still joinable when it is destroyed ends the process.
    opener.join();
    EXPECT_EQ(written.Names(), (std::vector<std::string> { "queued", "now" }));
    EXPECT_EQ(ranOn, caller);
    ASSERT_TRUE(outcome.IsError());
    EXPECT_EQ(Messages(writer.TakeOutcomes()), (std::vector<std::string> { "ok" })) << "WriteNow's outcome is returned";
}

TEST(BackgroundWriter, TheDestructorFinishesTheLastWriteHandedOver)
{
    // Declared outside the inner scope because the write still uses it while the writer is being
    // destroyed.
    std::atomic<bool> finished { false };
    {
        BackgroundWriter writer(BackgroundWriter::Mode::Thread);
        writer.Submit([&finished]() -> Engine::ErrorOr<void> {
            // Long enough that the destructor is normally reached while the write is queued or
            // running.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
            return {};
        });
    }
    EXPECT_TRUE(finished);
}

TEST(BackgroundWriter, WaitForAllWaitsForEveryWriterOfTheProcess)
{
    // Atomic because two writer threads may add to it at the same moment.
    std::atomic<int> finished { 0 };
    BackgroundWriter first(BackgroundWriter::Mode::Thread);
    BackgroundWriter second(BackgroundWriter::Mode::Thread);
    for (auto* writer : { &first, &second }) {
        writer->Submit([&finished]() -> Engine::ErrorOr<void> {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ++finished;
            return {};
        });
    }
    // A static call that needs no list of writers. Without the wait, the count could still be 0 or
    // 1 when it is checked.
    BackgroundWriter::WaitForAll();
    EXPECT_EQ(finished, 2);
}

TEST(BackgroundWriter, TheInlineWriterWritesInsideSubmitAndKeepsTheOutcomeForLater)
{
    Written written;
    BackgroundWriter writer(BackgroundWriter::Mode::Inline);
    auto caller = std::this_thread::get_id();
    std::thread::id ranOn;
    // No Wait follows, as Submit returns only after the write has run. The failure is not returned
    // by Submit but kept as an outcome, next to that of the write after it.
    writer.Submit([&]() -> Engine::ErrorOr<void> {
        ranOn = std::this_thread::get_id();
        return written.Record("one", true)();
    });
    EXPECT_EQ(written.Names(), (std::vector<std::string> { "one" }));
    EXPECT_EQ(ranOn, caller);
    writer.Submit(written.Record("two"));
    EXPECT_EQ(Messages(writer.TakeOutcomes()), (std::vector<std::string> { "cannot write one", "ok" }))
        << "inline writes never coalesce: each ran before the next was handed over";
}

// The tests are built only outside the browser.
TEST(BackgroundWriter, ThePlatformModeIsTheThreadOutsideTheBrowser)
{
    EXPECT_EQ(BackgroundWriter::PlatformMode, BackgroundWriter::Mode::Thread);
    // A writer made without arguments takes the platform's mode.
    EXPECT_EQ(BackgroundWriter().GetMode(), BackgroundWriter::PlatformMode);
}

// The device's files share one writer: each file's newest write, in the order the files were last handed
// over, and each report told on the caller's thread when it asks, oldest first.
TEST(BackgroundWriter, KeyedWritesKeepTheirOrderAndEachFileCoalescesIntoItsNewest)
{
    BackgroundWriter writer(BackgroundWriter::Mode::Thread);
    Gate gate;
    std::mutex mutex;
    std::vector<std::string> written;
    std::vector<std::string> reported;
    auto write = [&](std::string what) {
        // `what` is copied because the parameter is gone once the factory returns, while the
        // captured locals live to the end of the test.
        return [&, what]() -> Engine::ErrorOr<void> {
            std::lock_guard lock(mutex);
            written.push_back(what);
            if (what == "settings 2")
                return Engine::Error("disk full", "settings");
            return {};
        };
    };
    auto report = [&](std::string what) {
        return [&, what](const Engine::ErrorOr<void>& outcome) {
            // Needs no lock, unlike `written`: reports run inside DeliverReports, on the test's
            // own thread.
            reported.push_back(what + (outcome.IsError() ? " failed" : " ok"));
        };
    };
    writer.Submit(
        "held",
        [&]() -> Engine::ErrorOr<void> {
            gate.PassWhenOpen();
            return {};
        },
        report("held"));
    gate.WaitUntilEntered();
    writer.Submit("settings", write("settings 1"), report("settings 1"));
    writer.Submit("accounts", write("accounts 1"), report("accounts 1"));
    writer.Submit("login", write("login 1"), report("login 1"));
    // The queue holds settings 1, accounts 1, login 1. This write removes settings 1 and joins at
    // the end: accounts 1, login 1, settings 2. The next one does the same for accounts and leaves
    // login 1, settings 2, accounts 2. A newer write does not inherit the place of the one it
    // replaces.
    writer.Submit("settings", write("settings 2"), report("settings 2"));
    writer.Submit("accounts", write("accounts 2"), report("accounts 2"));
    gate.Open();
    writer.Wait("accounts");
    writer.Wait();
    // Read without the mutex, because the writer has nothing left to run after Wait.
    EXPECT_EQ(written, (std::vector<std::string> { "login 1", "settings 2", "accounts 2" }));
    EXPECT_TRUE(reported.empty()) << "reports wait for the caller's thread";
    EXPECT_TRUE(writer.TakeOutcomes().empty()) << "a reported write has no outcome of its own";
    writer.DeliverReports();
    // Six keyed writes followed the held one's start or came with it, but the replaced settings 1
    // and accounts 1 are never reported. A failed write is told in its turn and does not hold back
    // the one after it.
    EXPECT_EQ(reported, (std::vector<std::string> { "held ok", "login 1 ok", "settings 2 failed", "accounts 2 ok" }));
    writer.DeliverReports();
    EXPECT_EQ(reported.size(), 4u) << "told once";
}
