#pragma once

#include <memory>
#include <vector>

namespace Core::Fsm {

// Objects taken out while calls into their owner are on the stack, released
// when the outermost call returns: a hook may clear or replace the very object
// whose code is running. Released in the order they were retired.
template<typename T> class DeferredRelease {
public:
    // One call into the owner; open one for the length of every call.
    class Scope {
    public:
        explicit Scope(DeferredRelease& release)
            : m_release(release)
        {
            ++m_release.m_depth;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope()
        {
            if (--m_release.m_depth == 0)
                m_release.ReleaseAll();
        }

    private:
        DeferredRelease& m_release;
    };

    bool IsInCall() const { return m_depth > 0; }

    void Retire(std::unique_ptr<T> object)
    {
        if (object)
            m_retired.push_back(std::move(object));
    }

private:
    void ReleaseAll()
    {
        auto retired = std::move(m_retired);
        m_retired.clear();
        for (auto& object : retired)
            object.reset();
    }

    int m_depth { 0 };
    std::vector<std::unique_ptr<T>> m_retired;
};

}
