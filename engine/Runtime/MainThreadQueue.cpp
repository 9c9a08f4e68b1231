/*
 * Collects continuations and callbacks in one shared queue and runs them in the order posted. Post
 * appends to `pending`; Drain swaps that batch into `running` and repeats until no work is left,
 * so work that keeps posting keeps Drain from returning. There is no lock, so calls must all come
 * from one thread.
 */
#include "engine/Runtime/MainThreadQueue.h"

#include "engine/Runtime/Log.h"

#include <exception>
#include <utility>

namespace Engine {

namespace {

struct Item {
    std::coroutine_handle<> continuation;
    std::function<void()> work;
};

struct Queue {
    std::vector<Item> pending;
    std::vector<Item> running;
};

Queue& State()
{
    static Queue queue;
    return queue;
}

}

void MainThreadQueue::Post(std::coroutine_handle<> continuation)
{
    State().pending.push_back({ continuation, {} });
}

void MainThreadQueue::Post(std::function<void()> work)
{
    State().pending.push_back({ {}, std::move(work) });
}

void MainThreadQueue::Drain()
{
    auto& queue = State();
    while (!queue.pending.empty()) {
        queue.running.swap(queue.pending);
        for (size_t i = 0; i < queue.running.size(); ++i) {
            auto item = std::move(queue.running[i]);
            // Caught per item, so one that throws does not take the rest of the batch with it.
            try {
                if (item.continuation)
                    item.continuation.resume();
                else if (item.work)
                    item.work();
            } catch (const std::exception& e) {
                Log::Warn(std::string("Unhandled exception in main-thread work: ") + e.what());
            } catch (...) {
                Log::Warn("Unhandled exception in main-thread work");
            }
        }
        queue.running.clear();
    }
}

void MainThreadQueue::Clear()
{
    auto& queue = State();
    // Destroying a continuation can abandon tasks that post more; go until quiet.
    while (!queue.pending.empty()) {
        auto items = std::move(queue.pending);
        queue.pending.clear();
        for (auto& item : items) {
            if (item.continuation)
                item.continuation.destroy();
        }
    }
}

// Looks at `pending` alone, so it can be true while Drain is still running a batch.
bool MainThreadQueue::IsEmpty()
{
    return State().pending.empty();
}

}
