#pragma once

#include "engine/Runtime/Routine.h"

#include <vector>

namespace Engine {

// Runs the timed routines of one scene. Suspended routines wait in a queue in
// the order they suspended, so waits that end in the same frame resume in the
// order they began. Each routine belongs to a Behaviour; hiding or destroying
// the Behaviour's object stops its routines for good.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine's first step now. Returns an empty handle when the
    // routine finished within that step.
    RoutineHandle Start(Routine routine, Behaviour* owner);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Behaviour* owner);
    // Stops the routines of every Behaviour whose stop mark is set.
    void StopAllMarked();
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return m_running; }

    // Frame loop phases.
    void BeginFixedStep() { ++m_fixedSteps; }
    void ResumeAfterFixedStep();
    void ResumeFramePhase();

private:
    struct Slot {
        Routine::Handle coroutine;
        Behaviour* owner { nullptr };
        uint32_t generation { 1 };
        bool stepping { false };
        bool stopRequested { false };
        bool hasWaiter { false };
    };
    struct QueueEntry {
        uint32_t slot;
        uint32_t generation;
    };

    void Step(uint32_t slot);
    void Suspend(uint32_t slot);
    void Finish(uint32_t slot);
    bool IsDue(const Routine::promise_type& promise) const;
    void Compact();
    template<typename Due> void ResumeWhere(Due isDue);
    Slot* Find(RoutineHandle handle);

    std::vector<Slot> m_slots { Slot {} };
    std::vector<uint32_t> m_freeSlots;
    std::vector<QueueEntry> m_queue;
    size_t m_removedFromQueue { 0 };
    size_t m_running { 0 };
    size_t m_fixedWaiters { 0 };
    int64_t m_resumePhases { 0 };
    int64_t m_fixedSteps { 0 };
};

}
