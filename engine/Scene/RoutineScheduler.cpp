/*
 * Resumes coroutines kept in a slot table, with a queue of those that are suspended. Start, or a
 * Resume walk that finds an entry due, calls Step; Step then either ends the routine through
 * Finish or puts it back in the queue through Suspend. Handles and queue entries name a slot and
 * its generation, and Finish raises the generation, so old ones simply stop matching. Running a
 * step can grow both the table and the queue, so references into them must not be kept across it.
 */
#include "engine/Scene/RoutineScheduler.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/Behaviour.h"

#include <algorithm>

namespace Engine {

namespace {

// Waits end in the first frame whose time reaches their end within this margin,
// so a wait of exactly N frames never slips by one to rounding.
constexpr double TimeTolerance = 1e-6;

}

// Destroying a suspended frame runs the destructors of its locals; the rest of the routine's body
// never runs.
RoutineScheduler::~RoutineScheduler()
{
    for (auto& slot : m_slots) {
        if (slot.coroutine)
            slot.coroutine.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner)
{
    auto coroutine = routine.Release();
    if (!coroutine)
        return {};
    uint32_t index;
    if (m_freeSlots.empty()) {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back({});
    } else {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    }
    auto& slot = m_slots[index];
    slot.coroutine = coroutine;
    slot.owner = owner;
    slot.stopRequested = false;
    slot.hasWaiter = false;
    // The handle is taken before the first step. If the routine ends in that step, Finish has
    // already raised the slot's generation and the handle finds nothing.
    RoutineHandle handle(index, slot.generation);
    ++m_running;
    Step(index);
    return handle;
}

// Slot 0 is a placeholder that is never handed out, so a handle with slot 0 means no routine.
RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle)
{
    if (handle.m_slot == 0 || handle.m_slot >= m_slots.size())
        return nullptr;
    auto& slot = m_slots[handle.m_slot];
    if (slot.generation != handle.m_generation || !slot.coroutine)
        return nullptr;
    return &slot;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    return const_cast<RoutineScheduler*>(this)->Find(handle) != nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    Slot* slot = Find(handle);
    if (!slot)
        return;
    // A routine cannot be torn down from inside its own step; it ends when the step returns.
    if (slot->stepping) {
        slot->stopRequested = true;
        return;
    }
    Finish(handle.m_slot);
}

void RoutineScheduler::StopAllOwnedBy(const Behaviour* owner)
{
    for (uint32_t i = 1; i < m_slots.size(); ++i) {
        if (m_slots[i].coroutine && m_slots[i].owner == owner)
            Stop(RoutineHandle(i, m_slots[i].generation));
    }
}

void RoutineScheduler::StopAllMarked()
{
    for (uint32_t i = 1; i < m_slots.size(); ++i) {
        auto& slot = m_slots[i];
        if (slot.coroutine && slot.owner && slot.owner->IsStopMarked())
            Stop(RoutineHandle(i, slot.generation));
    }
}

void RoutineScheduler::Step(uint32_t index)
{
    auto coroutine = m_slots[index].coroutine;
    m_slots[index].stepping = true;
    coroutine.resume();
    // The step may have started routines and grown the slot table.
    auto& slot = m_slots[index];
    slot.stepping = false;
    if (coroutine.done()) {
        // The error lives in the coroutine frame, so it and the owner are copied out before Finish
        // destroys the frame and clears the slot.
        auto error = coroutine.promise().error;
        Behaviour* owner = slot.owner;
        Finish(index);
        if (error)
            ReportHookException(error, owner);
        return;
    }
    if (slot.stopRequested) {
        Finish(index);
        return;
    }
    Suspend(index);
}

// Records when the wait began, so that IsDue can tell a later frame or phase from the current one.
// Awaiting a routine that has already ended turns into a plain Ready wait.
void RoutineScheduler::Suspend(uint32_t index)
{
    auto& slot = m_slots[index];
    auto& promise = slot.coroutine.promise();
    switch (promise.wait) {
    case Routine::WaitKind::NextFrame:
        promise.stamp = Time::FrameCount();
        break;
    case Routine::WaitKind::Seconds:
        promise.stamp = Time::FrameCount();
        // At game time 2.0 a wait of 0.5 ends at 2.5. The frame stamp beside it makes even a wait
        // of 0 last until the next frame.
        promise.until = Time::GameTimeAsDouble() + promise.seconds;
        break;
    case Routine::WaitKind::FixedStep:
        promise.stamp = m_fixedSteps;
        break;
    case Routine::WaitKind::Routine:
        if (Slot* awaited = Find(promise.awaited)) {
            awaited->hasWaiter = true;
        } else {
            promise.wait = Routine::WaitKind::Ready;
            promise.stamp = m_resumePhases;
        }
        break;
    case Routine::WaitKind::Ready:
    case Routine::WaitKind::Poll:
        promise.stamp = m_resumePhases;
        break;
    }
    m_queue.push_back({ index, slot.generation });
}

void RoutineScheduler::Finish(uint32_t index)
{
    auto& slot = m_slots[index];
    auto coroutine = slot.coroutine;
    bool notify = slot.hasWaiter;
    RoutineHandle ended(index, slot.generation);
    // The slot is fully released before the frame is destroyed, because destructors of the
    // routine's locals may call back into the scheduler.
    slot.coroutine = {};
    slot.owner = nullptr;
    ++slot.generation;
    m_freeSlots.push_back(index);
    --m_running;
    // Its queue entry, if any, is now stale and is dropped when next seen.
    coroutine.destroy();
    if (!notify)
        return;
    // Waiters become Ready with the current phase as stamp. If the awaited routine ends during
    // phase 8, its waiter resumes in phase 9; if it ends before that phase begins, with the
    // counter still at 7, the waiter resumes in phase 8.
    for (auto& entry : m_queue) {
        if (entry.slot == 0 || m_slots[entry.slot].generation != entry.generation)
            continue;
        auto& promise = m_slots[entry.slot].coroutine.promise();
        if (promise.wait == Routine::WaitKind::Routine && promise.awaited == ended) {
            promise.wait = Routine::WaitKind::Ready;
            promise.stamp = m_resumePhases;
        }
    }
}

bool RoutineScheduler::IsDue(const Routine::promise_type& promise) const
{
    switch (promise.wait) {
    case Routine::WaitKind::Ready:
        return m_resumePhases > promise.stamp;
    case Routine::WaitKind::NextFrame:
        return Time::FrameCount() > promise.stamp;
    case Routine::WaitKind::Seconds:
        return Time::FrameCount() > promise.stamp && Time::GameTimeAsDouble() + TimeTolerance >= promise.until;
    case Routine::WaitKind::Poll:
        return m_resumePhases > promise.stamp && promise.isDone(promise.operation);
    // These two are never due here: fixed-step waits are resumed by ResumeAfterFixedStep, and a
    // routine wait is turned into Ready by Finish.
    case Routine::WaitKind::FixedStep:
    case Routine::WaitKind::Routine:
        return false;
    }
    return false;
}

template<typename Due> void RoutineScheduler::ResumeWhere(Due isDue)
{
    // Routines that suspend during this walk go to the end and wait for a later walk.
    size_t count = m_queue.size();
    for (size_t i = 0; i < count; ++i) {
        auto entry = m_queue[i];
        if (entry.slot == 0)
            continue;
        auto& slot = m_slots[entry.slot];
        if (slot.generation != entry.generation) {
            m_queue[i].slot = 0;
            ++m_removedFromQueue;
            continue;
        }
        if (!isDue(slot.coroutine.promise()))
            continue;
        // The entry is blanked before the step, since the routine may suspend again and append a
        // new entry with the same slot and generation. Erasing here instead would shift the
        // indices of the walk, so Compact does it afterwards.
        m_queue[i].slot = 0;
        ++m_removedFromQueue;
        Step(entry.slot);
    }
    Compact();
}

void RoutineScheduler::ResumeAfterFixedStep()
{
    ResumeWhere([this](const Routine::promise_type& promise) {
        return promise.wait == Routine::WaitKind::FixedStep && m_fixedSteps > promise.stamp;
    });
}

void RoutineScheduler::ResumeFramePhase()
{
    // Raised before the walk, so Ready and Poll waits that began earlier in this frame are due
    // now, while those that begin during the walk wait for the next one.
    ++m_resumePhases;
    ResumeWhere([this](const Routine::promise_type& promise) { return IsDue(promise); });
}

void RoutineScheduler::Compact()
{
    if (m_removedFromQueue == 0)
        return;
    std::erase_if(m_queue, [](const QueueEntry& entry) { return entry.slot == 0; });
    m_removedFromQueue = 0;
}

}
