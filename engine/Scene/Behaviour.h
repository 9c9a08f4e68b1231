#pragma once

#include "engine/Runtime/Routine.h"
#include "engine/Scene/Component.h"

#include <exception>

namespace Engine {

// A component with lifecycle hooks and timed routines. The hooks, in the
// order the engine calls them:
//   Awake       once, when its object is first active in the scene
//   OnEnable    right after Awake, and each time it is shown or enabled again
//   Start       once, at the start of the next frame tick, before its first update
//   FixedUpdate each fixed step;  Update  each frame
//   OnDisable   when hidden, disabled or destroyed
//   OnDestroy   when destroyed, if Awake ran
class Behaviour : public Component {
public:
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the scene.
    bool IsActiveAndEnabled() const { return m_enableActive; }

    // Runs the routine's first step now. On an inactive object, or on a
    // behaviour being destroyed, it starts nothing and writes one log line.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);

    bool IsStopMarked() const { return m_stopMark; }

protected:
    Behaviour() = default;

    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    virtual void FixedUpdate() { }
    virtual void Update() { }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }

private:
    friend class Scene;

    bool m_enabled { true };
    bool m_awoken { false };
    bool m_enableActive { false };
    bool m_started { false };
    bool m_startQueued { false };
    bool m_stopMark { false };
};

// Writes a failure of a hook, routine step or continuation to the log, with
// the component's dotted type and its object's path.
void ReportHookException(const std::exception_ptr& error, const Component* where);

}
