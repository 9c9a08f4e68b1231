/*
 * Checks that a component type lists methods under string names and that PersistentCalls can run
 * them on an instance. Sample registers two methods, one without a parameter and one taking a
 * float, and its counter shows which of them ran.
 */
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/Fields.h"
#include "engine/Serialization/PersistentCalls.h"

#include <gtest/gtest.h>

namespace {

class Sample : public Engine::Behaviour {
    ENGINE_COMPONENT(Sample, "Tests.Sample")
public:
    int count { 0 };
    void Bump() { ++count; }
    void Set(float v) { count = static_cast<int>(v); }
    // The strings given here are the keys that FindMethod and the calls below look up, so renaming
    // a method in C++ alone leaves them unchanged.
    static void RegisterMethods(Engine::ComponentType& type)
    {
        Engine::BindMethod<&Sample::Bump>(type, "Bump");
        Engine::BindMethod<&Sample::Set>(type, "Set");
    }
};

}

TEST(ComponentType, ListsBindableMethodsByName)
{
    auto& type = Sample::StaticType();
    EXPECT_EQ(type.name, "Tests.Sample");
    ASSERT_NE(type.FindMethod("Bump"), nullptr);
    ASSERT_NE(type.FindMethod("Set"), nullptr);
    EXPECT_EQ(type.FindMethod("Missing"), nullptr);
}

TEST(ComponentType, BoundMethodsRunWithTheControlsValue)
{
    Engine::Scene scene;
    auto* sample = scene.CreateGameObject("Sample").AddComponent<Sample>();
    Engine::PersistentCalls calls;
    // The same pair listed twice is called twice, so the count reaches 2.
    calls.calls = { { sample, "Bump" }, { sample, "Bump" } };
    calls.Invoke();
    EXPECT_EQ(sample->count, 2);
    calls.calls = { { sample, "Set" } };
    calls.Invoke(7.0f);
    EXPECT_EQ(sample->count, 7);
    // A click carries no float: a method that wants one is not called.
    calls.Invoke();
    EXPECT_EQ(sample->count, 7);
}
