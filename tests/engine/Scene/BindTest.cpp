/*
 * Exercises callables made from an object and a member function, run through events, with the
 * stress on what happens once the object is gone. Components, a weak_ptr target and an object with
 * its own weak handle are each bound, invoked, destroyed and invoked again. Listeners append to a
 * vector, so a test reads back both which calls arrived and in what order.
 */
#include "engine/Scene/Bind.h"

#include "engine/Runtime/Event.h"
#include "engine/Runtime/WeakSelf.h"
#include "engine/SceneFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class Listener : public Engine::Behaviour {
    ENGINE_COMPONENT(Listener, "Tests.BindListener")
public:
    void Heard(int value) { heard.push_back(value); }
    // Packs both arguments into one number: text length times 100 plus the value, so swapped or
    // lost arguments show up.
    void HeardFrom(std::string from, int value) { heard.push_back(static_cast<int>(from.size()) * 100 + value); }
    void Poked() { heard.push_back(-1); }

    std::vector<int> heard;
};

struct PlainListener {
    void Heard(int value) { heard.push_back(value); }
    std::vector<int> heard;
};

// Owned by a unique_ptr, as a machine owns its states.
struct OwnedListener {
    explicit OwnedListener(std::vector<int>* into)
        : heard(into)
    {
    }
    void Heard(int value) { heard->push_back(value); }
    // Points at a vector outside the object, so the record can still be read after the object is
    // destroyed.
    std::vector<int>* heard;
    Engine::WeakSelf<OwnedListener> self { this };
};

class Bind : public EngineTests::SceneFixture {
protected:
    Listener& Make(const char* name)
    {
        auto go = Engine::GameObject::Create(name);
        // The reference is taken before go is moved into the scene; afterwards go no longer holds
        // the object.
        auto& listener = *go->AddComponent<Listener>();
        scene.Adopt(std::move(go));
        return listener;
    }
};

TEST_F(Bind, CallsTheMemberWithBoundArgumentsFirst)
{
    auto& listener = Make("L");
    Engine::Event<int> event;
    Engine::Event<> poke;
    auto a = event.Subscribe(Engine::Bind(&listener, &Listener::Heard));
    auto b = event.Subscribe(Engine::Bind(&listener, &Listener::HeardFrom, std::string("ab")));
    auto c = poke.Subscribe(Engine::Bind(&listener, &Listener::Poked));
    event.Invoke(7);
    poke.Invoke();
    // 207 is "ab" (length 2) times 100 plus the invoked 7: the bound text comes first, the event's
    // value after it.
    EXPECT_EQ(listener.heard, (std::vector<int> { 7, 207, -1 }));
}

TEST_F(Bind, AFreedListenerIsSkippedNeverCalled)
{
    auto& gone = Make("Gone");
    auto& stays = Make("Stays");
    Engine::Event<int> event;
    // Plain Add: nothing removes these, the Ref is all that guards them.
    event.Add(Engine::Bind(&gone, &Listener::Heard));
    event.Add(Engine::Bind(&stays, &Listener::Heard));
    Engine::Destroy(&gone.gameObject());
    Frames(1);
    event.Invoke(3);
    EXPECT_EQ(stays.heard, (std::vector<int> { 3 }));
}

TEST_F(Bind, AListenerDestroyedByAnEarlierOneInTheSameRunIsSkipped)
{
    auto& first = Make("First");
    auto& second = Make("Second");
    Engine::Event<int> event;
    // Runs first and destroys a later target while the event is still going through its handlers;
    // no frame passes in between.
    event.Add([&](int) { Engine::Destroy(&second.gameObject()); });
    event.Add(Engine::Bind(&first, &Listener::Heard));
    event.Add(Engine::Bind(&second, &Listener::Heard));
    event.Invoke(5);
    EXPECT_EQ(first.heard, (std::vector<int> { 5 }));
    EXPECT_TRUE(second.heard.empty());
}

TEST_F(Bind, APlainObjectIsHeldWeakly)
{
    auto plain = std::make_shared<PlainListener>();
    Engine::Event<int> event;
    event.Add(Engine::Bind(std::weak_ptr<PlainListener>(plain), &PlainListener::Heard));
    event.Invoke(1);
    EXPECT_EQ(plain->heard, (std::vector<int> { 1 }));
    // Drops the last strong reference, so the Invoke below has no object left to record into and
    // must simply return.
    plain.reset();
    event.Invoke(2);
}

TEST_F(Bind, AnObjectHandingOutAWeakSelfIsSkippedOnceDestroyed)
{
    std::vector<int> heard;
    auto owned = std::make_unique<OwnedListener>(&heard);
    Engine::Event<int> event;
    event.Add(Engine::Bind(owned->self.Handle(), &OwnedListener::Heard));
    event.Invoke(1);
    owned.reset();
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<int> { 1 }));
}

}
