#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace Engine {

class Behaviour;
class RoutineScheduler;

// Waits a number of seconds of scaled game time (time scale 0 pauses it).
struct WaitForSeconds {
    explicit WaitForSeconds(float s)
        : seconds(s)
    {
    }
    float seconds;
};

// Waits until the next fixed step has run.
struct WaitForFixedUpdate { };

// Waits until the next frame's resume phase.
struct NextFrame { };

// Names one started routine, for StopCoroutine and for awaiting it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsEmpty() const { return m_slot == 0; }
    explicit operator bool() const { return !IsEmpty(); }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(uint32_t slot, uint32_t generation)
        : m_slot(slot)
        , m_generation(generation)
    {
    }
    uint32_t m_slot { 0 };
    uint32_t m_generation { 0 };
};

// Something a routine can wait on by polling, once per resume phase.
template<typename T>
concept Pollable = requires(const std::remove_reference_t<T>& op)
{
    {
        op.IsDone()
        } -> std::convertible_to<bool>;
};

// A timed routine: a coroutine the frame loop steps. Make one by writing a
// function that returns Routine and uses co_await; hand it to
// Behaviour::StartCoroutine, which runs its first step at once.
class [[nodiscard]] Routine {
public:
    enum class WaitKind : uint8_t { Ready, NextFrame, Seconds, FixedStep, Poll, Routine };

    struct promise_type {
        WaitKind wait { WaitKind::Ready };
        float seconds { 0 };
        double until { 0 };
        int64_t stamp { 0 };
        const void* operation { nullptr };
        bool (*isDone)(const void*) { nullptr };
        RoutineHandle awaited;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { }
        void unhandled_exception() { error = std::current_exception(); }

        auto await_transform(WaitForSeconds w)
        {
            wait = WaitKind::Seconds;
            seconds = w.seconds;
            return std::suspend_always {};
        }
        auto await_transform(WaitForFixedUpdate)
        {
            wait = WaitKind::FixedStep;
            return std::suspend_always {};
        }
        auto await_transform(NextFrame)
        {
            wait = WaitKind::NextFrame;
            return std::suspend_always {};
        }
        auto await_transform(RoutineHandle other)
        {
            wait = WaitKind::Routine;
            awaited = other;
            return std::suspend_always {};
        }

        template<typename Op> struct PollAwaiter {
            Op op;
            promise_type* promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept
            {
                promise->wait = WaitKind::Poll;
                promise->operation = &op;
                promise->isDone = [](const void* p) {
                    return static_cast<bool>(static_cast<const std::remove_reference_t<Op>*>(p)->IsDone());
                };
            }
            decltype(auto) await_resume()
            {
                promise->operation = nullptr;
                if constexpr (requires { op.GetResult(); })
                    return op.GetResult();
            }
        };

        // An async operation or a Task: always suspends until a later resume phase.
        template<typename Op>
        requires Pollable<Op>
        auto await_transform(Op&& op) { return PollAwaiter<Op> { std::forward<Op>(op), this }; }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept
        : m_handle(std::exchange(other.m_handle, {}))
    {
    }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine()
    {
        if (m_handle)
            m_handle.destroy();
    }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle)
        : m_handle(handle)
    {
    }
    Handle Release() { return std::exchange(m_handle, {}); }

    Handle m_handle;
};

}
