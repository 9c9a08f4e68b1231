/*
 * Measures what loading assets costs: parsing a prefab, instantiating it, reading a package
 * manifest and hashing a file's bytes. Inputs are generated in memory before the timed loops, so
 * no disk access is measured. The two prefab benchmarks share one generated form and differ only
 * in where it is parsed, inside the loop or before it, so the gap between them is the cost of
 * reading the text.
 */
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/PackageManifest.h"
#include "engine/Assets/Prefab.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/Fields.h"
#include "engine/Serialization/Instantiate.h"
#include "engine/Serialization/PrefabReader.h"
#include "engine/Serialization/TypeRegistry.h"
#include "engine/UI/EngineTypes.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>

namespace {

// Carries a reference, a number and a string, so each cell makes the reader handle all three kinds
// of field.
class BenchPanel : public Engine::Behaviour {
    ENGINE_COMPONENT(BenchPanel, "Bench.Panel")
public:
    Engine::Ref<BenchPanel> next;
    float speed { 1 };
    std::string label;
    void Reflect(Engine::Fields& f)
    {
        f("next", next);
        f("speed", speed);
        f("label", label);
    }
};

// A form of 101 objects: a root, 10 rows, 9 cells per row, each cell pointing at its neighbour.
std::string HundredObjectPrefab()
{
    std::string rows;
    for (int row = 0; row < 10; ++row) {
        std::string cells;
        for (int cell = 0; cell < 9; ++cell) {
            // The reference wraps within its row: in row 3, c0 points at "@r3/c1:Bench.Panel" and
            // c8 back at c0, since (8 + 1) % 9 is 0. Doubled braces are fmt's escape for literal
            // ones.
            cells += fmt::format(R"({}{{ "name": "c{}", "rect": {{ "sizeDelta": [100, 50] }}, "components": [
                {{ "type": "Bench.Panel", "next": "@r{}/c{}:Bench.Panel", "speed": 0.5, "label": "格子" }} ] }})",
                cell ? "," : "", cell, row, (cell + 1) % 9);
        }
        rows += fmt::format(R"({}{{ "name": "r{}", "children": [ {} ] }})", row ? "," : "", row, cells);
    }
    return R"({ "name": "Form", "rect": {}, "children": [ )" + rows + " ] }";
}

void Register()
{
    Engine::RegisterEngineTypes();
    Engine::TypeRegistry::Register<BenchPanel>();
}

void LoadAndInstantiatePrefab(benchmark::State& state)
{
    // The library may call a benchmark function several times while it looks for an iteration
    // count, so registration has to bear being repeated.
    Register();
    auto text = HundredObjectPrefab();
    Engine::Scene scene;
    for (auto _ : state) {
        auto tree = Engine::PrefabReader::ReadPrefab(text, "Form.prefab", nullptr);
        auto& copy = Engine::Instantiate(*tree, nullptr);
        benchmark::DoNotOptimize(&copy);
        Engine::Destroy(&copy);
        // Destroyed objects are flushed in every round; otherwise copies could pile up and later
        // rounds would not measure the same work.
        scene.FlushDestroyed();
    }
}
BENCHMARK(LoadAndInstantiatePrefab);

void InstantiateLoadedPrefab(benchmark::State& state)
{
    Register();
    auto tree = Engine::PrefabReader::ReadPrefab(HundredObjectPrefab(), "Form.prefab", nullptr);
    Engine::Scene scene;
    for (auto _ : state) {
        auto& copy = Engine::Instantiate(*tree, nullptr);
        benchmark::DoNotOptimize(&copy);
        Engine::Destroy(&copy);
        scene.FlushDestroyed();
    }
}
BENCHMARK(InstantiateLoadedPrefab);

void ReadManifest(benchmark::State& state)
{
    Engine::PackageManifest manifest;
    manifest.packageName = "DefaultPackage";
    // Each entry gets its own path and hash, and the argument sets how many there are: 50 or 500.
    for (int i = 0; i < state.range(0); ++i)
        manifest.entries.push_back({ fmt::format("Assets/UI/Form{}.prefab", i), 4096, 0x0123456789abcdefull + i });
    auto text = manifest.ToJson();
    for (auto _ : state) {
        auto read = Engine::PackageManifest::FromJson(text, "manifest.json: ");
        benchmark::DoNotOptimize(read.entries.data());
    }
}
BENCHMARK(ReadManifest)->Arg(50)->Arg(500);

void HashPackageFile(benchmark::State& state)
{
    std::string bytes(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::PackageManifest::Hash(bytes));
    // Total bytes hashed, 65536 per iteration, from which the library reports throughput.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(HashPackageFile)->Arg(64 * 1024);

}

BENCHMARK_MAIN();
