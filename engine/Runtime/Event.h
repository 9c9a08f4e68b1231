#pragma once

#include "engine/Runtime/Subscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A multicast event. Listeners run synchronously in the order they were
// added; a listener may add or remove listeners while the event runs, which
// affects the next invocation only (each Invoke walks a snapshot), except that
// a dropped Subscription is skipped at once. An exception thrown by a listener
// propagates to the code that invoked.
template<typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy starts with the same listeners, and shares none added later.
    Event(const Event& other)
        : m_list(other.m_list ? std::make_shared<List>(*other.m_list) : nullptr)
    {
    }
    Event& operator=(const Event& other)
    {
        if (this != &other)
            m_list = other.m_list ? std::make_shared<List>(*other.m_list) : nullptr;
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    int Add(Listener listener) { return List::Of(m_list).Add(std::move(listener)); }

    // The listener stays while the returned Subscription is held.
    Subscription Subscribe(Listener listener)
    {
        auto live = std::make_shared<bool>(true);
        int id = Add([live, listener = std::move(listener)](Args... args) {
            if (*live)
                listener(args...);
        });
        return Subscription(m_list, id, std::move(live));
    }

    // True when a listener with that id was there.
    bool Remove(int id) { return m_list && m_list->Remove(id); }

    void Clear()
    {
        if (m_list)
            m_list->entries.reset();
    }

    size_t Count() const { return m_list && m_list->entries ? m_list->entries->size() : 0; }

    void Invoke(Args... args) const
    {
        if (!m_list)
            return;
        // The snapshot is shared, not copied: Add and Remove build a new list.
        auto snapshot = m_list->entries;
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

    // Held apart from the event so that a Subscription can tell whether it is still there.
    struct List : Detail::SubscriptionSource {
        // Copy-on-write, so an invocation in progress keeps the list it started with.
        std::shared_ptr<const Entries> entries;
        int nextId { 1 };

        static List& Of(std::shared_ptr<List>& list)
        {
            if (!list)
                list = std::make_shared<List>();
            return *list;
        }
        int Add(Listener listener)
        {
            auto next = std::make_shared<Entries>(entries ? *entries : Entries {});
            int id = nextId++;
            next->push_back({ id, std::move(listener) });
            entries = std::move(next);
            return id;
        }
        bool Remove(int id)
        {
            if (!entries)
                return false;
            auto next = std::make_shared<Entries>(*entries);
            auto removed = std::erase_if(*next, [id](const Entry& entry) { return entry.id == id; });
            if (removed == 0)
                return false;
            entries = std::move(next);
            return true;
        }
        void Unsubscribe(int id) override { Remove(id); }
    };

    std::shared_ptr<List> m_list;
};
}
