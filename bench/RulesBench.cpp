/*
 * Measures how fast the game rules draw a result and work out its prize, and how many allocations
 * one such round makes, with both figures reported as benchmark counters.
 */
#include "AllocationCounter.h"
#include "Game/GameBase.h"
#include "engine/Runtime/Log.h"

#include <benchmark/benchmark.h>

namespace {

// One round of the rules: the draw of three reels and the prize.
void Round(benchmark::State& state)
{
    Engine::Log::SetEchoToStandardError(Engine::Log::Echo::Nothing);
    Game::GameBase rules;
    std::vector<Game::ItemData> items;
    for (int i = 0; i < 6; ++i)
        items.push_back({ i, nullptr, 10 * (i + 1) });
    rules.Init(items);
    // Read after Init, so the allocations of the setup stay out of the per-round figure.
    long long before = AllocationCounter::count.load();
    int64_t paid = 0;
    for (auto _ : state) {
        auto result = rules.GetResult(3);
        paid += rules.GetReward(result);
        // Keeps the compiler from dropping a sum that nothing else reads.
        benchmark::DoNotOptimize(paid);
    }
    state.counters["allocs/round"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count.load() - before) / static_cast<double>(state.iterations()));
    state.counters["rounds/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Round);

}

BENCHMARK_MAIN();
