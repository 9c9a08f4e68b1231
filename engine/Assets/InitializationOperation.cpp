/*
 * Advances a package's queued initialisation steps by being polled: IsDone runs at most one step
 * per frame, and Succeeded goes through IsDone, so it can move the work on too.
 */
#include "engine/Assets/InitializationOperation.h"

#include "engine/Runtime/Time.h"

#include <exception>

namespace Engine {

bool InitializationOperation::IsDone() const
{
    if (!m_state)
        return true;
    auto& state = *m_state;
    // One step per frame, each in a later frame than the one before.
    if (!state.done && Time::FrameCount() > state.lastFrame) {
        state.lastFrame = Time::FrameCount();
        try {
            // The index moves on before the call, so a step that throws still counts as taken.
            state.steps[state.nextStep++]();
        } catch (const std::exception& e) {
            state.error = e.what();
        }
        state.done = !state.error.empty() || state.nextStep == state.steps.size();
    }
    return state.done;
}

bool InitializationOperation::Succeeded() const
{
    return IsDone() && m_state && m_state->error.empty();
}

const std::string& InitializationOperation::Error() const
{
    static const std::string none;
    return m_state ? m_state->error : none;
}

}
