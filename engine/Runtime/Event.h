#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A multicast event. Listeners run synchronously in the order they were
// added; a listener may add or remove listeners while the event runs, which
// affects the next invocation only (each Invoke walks a snapshot). An
// exception thrown by a listener propagates to the code that invoked.
template<typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener)
    {
        auto next = std::make_shared<Entries>(m_entries ? *m_entries : Entries {});
        int id = m_nextId++;
        next->push_back({ id, std::move(listener) });
        m_entries = std::move(next);
        return id;
    }

    // True when a listener with that id was there.
    bool Remove(int id)
    {
        if (!m_entries)
            return false;
        auto next = std::make_shared<Entries>(*m_entries);
        auto removed = std::erase_if(*next, [id](const Entry& entry) { return entry.id == id; });
        if (removed == 0)
            return false;
        m_entries = std::move(next);
        return true;
    }

    void Clear() { m_entries.reset(); }

    size_t Count() const { return m_entries ? m_entries->size() : 0; }

    void Invoke(Args... args) const
    {
        // The snapshot is shared, not copied: Add and Remove build a new list.
        auto snapshot = m_entries;
        if (!snapshot)
            return;
        for (const Entry& entry : *snapshot)
            entry.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    using Entries = std::vector<Entry>;

    // Copy-on-write, so an invocation in progress keeps the list it started with.
    std::shared_ptr<const Entries> m_entries;
    int m_nextId { 1 };
};

}
