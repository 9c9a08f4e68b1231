#include "AllocationCounter.h"
#include "app/ScratchSession.h"
#include "engine/Runtime/Routine.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "platform/PlatformFrameDriver.h"

#include <benchmark/benchmark.h>

namespace {

class Counter : public Engine::Behaviour {
    ENGINE_COMPONENT(Counter, "Bench.Counter")
public:
    int frames { 0 };

protected:
    void Update() override { ++frames; }
};

class Waiter : public Engine::Behaviour {
    ENGINE_COMPONENT(Waiter, "Bench.Waiter")
public:
    Engine::Routine WaitLong()
    {
        // A wait of a million seconds, about eleven and a half days of engine time, keeps the
        // routine suspended during the run. The loop starts another wait if one ever ends.
        for (;;)
            co_await Engine::WaitForSeconds(1e6f);
    }
};

// 1,000 behaviours with an Update each, in a tree of 10 x 100.
void HeadlessFrame(benchmark::State& state)
{
    Engine::Time::Reset();
    Engine::Scene scene;
    Engine::Player player(scene);
    for (int g = 0; g < 10; ++g) {
        auto& group = scene.CreateGameObject("Group" + std::to_string(g));
        for (int i = 0; i < 100; ++i)
            scene.CreateGameObject("Item", &group).AddComponent<Counter>();
    }
    for (int i = 0; i < 3; ++i)
        player.Tick();
    long long before = AllocationCounter::count.load();
    for (auto _ : state)
        player.Tick();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count.load() - before) / static_cast<double>(state.iterations()));
    // The rate is updates per second and kInvert turns it into seconds per update: 1,000
    // iterations make 1,000,000 updates, and if they take 0.01 s the result is 10 ns.
    state.counters["ns/behaviour"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(HeadlessFrame);

// 1,000 routines waiting in WaitForSeconds: one timer check each per frame.
void WaitingRoutines(benchmark::State& state)
{
    Engine::Time::Reset();
    Engine::Scene scene;
    Engine::Player player(scene);
    auto* waiter = scene.CreateGameObject("Waiter").AddComponent<Waiter>();
    // All the routines belong to one behaviour, so the figure reflects the waits and not the cost
    // of many objects.
    for (int i = 0; i < 1000; ++i)
        waiter->StartCoroutine(waiter->WaitLong());
    for (int i = 0; i < 3; ++i)
        player.Tick();
    long long before = AllocationCounter::count.load();
    for (auto _ : state)
        player.Tick();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(WaitingRoutines);

// The frame loop with nothing in the scene: the fixed cost of a tick.
void EmptyFrame(benchmark::State& state)
{
    Engine::Time::Reset();
    Engine::Scene scene;
    Engine::Player player(scene);
    for (auto _ : state)
        player.Tick();
}
BENCHMARK(EmptyFrame);

// The same empty frame with the simulated platform installed and driven, no sheet
// open and no callback due: what the platform adds to every frame.
void EmptyFrameWithPlatform(benchmark::State& state)
{
    ScratchSession game;
    // Without the input phase, as EmptyFrame: the two differ by the platform alone.
    game.Player().SetInputPhase(nullptr);
    game.Scene().CreateGameObject("Platform").AddComponent<Platform::PlatformFrameDriver>();
    for (int i = 0; i < 3; ++i)
        game.Player().Tick();
    long long before = AllocationCounter::count.load();
    for (auto _ : state)
        game.Player().Tick();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(EmptyFrameWithPlatform);

}

BENCHMARK_MAIN();
