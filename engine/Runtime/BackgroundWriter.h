#pragma once

#include "engine/Runtime/ErrorOr.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {

// Writes files on a thread of its own, so that a slow disk never holds up a
// frame. The caller hands over a write that owns all it needs (paths and
// texts made on the caller's thread; it touches no log and no shared state)
// and learns how it went later, from TakeOutcomes, on its own thread.
//
// Writes run one at a time, in the order they were handed over. A write still
// waiting when a newer one of the same files comes is dropped and has no
// outcome: the newer one replaces the same files. The destructor waits for the last write handed over.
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
    // Told how a write went, on the thread that calls DeliverReports.
    using Report = std::function<void(const ErrorOr<void>&)>;

    // The writer of the files that are not the account's (the device
    // settings, the platform's records, the window's place): one for the
    // process, so that they reach the disk in the order they were made.
    static BackgroundWriter& Shared();

    explicit BackgroundWriter(Mode mode = PlatformMode);
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    Mode GetMode() const
    {
        return m_mode;
    }

    void Submit(Write write);
    // Hands over a write of the files `key` names. A write of the same key
    // still waiting is dropped (this one replaces its files); writes of other
    // keys keep their order. Its outcome goes to `report`, not TakeOutcomes.
    void Submit(std::string key, Write write, Report report);
    // Runs the reports of the keyed writes finished since the last call,
    // oldest first. What a report refers to must outlive it: an owner that
    // goes first waits for the writer and delivers the reports before it goes.
    void DeliverReports();
    // Runs `write` on the calling thread once every write handed over before
    // it has finished; its outcome is returned, not kept for TakeOutcomes.
    ErrorOr<void> WriteNow(const Write& write);
    // Returns once every write handed over has finished.
    void Wait();
    // Returns once no write of `key` waits or runs: what reads those files sees the last one.
    void Wait(const std::string& key);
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
    struct Job {
        std::string key;
        Write write;
        Report report;
    };
    void Finished(Job& job, ErrorOr<void> outcome);

    std::deque<Job> m_pending;
    bool m_writing { false };
    std::string m_writingKey;
    bool m_stopping { false };
    std::vector<ErrorOr<void>> m_outcomes;
    std::vector<std::pair<Report, ErrorOr<void>>> m_reports;
    // Started with the first write, so that a writer that never writes costs no thread.
    std::thread m_thread;
};

}
