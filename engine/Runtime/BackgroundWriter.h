#pragma once

#include "engine/Runtime/ErrorOr.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Engine {

// Writes files on a thread of its own, so that a slow disk never holds up a
// frame. The caller hands over a write that owns all it needs (paths and
// texts made on the caller's thread; it touches no log and no shared state)
// and learns how it went later, from TakeOutcomes, on its own thread.
//
// Writes run one at a time, in the order they were handed over. A write still
// waiting when a newer one comes is dropped and has no outcome: the newer one
// replaces the same files. The destructor waits for the last write handed over.
//
// Inline mode runs each write inside Submit, on the caller's thread: the
// browser build has no threads. Its outcomes wait for TakeOutcomes all the same.
class BackgroundWriter {
public:
    enum class Mode { Inline, Thread };
#ifdef __EMSCRIPTEN__
    static constexpr Mode PlatformMode = Mode::Inline;
#else
    static constexpr Mode PlatformMode = Mode::Thread;
#endif

    using Write = std::function<ErrorOr<void>()>;

    explicit BackgroundWriter(Mode mode = PlatformMode);
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    Mode GetMode() const
    {
        return m_mode;
    }

    void Submit(Write write);
    // Runs `write` on the calling thread once every write handed over before
    // it has finished; its outcome is returned, not kept for TakeOutcomes.
    ErrorOr<void> WriteNow(const Write& write);
    // Returns once every write handed over has finished.
    void Wait();
    // The outcomes of the writes finished since the last call, oldest first.
    std::vector<ErrorOr<void>> TakeOutcomes();

    // Waits for every writer of the process: what reads the files the game
    // wrote (a script's expectations) sees the last write handed over.
    static void WaitForAll();

private:
    void Run();

    const Mode m_mode;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Write> m_pending;
    bool m_writing { false };
    bool m_stopping { false };
    std::vector<ErrorOr<void>> m_outcomes;
    // Started with the first write, so that a writer that never writes costs no thread.
    std::thread m_thread;
};

}
