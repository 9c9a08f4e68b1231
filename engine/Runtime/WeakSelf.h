#pragma once

#include <memory>

namespace Engine {

// A weak handle to an object that is neither in the scene (no Ref) nor held
// by a shared_ptr, such as a state of a machine: the object holds one as a
// member, and Engine::Bind(member.Handle(), ...) skips the call once the
// object is gone. The handle never owns; a locked handle lasts one call.
template<typename T> class WeakSelf {
public:
    explicit WeakSelf(T* self)
        : m_anchor(self, [](T*) {})
    {
    }
    WeakSelf(const WeakSelf&) = delete;
    WeakSelf& operator=(const WeakSelf&) = delete;

    std::weak_ptr<T> Handle() const { return m_anchor; }

private:
    std::shared_ptr<T> m_anchor;
};

}
