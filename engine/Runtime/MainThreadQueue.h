#pragma once

#include <coroutine>
#include <functional>
#include <vector>

namespace Engine {

// Work posted for the main thread, run by the frame loop in its resume phase:
// task continuations and platform callbacks. Main thread only.
class MainThreadQueue {
public:
    static void Post(std::coroutine_handle<> continuation);
    static void Post(std::function<void()> work);

    // Runs everything posted, including what the work itself posts.
    static void Drain();
    // Drops what is pending; suspended continuations are destroyed, not resumed.
    static void Clear();
    static bool IsEmpty();
};

}
