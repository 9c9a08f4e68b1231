#pragma once

#include "engine/Scene/Ref.h"

#include <functional>
#include <memory>
#include <utility>

namespace Engine {

// A member function bound to its object through a Ref, for an event or a
// callback slot: once the object is destroyed the call is skipped, never
// made. Arguments given here come first, then the event's own:
//   m_goldChanged = gold.OnValueChange.Subscribe(Engine::Bind(this, &ParameterUI::UpdateGold));
//   button->onClick.AddListener(Engine::Bind(this, &ParameterUI::OpenTransformUI, UITransform::GoldMode));
template<typename T, typename Method, typename... Bound> auto Bind(T* object, Method method, Bound... bound)
{
    return [target = Ref<T>(object), method, ... bound = std::move(bound)](auto&&... args) {
        if (T* live = target.Get())
            std::invoke(method, live, bound..., std::forward<decltype(args)>(args)...);
    };
}

// The same for an object that is not in the scene, held by a shared_ptr or
// handing out a WeakSelf handle (a state of a machine).
template<typename T, typename Method, typename... Bound>
auto Bind(std::weak_ptr<T> object, Method method, Bound... bound)
{
    return [target = std::move(object), method, ... bound = std::move(bound)](auto&&... args) {
        if (auto live = target.lock())
            std::invoke(method, live.get(), bound..., std::forward<decltype(args)>(args)...);
    };
}

}
