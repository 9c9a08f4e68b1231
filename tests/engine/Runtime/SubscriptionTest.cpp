/*
 * Follows a Subscription, the movable holder that keeps a listener on an event for as long as it
 * is held. Resetting it, letting it go out of scope or assigning over it takes the listener off,
 * while moving it passes that duty on. Other tests drop a subscription while its event is running,
 * let one outlive its event, and copy or move the event beneath it.
 */
#include "engine/Runtime/Event.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using Engine::Event;
using Engine::Subscription;

TEST(Subscription, ListensUntilDroppedWhereverItGoes)
{
    struct Case {
        const char* name;
        // Drops (or keeps) the subscription held in `held`; returns what still listens.
        std::function<std::optional<Subscription>(Subscription held)> drop;
        // Serves as the expected number of calls and of listeners left, as there is one listener
        // and one Invoke.
        int callsAfter;
    };
    const Case cases[] = {
        { "kept", [](Subscription held) { return std::optional<Subscription>(std::move(held)); }, 1 },
        { "out of scope", [](Subscription) { return std::optional<Subscription>(); }, 0 },
        { "reset",
            [](Subscription held) {
                held.Reset();
                return std::optional<Subscription>(std::move(held));
            },
            0 },
        { "moved on, then the new holder dropped",
            [](Subscription held) {
                // `next` takes over the listener and drops it when the lambda returns; the emptied
                // `held` handed back keeps nothing alive.
                Subscription next = std::move(held);
                return std::optional<Subscription>(std::move(held));
            },
            0 },
        { "assigned over",
            [](Subscription held) {
                held = Subscription();
                return std::optional<Subscription>(std::move(held));
            },
            0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Event<int> event;
        int calls = 0;
        // The result has to be stored: as a discarded temporary it would drop the subscription
        // before Invoke, even in the "kept" case.
        auto kept = c.drop(event.Subscribe([&](int) { ++calls; }));
        event.Invoke(1);
        EXPECT_EQ(calls, c.callsAfter);
        EXPECT_EQ(event.Count(), static_cast<size_t>(c.callsAfter));
    }
}

TEST(Subscription, AMovedSubscriptionKeepsListeningAndTheEmptiedOneRemovesNothing)
{
    Event<> event;
    int calls = 0;
    Subscription first = event.Subscribe([&] { ++calls; });
    Subscription second = std::move(first);
    // The move left `first` empty, so resetting it must not take off the listener that `second`
    // now holds.
    first.Reset();
    EXPECT_FALSE(first.IsSubscribed());
    EXPECT_TRUE(second.IsSubscribed());
    event.Invoke();
    EXPECT_EQ(calls, 1);

    // Assigning over a live subscription drops the one it held.
    int otherCalls = 0;
    second = event.Subscribe([&] { ++otherCalls; });
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(otherCalls, 1);
}

// Differs from Event::Remove, where a listener removed during a run is still called in that run.
// Here dropping the subscription silences it at once.
TEST(Subscription, OneDroppedWhileTheEventRunsIsNotCalledAgainEvenInThatRun)
{
    Event<> event;
    std::vector<std::string> calls;
    std::optional<Subscription> second;
    Subscription first = event.Subscribe([&] {
        calls.push_back("first");
        second.reset();
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string> { "first", "first" }));
}

TEST(Subscription, AListenerMayDropItsOwnSubscription)
{
    Event<int> event;
    std::vector<int> seen;
    Subscription self;
    // `self` is captured by reference, as it receives its subscription after the lambda is made.
    // The listener goes on using its captures after Reset, so it has to stay alive until its call
    // returns.
    self = event.Subscribe([&](int value) {
        seen.push_back(value);
        self.Reset();
        seen.push_back(value * 10);
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int> { 1, 10 }));
}

TEST(Subscription, OutlivingItsEventIsHarmless)
{
    Subscription held;
    {
        Event<> event;
        held = event.Subscribe([] {});
    }
    // IsSubscribed tells whether the holder has been emptied, not whether the event still exists.
    EXPECT_TRUE(held.IsSubscribed());
    held.Reset();
    EXPECT_FALSE(held.IsSubscribed());
}

TEST(Subscription, ACopiedOrMovedEventKeepsItsSubscribersAnswerable)
{
    Event<> event;
    int calls = 0;
    Subscription held = event.Subscribe([&] { ++calls; });
    Event<> copy = event;
    Event<> moved = std::move(event);
    copy.Invoke();
    moved.Invoke();
    // One call came through the copy and one through the moved event. The single Reset below
    // silences both.
    EXPECT_EQ(calls, 2);
    held.Reset();
    copy.Invoke();
    moved.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(moved.Count(), 0u);
}
