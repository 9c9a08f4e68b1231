/*
 * Runs the bindings of a control's event in order: each target is looked up at its own turn, so
 * one already destroyed is skipped, and a missing method is logged without stopping the rest.
 */
#include "engine/Serialization/PersistentCalls.h"

#include "engine/Runtime/Log.h"
#include "engine/Scene/Component.h"

namespace Engine {

void PersistentCalls::Invoke(const BindingValue& value) const
{
    // A binding may destroy its own control; walk a copy.
    auto snapshot = calls;
    for (auto& call : snapshot) {
        Component* target = call.target.Get();
        if (!target)
            continue;
        if (auto* method = target->Type().FindMethod(call.method))
            method->invoke(*target, value);
        else
            Log::Warn("No bindable method " + call.method + " on " + target->Type().name);
    }
}

}
