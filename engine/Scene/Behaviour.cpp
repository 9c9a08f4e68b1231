/*
 * Passes enable changes and routine calls on to the object's scene, and turns exceptions into log
 * lines.
 */
#include "engine/Scene/Behaviour.h"

#include "engine/Runtime/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"

#include <fmt/format.h>

namespace Engine {

void Behaviour::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    // Stored before the checks below, so a change made on an inactive or not yet awoken object is
    // kept although the scene is not told.
    m_enabled = enabled;
    Scene* scene = gameObject().GetScene();
    if (!scene || !m_awoken || !gameObject().ActiveInHierarchy() || !IsAlive())
        return;
    if (enabled)
        scene->Enable(*this);
    else
        scene->Disable(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine)
{
    Scene* scene = gameObject().GetScene();
    if (!scene || !gameObject().ActiveInHierarchy() || !IsAlive() || m_destroyed) {
        Log::Write(fmt::format(
            "Coroutine couldn't be started because the game object '{}' is inactive!", gameObject().Name()));
        // The routine was taken by value and starts suspended, so it is destroyed here without
        // having run a step.
        return {};
    }
    return scene->Routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(RoutineHandle handle)
{
    if (Scene* scene = gameObject().GetScene())
        scene->Routines().Stop(handle);
}

void ReportHookException(const std::exception_ptr& error, const Component* where)
{
    std::string message;
    try {
        // Rethrowing is how the exception's type and text are recovered; the pointer must not be
        // null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown exception";
    }
    if (where)
        Log::Warn(fmt::format("{} ({} on {})", message, where->Type().name, where->gameObject().Path()));
    else
        Log::Warn(message);
}

}
