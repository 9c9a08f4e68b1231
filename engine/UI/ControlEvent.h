#pragma once

#include "engine/Runtime/Event.h"
#include "engine/Serialization/PersistentCalls.h"

#include <functional>

namespace Engine {

// A control's event (a button's click, a slider's new value): the bindings
// the scene file gave it run first, in file order, then the handlers added
// in code, in the order added. RemoveAllListeners removes only the latter.
template<typename... Args> class ControlEvent {
public:
    static_assert(sizeof...(Args) <= 1, "controls pass nothing or one value");

    PersistentCalls persistentCalls;

    int AddListener(std::function<void(Args...)> listener) { return m_listeners.Add(std::move(listener)); }
    // A handler that stays while the returned Subscription is held.
    Subscription Subscribe(std::function<void(Args...)> listener) { return m_listeners.Subscribe(std::move(listener)); }
    bool RemoveListener(int id) { return m_listeners.Remove(id); }
    void RemoveAllListeners() { m_listeners.Clear(); }
    // Handlers added in code.
    size_t ListenerCount() const { return m_listeners.Count(); }

    void Invoke(Args... args) const
    {
        if constexpr (sizeof...(Args) == 0)
            persistentCalls.Invoke();
        else
            persistentCalls.Invoke(BindingValue(args...));
        m_listeners.Invoke(args...);
    }

private:
    Event<Args...> m_listeners;
};

}
