/*
 * Covers adding, removing and invoking listeners on an event, including changes made by a listener
 * while the event runs. Such changes wait for the next run, and an exception from a listener
 * passes through Invoke to the caller.
 */
#include "engine/Runtime/Event.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using Engine::Event;

TEST(Event, ListenersRunInOrderAndChangesDuringInvokeApplyNextTime)
{
    Event<int> event;
    std::vector<std::string> calls;
    int second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // `second` is captured by reference because its id is known after this listener is added.
        // In the second run the id is already gone, and removing it again changes nothing.
        event.Remove(second);
        event.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string> { "first 1", "second 1" }));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string> { "first 2", "added 2" }));
}

TEST(Event, RemoveAndClear)
{
    Event<> event;
    int count = 0;
    int id = event.Add([&] { ++count; });
    EXPECT_TRUE(event.Remove(id));
    EXPECT_FALSE(event.Remove(id));
    event.Invoke();
    event.Add([&] { ++count; });
    event.Clear();
    event.Invoke();
    EXPECT_EQ(count, 0);
}

TEST(Event, ListenerExceptionReachesTheInvoker)
{
    Event<> event;
    event.Add([] { throw std::runtime_error("listener"); });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
}
