#include "engine/Runtime/Task.h"

#include "engine/Runtime/Log.h"

namespace Engine::Detail {

TaskStateBase::~TaskStateBase() noexcept
{
    if (!error || observed)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const TaskAbandoned&) {
        // Work dropped at shutdown or by its owner; not a failure of its own.
    } catch (const std::exception& e) {
        Log::Warn(std::string("Unobserved task failure: ") + e.what());
    } catch (...) {
        Log::Warn("Unobserved task failure");
    }
}

}
