#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// Base of everything a Ref<T> can point at. Each object owns one slot of a
// process-wide handle table; a Ref keeps the slot and its generation, so it
// reads null as soon as the object is destroyed, long before its memory goes.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // False once Destroy was called or the object was deleted.
    bool IsAlive() const { return m_alive; }

    uint32_t HandleIndex() const { return m_handleIndex; }
    uint32_t HandleGeneration() const { return m_handleGeneration; }

    // The live object behind a handle, or null.
    static Object* Resolve(uint32_t index, uint32_t generation);

protected:
    friend class Scene;

    // Every Ref to this object reads null from here on.
    void Kill();

private:
    uint32_t m_handleIndex { 0 };
    uint32_t m_handleGeneration { 0 };
    bool m_alive { true };
};

}
