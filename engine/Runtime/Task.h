#pragma once

#include "engine/Runtime/MainThreadQueue.h"

#include <cassert>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine {

// The failure a task ends with when the work that was to complete it is gone.
class TaskAbandoned : public std::runtime_error {
public:
    TaskAbandoned()
        : std::runtime_error("The task was abandoned before it completed.")
    {
    }
};

template<typename T = void> class Task;
template<typename T = void> class TaskCompletionSource;

namespace Detail {

// Shared by the task's producer (a coroutine or a completion source) and its
// awaiters, which outlive each other in either order.
struct TaskStateBase {
    bool done { false };
    bool observed { false };
    std::exception_ptr error;
    std::coroutine_handle<> continuation;

    void Finish()
    {
        done = true;
        // Continuations always run in the frame loop, never inside the completing call.
        if (continuation)
            MainThreadQueue::Post(std::exchange(continuation, {}));
    }
    void Fail(std::exception_ptr e)
    {
        if (done)
            return;
        error = std::move(e);
        Finish();
    }
    ~TaskStateBase() noexcept;
};

template<typename T> struct TaskState : TaskStateBase {
    std::optional<T> value;
    void Succeed(T v)
    {
        if (done)
            return;
        value.emplace(std::move(v));
        Finish();
    }
    T Take()
    {
        observed = true;
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
    const T& Peek()
    {
        observed = true;
        if (error)
            std::rethrow_exception(error);
        return *value;
    }
};

template<> struct TaskState<void> : TaskStateBase {
    void Succeed()
    {
        if (done)
            return;
        Finish();
    }
    void Take()
    {
        observed = true;
        if (error)
            std::rethrow_exception(error);
    }
    void Peek() { Take(); }
};

template<typename T> struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state { std::make_shared<TaskState<T>>() };

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->Fail(std::current_exception()); }
    ~TaskPromiseBase()
    {
        // Destroyed before it finished: its awaiters must not wait forever.
        if (!state->done)
            state->Fail(std::make_exception_ptr(TaskAbandoned {}));
    }
};

template<typename T> struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    template<typename U> void return_value(U&& value) { this->state->Succeed(T(std::forward<U>(value))); }
};

template<> struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { state->Succeed(); }
};

}

// Async work that completes later, on the main thread. A function returning
// Task<T> may co_return a value and co_await other tasks; its continuation runs
// in the frame loop's resume phase. A routine may co_await a task as well.
// A task that fails while nobody awaits it writes the failure to the log.
template<typename T> class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using ValueType = T;

    Task() = default;

    bool IsDone() const { return m_state && m_state->done; }
    bool IsFaulted() const { return m_state && m_state->done && m_state->error; }
    // The result, or the failure rethrown; only once done.
    decltype(auto) GetResult() const
    {
        assert(IsDone());
        if constexpr (std::is_void_v<T>)
            m_state->Take();
        else
            return T(m_state->Peek());
    }

    struct Awaiter {
        std::shared_ptr<Detail::TaskState<T>> state;
        std::coroutine_handle<> waiting;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            waiting = handle;
            if (state->done) {
                MainThreadQueue::Post(handle);
            } else {
                assert(!state->continuation && "a task has one awaiter");
                state->continuation = handle;
            }
        }
        T await_resume()
        {
            waiting = {};
            return state->Take();
        }
        ~Awaiter()
        {
            // The awaiting coroutine is being destroyed while it waits.
            if (state && waiting && state->continuation == waiting)
                state->continuation = {};
        }
    };

    Awaiter operator co_await() const& { return Awaiter { m_state, {} }; }
    Awaiter operator co_await() && { return Awaiter { std::move(m_state), {} }; }

    // A task that has already completed.
    template<typename U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value)
    {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->Succeed(std::move(value));
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error)
    {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->Fail(std::move(error));
        return Task(std::move(state));
    }

private:
    friend struct Detail::TaskPromise<T>;
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state)
        : m_state(std::move(state))
    {
    }

    std::shared_ptr<Detail::TaskState<T>> m_state;
};

// The producing side of a task that something other than a coroutine
// completes (the platform's calls). Move-only; dropping it unfinished ends
// the task with TaskAbandoned.
template<typename T> class TaskCompletionSource {
public:
    TaskCompletionSource() = default;
    TaskCompletionSource(TaskCompletionSource&&) noexcept = default;
    TaskCompletionSource& operator=(TaskCompletionSource&& other) noexcept
    {
        Abandon();
        m_state = std::move(other.m_state);
        return *this;
    }
    ~TaskCompletionSource() { Abandon(); }

    Engine::Task<T> GetTask() const { return Engine::Task<T>(m_state); }
    bool IsDone() const { return !m_state || m_state->done; }

    template<typename... U> void SetResult(U&&... value)
    {
        if (m_state)
            m_state->Succeed(std::forward<U>(value)...);
    }
    void SetException(std::exception_ptr error)
    {
        if (m_state)
            m_state->Fail(std::move(error));
    }
    template<typename E> void SetError(E error) { SetException(std::make_exception_ptr(std::move(error))); }

private:
    void Abandon()
    {
        if (m_state && !m_state->done)
            m_state->Fail(std::make_exception_ptr(TaskAbandoned {}));
    }

    std::shared_ptr<Detail::TaskState<T>> m_state { std::make_shared<Detail::TaskState<T>>() };
};

namespace Detail {

template<typename T> Task<T> TaskPromise<T>::get_return_object()
{
    return Task<T>(this->state);
}

inline Task<void> TaskPromise<void>::get_return_object()
{
    return Task<void>(this->state);
}

}

}
