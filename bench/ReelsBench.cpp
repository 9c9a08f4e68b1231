#include "AllocationCounter.h"
#include "UI/TarqUI/ScrollView.h"
#include "app/ScratchSession.h"
#include "engine/Assets/AssetLocations.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/PrefabReader.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Three reels of the game screen from the game's reel prefab, with eight
// symbols each (sprites are never decoded here: nothing is drawn).
struct ReelsScene {
    ScratchSession game;
    Engine::Scene& scene { game.Scene() };
    Engine::Player& player { game.Player() };
    std::vector<UI::TarqUI::ScrollView*> reels;

    ReelsScene()
    {
        auto file = Engine::AssetLocations::AssetsFolder() / "DefaultPackage/Assets/UI/Reel.prefab";
        std::ifstream in(file, std::ios::binary);
        std::string text { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };

        std::vector<Game::ItemData> items;
        for (int i = 0; i < 8; ++i)
            items.push_back({ i + 1, std::make_shared<Engine::Sprite>("symbol.png", 180, 180), 10 });
        for (int i = 0; i < 3; ++i) {
            auto& root = scene.Adopt(Engine::PrefabReader::ReadPrefab(text, file.string(), nullptr));
            auto* reel = root.GetComponent<UI::TarqUI::ScrollView>();
            reel->UpdateData(items);
            reels.push_back(reel);
        }
    }

    // Runs until every pool has grown and the frame loop's own buffers have settled.
    void WarmUp()
    {
        for (int i = 0; i < 120; ++i)
            player.Tick();
    }
};

void ReportAllocations(benchmark::State& state, long long before)
{
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count.load() - before) / static_cast<double>(state.iterations()));
}

// A frame of three reels in their free spin: fixed steps advance the
// positions, each position change lays the reel out and updates its cells.
void SpinningReelsFrame(benchmark::State& state)
{
    ReelsScene reels;
    for (auto* reel : reels.reels)
        reel->isAutoPlay = true;
    reels.WarmUp();
    long long before = AllocationCounter::count.load();
    for (auto _ : state)
        reels.player.Tick();
    ReportAllocations(state, before);
}
BENCHMARK(SpinningReelsFrame)->Unit(benchmark::kMicrosecond);

// A frame of three reels easing onto their results, over and over: fractional
// positions every frame, so every cell moves each frame.
void SettlingReelsFrame(benchmark::State& state)
{
    ReelsScene reels;
    int target = 0;
    auto restart = [&] {
        for (auto* reel : reels.reels) {
            if (!reel->GetScroller()->IsAutoScrolling())
                reel->SelectCell(target = (target + 3) % 8);
        }
    };
    restart();
    reels.WarmUp();
    long long before = AllocationCounter::count.load();
    for (auto _ : state) {
        reels.player.Tick();
        restart();
    }
    ReportAllocations(state, before);
}
BENCHMARK(SettlingReelsFrame)->Unit(benchmark::kMicrosecond);

// The layout of one reel alone, at a new fractional position each time.
void ReelLayout(benchmark::State& state)
{
    ReelsScene reels;
    reels.WarmUp();
    auto* reel = reels.reels.front();
    float position = 0;
    long long before = AllocationCounter::count.load();
    for (auto _ : state) {
        position += 0.37f;
        if (position > 8)
            position -= 8;
        reel->UpdatePosition(position);
    }
    ReportAllocations(state, before);
}
BENCHMARK(ReelLayout);

}

BENCHMARK_MAIN();
