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

void BackgroundWriter::Submit(Write write)
{
    if (m_mode == Mode::Inline) {
        auto outcome = write();
        std::lock_guard lock(m_mutex);
        m_outcomes.push_back(std::move(outcome));
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_pending = std::move(write);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
    }
    m_changed.notify_all();
}

ErrorOr<void> BackgroundWriter::WriteNow(const Write& write)
{
    Wait();
    return write();
}

void BackgroundWriter::Wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_pending && !m_writing; });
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
        m_changed.wait(lock, [this] { return m_pending || m_stopping; });
        // Stopping still writes what was handed over: quitting must not lose the last save.
        if (!m_pending)
            return;
        auto write = std::move(*m_pending);
        m_pending.reset();
        m_writing = true;
        lock.unlock();
        auto outcome = Attempt(write);
        lock.lock();
        m_writing = false;
        m_outcomes.push_back(std::move(outcome));
        m_changed.notify_all();
    }
}

}
