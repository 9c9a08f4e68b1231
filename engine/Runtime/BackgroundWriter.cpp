/*
 * Runs file writes one at a time on a thread of its own, or inside Submit in Inline mode. In
 * Thread mode a job goes from m_pending through Attempt to Finished, which files the outcome with
 * its report if it has one and in m_outcomes otherwise; there it stays until DeliverReports or
 * TakeOutcomes collects it. m_mutex guards the queue, the writing state and both result lists, and
 * is not held while a write or a report runs. m_changed wakes the thread for work or stopping, and
 * wakes waiters when a job ends.
 */
#include "engine/Runtime/BackgroundWriter.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

// What a write throws (out of memory, a filesystem call without an error code) is its failure, told as
// any other: escaping the writer's thread it would end the program.
ErrorOr<void> Attempt(const BackgroundWriter::Write& write)
{
    try {
        return write();
    } catch (const std::exception& e) {
        return Error(e.what(), "save");
    }
}

}

namespace {

struct Writers {
    std::mutex mutex;
    std::vector<BackgroundWriter*> all;
};

Writers& AllWriters()
{
    // Built during the first writer's constructor, so it outlives the static writer in Shared,
    // whose destructor still uses it.
    static Writers writers;
    return writers;
}

}

BackgroundWriter::BackgroundWriter(Mode mode)
    : m_mode(mode)
{
    auto& writers = AllWriters();
    std::lock_guard lock(writers.mutex);
    writers.all.push_back(this);
}

BackgroundWriter::~BackgroundWriter()
{
    {
        // Off the list first, so that WaitForAll cannot reach a writer that is going away.
        auto& writers = AllWriters();
        std::lock_guard lock(writers.mutex);
        std::erase(writers.all, this);
    }
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

BackgroundWriter& BackgroundWriter::Shared()
{
    static BackgroundWriter shared;
    return shared;
}

void BackgroundWriter::Submit(Write write)
{
    // Unkeyed writes all share one key, so a newer one drops an older one still waiting.
    Submit({}, std::move(write), nullptr);
}

void BackgroundWriter::Submit(std::string key, Write write, Report report)
{
    Job job { std::move(key), std::move(write), std::move(report) };
    if (m_mode == Mode::Inline) {
        auto outcome = Attempt(job.write);
        std::lock_guard lock(m_mutex);
        Finished(job, std::move(outcome));
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // A job already running has left the queue and is not dropped. With A and B waiting, a new
        // A leaves B, A.
        std::erase_if(m_pending, [&job](const Job& waiting) { return waiting.key == job.key; });
        m_pending.push_back(std::move(job));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
    }
    m_changed.notify_all();
}

void BackgroundWriter::Finished(Job& job, ErrorOr<void> outcome)
{
    if (job.report)
        m_reports.emplace_back(std::move(job.report), std::move(outcome));
    else
        m_outcomes.push_back(std::move(outcome));
}

void BackgroundWriter::DeliverReports()
{
    std::vector<std::pair<Report, ErrorOr<void>>> reports;
    {
        std::lock_guard lock(m_mutex);
        // Taken out under the lock but run without it: a report may call Submit, which locks the
        // same mutex.
        reports = std::exchange(m_reports, {});
    }
    for (auto& [report, outcome] : reports)
        report(outcome);
}

ErrorOr<void> BackgroundWriter::WriteNow(const Write& write)
{
    Wait();
    return write();
}

void BackgroundWriter::Wait()
{
    std::unique_lock lock(m_mutex);
    // The queue alone is not enough, as the running job is no longer in it. A write that waits
    // here on its own writer's thread never returns.
    m_changed.wait(lock, [this] { return m_pending.empty() && !m_writing; });
}

void BackgroundWriter::Wait(const std::string& key)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this, &key] {
        return !(m_writing && m_writingKey == key)
            && std::none_of(m_pending.begin(), m_pending.end(), [&key](const Job& job) { return job.key == key; });
    });
}

std::vector<ErrorOr<void>> BackgroundWriter::TakeOutcomes()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_outcomes, {});
}

void BackgroundWriter::WaitForAll()
{
    auto& writers = AllWriters();
    std::lock_guard lock(writers.mutex);
    for (auto* writer : writers.all)
        writer->Wait();
}

void BackgroundWriter::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_pending.empty() || m_stopping; });
        // Stopping still writes what was handed over: quitting must not lose the last save.
        if (m_pending.empty())
            return;
        auto job = std::move(m_pending.front());
        m_pending.pop_front();
        // Set under the same lock as the pop, so no waiter sees the job neither queued nor
        // running.
        m_writing = true;
        m_writingKey = job.key;
        lock.unlock();
        auto outcome = Attempt(job.write);
        lock.lock();
        m_writing = false;
        Finished(job, std::move(outcome));
        m_changed.notify_all();
    }
}

}
