#pragma once

#include <memory>
#include <utility>

namespace Engine {

namespace Detail {
// What a Subscription removes itself from; an Event's listener list.
class SubscriptionSource {
public:
    virtual ~SubscriptionSource() = default;
    virtual void Unsubscribe(int id) = 0;
};
}

// One listener on an Event, held by whoever listens: dropping it (end of
// scope, Reset, being assigned over, its owner destroyed) removes the
// listener. From then on the listener is never called, not even by an
// invocation already running. The event may go first; then there is nothing
// left to remove. Movable, not copyable: one listener, one holder.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::SubscriptionSource> source, int id, std::shared_ptr<bool> live)
        : m_source(std::move(source))
        , m_live(std::move(live))
        , m_id(id)
    {
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : m_source(std::move(other.m_source))
        , m_live(std::move(other.m_live))
        , m_id(std::exchange(other.m_id, 0))
    {
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_source = std::move(other.m_source);
            m_live = std::move(other.m_live);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset()
    {
        auto live = std::move(m_live);
        auto source = std::exchange(m_source, {}).lock();
        if (live)
            *live = false;
        if (source)
            source->Unsubscribe(std::exchange(m_id, 0));
        m_id = 0;
    }

    // True until dropped, also when the event itself is gone.
    bool IsSubscribed() const { return m_live && *m_live; }

private:
    std::weak_ptr<Detail::SubscriptionSource> m_source;
    std::shared_ptr<bool> m_live;
    int m_id { 0 };
};

}
