/*
 * Holds a slot index and a generation instead of a pointer, and looks the object up on each
 * access, so a Ref that was good before a hook ran may be null after it.
 */
#pragma once

#include "engine/Scene/Object.h"

#include <cassert>
#include <type_traits>

namespace Engine {

// A weak handle to a scene object or component. It never dangles: once its
// target is destroyed it reads as null. Copying is free.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object)
    {
        if (object && object->IsAlive()) {
            m_index = object->HandleIndex();
            m_generation = object->HandleGeneration();
        }
    }

    Object* GetObject() const { return m_index ? Object::Resolve(m_index, m_generation) : nullptr; }
    // Tells only whether a target was ever set: a Ref to a destroyed object is not empty, yet Get
    // returns null.
    bool IsEmpty() const { return m_index == 0; }
    void Reset() { m_index = m_generation = 0; }

    // Compares handles, not objects, so a stale Ref differs from a null one.
    friend bool operator==(const RefBase& a, const RefBase& b)
    {
        return a.m_index == b.m_index && a.m_generation == b.m_generation;
    }

private:
    uint32_t m_index { 0 };
    uint32_t m_generation { 0 };
};

template<typename T> class Ref : public RefBase {
public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(T* object)
        : RefBase(object)
    {
    }
    // Goes through Get, so converting a stale Ref gives an empty one.
    template<typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : RefBase(other.Get())
    {
    }

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const
    {
        T* object = Get();
        assert(object && "dereferencing a null Ref");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
};

}
