/*
 * Times the drawing of and pointer search over a synthetic screen of images and labels, without a
 * window. Each benchmark builds its own scene, so none sees objects left by another. The two
 * render benchmarks draw once before the loop, and differ only in whether they invalidate the
 * renderer before each timed frame.
 */
#include "engine/Render/HeadlessRenderer.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using Engine::RectTransform;

// Puts an object at a fixed offset from its parent's corner. The cast is unchecked, so the object
// must have been made with a RectTransform, as RectTransform::CreateObject does.
RectTransform& Place(Engine::GameObject& object, float x, float y, float width, float height)
{
    auto& rect = static_cast<RectTransform&>(object.transform());
    // With both anchors on one point, sizeDelta is the size itself and not a difference from the
    // parent's size.
    rect.anchorMin = rect.anchorMax = rect.pivot = { 0, 0 };
    rect.anchoredPosition = { x, y };
    rect.sizeDelta = { width, height };
    return rect;
}

// A screen like the game's: 40 images (rounded, some with gradients) and 20 labels of Chinese text.
void BuildScreen(Engine::Scene& scene)
{
    auto& ui = RectTransform::CreateObject(scene, "UI");
    ui.AddComponent<Engine::Canvas>();
    ui.AddComponent<Engine::CanvasScaler>();
    scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
    for (int i = 0; i < 40; ++i) {
        auto& object = RectTransform::CreateObject(scene, "Image" + std::to_string(i), &ui);
        // Four columns, filled row by row: image 5 is in column 1, row 1, at x 280, y 210. The
        // integer division has to come before the cast.
        Place(object, static_cast<float>(i % 4) * 260 + 20, static_cast<float>(i / 4) * 190 + 20, 240, 170);
        auto* image = object.AddComponent<Engine::Image>();
        image->color = { 0.9f, 0.6f + 0.01f * static_cast<float>(i), 0.3f, 1 };
        // Corner radii repeat as 0, 16 and 32, so square and rounded corners are both drawn.
        image->cornerRadius = static_cast<float>(i % 3) * 16;
        image->gradient = i % 2 == 0;
        image->gradientBottom = { 0.7f, 0.7f, 0.7f, 1 };
    }
    for (int i = 0; i < 20; ++i) {
        auto& object = RectTransform::CreateObject(scene, "Label" + std::to_string(i), &ui);
        // Two columns of ten: label 3 lands at x 560, y 230, over the images.
        Place(object, static_cast<float>(i % 2) * 540 + 20, static_cast<float>(i / 2) * 190 + 40, 500, 120);
        auto* text = object.AddComponent<Engine::Text>();
        text->fontSize = 40;
        text->SetText("第" + std::to_string(i + 1) + "关：幸运三轮，<color=#FF4040>金币</color>翻倍！");
    }
}

// Every frame drawn again in full, as when something on screen changes each frame.
void RenderChangedFrame(benchmark::State& state)
{
    Engine::Time::Reset();
    Engine::Scene scene;
    BuildScreen(scene);
    Engine::HeadlessRenderer renderer;
    // The first draw stays outside the loop, so its one-time work is not measured.
    renderer.Render(scene);
    for (auto _ : state) {
        // Without this the loop would measure the same thing as RenderUnchangedFrame.
        renderer.Invalidate();
        benchmark::DoNotOptimize(renderer.Render(scene));
    }
}
BENCHMARK(RenderChangedFrame)->Unit(benchmark::kMillisecond);

// Nothing changed: the renderer only collects the graphics and compares fingerprints.
void RenderUnchangedFrame(benchmark::State& state)
{
    Engine::Time::Reset();
    Engine::Scene scene;
    BuildScreen(scene);
    Engine::HeadlessRenderer renderer;
    renderer.Render(scene);
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.Render(scene));
}
BENCHMARK(RenderUnchangedFrame)->Unit(benchmark::kMicrosecond);

// One pointer raycast over the same screen.
void RaycastOverTheScreen(benchmark::State& state)
{
    Engine::Time::Reset();
    Engine::Scene scene;
    BuildScreen(scene);
    auto* system = scene.FindObjectOfType<Engine::EventSystem>();
    for (auto _ : state)
        benchmark::DoNotOptimize(system->Raycast({ 540, 960 }));
}
BENCHMARK(RaycastOverTheScreen)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
