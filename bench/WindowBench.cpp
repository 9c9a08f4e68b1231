// The engine's window frame against the same frame drawn by direct SDL calls,
// in one run, in a real window (under Xvfb: bench/run-window-bench.sh), with
// SDL's software renderer at 720x1280. Also two start-up modes for a
// whole-process comparison: `--first-frame engine|bare` exits after the
// first presented frame.
#include "engine/Render/WindowRenderer.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/FontLibrary.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WindowWidth = 720;
constexpr int WindowHeight = 1280;

using Engine::RectTransform;

struct Box {
    float x, y, width, height;
};

// Boxes are measured from the bottom left with y upwards. Both the engine screen and DirectScreen
// take them from here, so a change moves both and the comparison stays fair.
Box ImageBox(int i)
{
    return { static_cast<float>(i % 4) * 260 + 20, static_cast<float>(i / 4) * 190 + 20, 240, 170 };
}
Box LabelBox(int i)
{
    return { static_cast<float>(i % 2) * 540 + 20, static_cast<float>(i / 2) * 190 + 40, 500, 120 };
}
// Plain text without colour tags, since the direct version hands it to SDL_ttf, which would draw
// tags as letters.
std::string LabelText(int i)
{
    return "第" + std::to_string(i + 1) + "关：幸运三轮，金币翻倍！";
}

void BuildScreen(Engine::Scene& scene)
{
    auto& ui = RectTransform::CreateObject(scene, "UI");
    ui.AddComponent<Engine::Canvas>();
    ui.AddComponent<Engine::CanvasScaler>();
    auto place = [](Engine::GameObject& object, Box box) {
        auto& rect = static_cast<RectTransform&>(object.transform());
        rect.anchorMin = rect.anchorMax = rect.pivot = { 0, 0 };
        rect.anchoredPosition = { box.x, box.y };
        rect.sizeDelta = { box.width, box.height };
    };
    for (int i = 0; i < 40; ++i) {
        auto& object = RectTransform::CreateObject(scene, "Image" + std::to_string(i), &ui);
        place(object, ImageBox(i));
        auto* image = object.AddComponent<Engine::Image>();
        image->color = { 0.9f, 0.6f, 0.3f, 1 };
        // Must equal the radius DirectScreen gives to RoundedRect, or the two sides draw different
        // shapes.
        image->cornerRadius = 24;
    }
    for (int i = 0; i < 20; ++i) {
        auto& object = RectTransform::CreateObject(scene, "Label" + std::to_string(i), &ui);
        place(object, LabelBox(i));
        auto* text = object.AddComponent<Engine::Text>();
        text->fontSize = 40;
        text->SetText(LabelText(i));
    }
}

bool OpenVideo()
{
    // Hints are read when a renderer is created, so they are set before any window is opened.
    // Without vsync a frame's time is not rounded up to the display's refresh.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Video stays open between benchmarks: later calls find it initialised and return true at
    // once. The one SDL_Quit is at the end of main.
    return SDL_WasInit(SDL_INIT_VIDEO) || SDL_Init(SDL_INIT_VIDEO) == 0;
}

// The same screen with SDL alone: textures made once (rounded rectangles, text
// lines), then each frame cleared, copied and presented.
class DirectScreen {
public:
    DirectScreen()
    {
        m_window = SDL_CreateWindow("direct", 0, 0, WindowWidth, WindowHeight, SDL_WINDOW_ALLOW_HIGHDPI);
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        // Frame works in 1080x1920 units and SDL scales them to the window: 720/1080 and 1280/1920
        // are both 2/3, so nothing is stretched or given borders.
        SDL_RenderSetLogicalSize(m_renderer, 1080, 1920);
        // One texture serves all forty images, as they share size, radius and colour.
        m_rounded = RoundedRect(240, 170, 24);
        TTF_Init();
        m_font = TTF_OpenFont(CjkFontFile().c_str(), 40);
        for (int i = 0; i < 20; ++i) {
            SDL_Surface* surface = TTF_RenderUTF8_Blended(m_font, LabelText(i).c_str(), { 20, 20, 20, 255 });
            m_labels.push_back(SDL_CreateTextureFromSurface(m_renderer, surface));
            // The text's own size is kept, because the surface is freed next and Frame needs it to
            // copy the label unscaled.
            m_labelSizes.push_back({ surface->w, surface->h });
            SDL_FreeSurface(surface);
        }
    }
    // Textures belong to the renderer and the renderer to the window, so they are released in that
    // order.
    ~DirectScreen()
    {
        for (auto* texture : m_labels)
            SDL_DestroyTexture(texture);
        SDL_DestroyTexture(m_rounded);
        if (m_font)
            TTF_CloseFont(m_font);
        SDL_DestroyRenderer(m_renderer);
        SDL_DestroyWindow(m_window);
    }

    void Frame()
    {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        for (int i = 0; i < 40; ++i) {
            auto box = ImageBox(i);
            // SDL measures y downwards from the top, so the box is flipped: image 0 has y 20 and
            // height 170, and its top edge lands at 1920 - 190 = 1730.
            SDL_Rect target { static_cast<int>(box.x), 1920 - static_cast<int>(box.y + box.height), 240, 170 };
            SDL_RenderCopy(m_renderer, m_rounded, nullptr, &target);
        }
        for (int i = 0; i < 20; ++i) {
            auto box = LabelBox(i);
            // The text starts at the top left of its box and keeps its rendered size; the box's
            // width and height do not clip or stretch it.
            SDL_Rect target { static_cast<int>(box.x), 1920 - static_cast<int>(box.y + box.height),
                m_labelSizes[i].first, m_labelSizes[i].second };
            SDL_RenderCopy(m_renderer, m_labels[i], nullptr, &target);
        }
        SDL_RenderPresent(m_renderer);
    }

    // Asks fontconfig for the file of a font with Chinese glyphs. Fontconfig returns the nearest
    // font when the named one is not installed, so the result may be another family.
    static std::string CjkFontFile()
    {
        FcInit();
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK SC"));
        // Both substitutions have to run before FcFontMatch, which expects a pattern already
        // completed with the configuration's rules and the default values.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        std::string file;
        FcChar8* path = nullptr;
        // The path points into the matched pattern, so it is copied into the string before that
        // pattern is destroyed.
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        if (match)
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        return file;
    }

private:
    // Draws the shape pixel by pixel into a surface and uploads it once. Edges are not smoothed: a
    // pixel is either fully coloured or fully transparent.
    SDL_Texture* RoundedRect(int width, int height, int radius)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<uint32_t*>(surface->pixels);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Distance past the straight part of the edge, 0 in the middle. With width 240 and
                // radius 24, x 0 gives 24, x 24 to 215 give 0, and x 239 gives 24.
                int dx = std::max({ radius - x, x - (width - 1 - radius), 0 });
                int dy = std::max({ radius - y, y - (height - 1 - radius), 0 });
                // Only in a corner are both distances above 0. The corner pixel has 24 and 24, and
                // 1152 is more than 576, so it is left out; at x 0, y 24 the sum is exactly 576
                // and it is kept.
                bool inside = dx * dx + dy * dy <= radius * radius;
                // The pitch is in bytes and may include padding, so a row's start is found from it
                // and not from the width. The colour is close to the engine image's: 0xE6 is 230,
                // about 0.9 of 255.
                pixels[y * surface->pitch / 4 + x] = inside ? 0xFFE69A4Du : 0;
            }
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        // Blending lets the transparent corners show what lies beneath.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(surface);
        return texture;
    }

    SDL_Window* m_window { nullptr };
    SDL_Renderer* m_renderer { nullptr };
    SDL_Texture* m_rounded { nullptr };
    TTF_Font* m_font { nullptr };
    std::vector<SDL_Texture*> m_labels;
    std::vector<std::pair<int, int>> m_labelSizes;
};

// Measures a full redraw by the engine. A missing display or a failed open marks the benchmark as
// skipped with an error, so the rest of the run goes on.
void EngineFrame(benchmark::State& state)
{
    if (!OpenVideo()) {
        state.SkipWithError("no display");
        return;
    }
    Engine::Time::Reset();
    Engine::Scene scene;
    BuildScreen(scene);
    auto opened = Engine::WindowRenderer::Open("engine", WindowWidth, WindowHeight);
    if (opened.IsError()) {
        state.SkipWithError(opened.GetError().Message().c_str());
        return;
    }
    auto window = opened.ReleaseValue();
    // The first frame is drawn untimed, as DirectSdlFrame also does, so both loops start with
    // their first-use work done.
    window->Render(scene);
    for (auto _ : state) {
        window->Invalidate();
        benchmark::DoNotOptimize(window->Render(scene));
    }
}
// CPU time is counted over the whole process, so work done on other threads is included.
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void DirectSdlFrame(benchmark::State& state)
{
    if (!OpenVideo()) {
        state.SkipWithError("no display");
        return;
    }
    DirectScreen screen;
    screen.Frame();
    for (auto _ : state)
        screen.Frame();
}
BENCHMARK(DirectSdlFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same set-up as EngineFrame without Invalidate in the loop, so it shows what a frame costs
// when nothing in the scene has changed.
void EngineUnchangedFrame(benchmark::State& state)
{
    if (!OpenVideo()) {
        state.SkipWithError("no display");
        return;
    }
    Engine::Time::Reset();
    Engine::Scene scene;
    BuildScreen(scene);
    auto opened = Engine::WindowRenderer::Open("engine", WindowWidth, WindowHeight);
    if (opened.IsError()) {
        state.SkipWithError(opened.GetError().Message().c_str());
        return;
    }
    auto window = opened.ReleaseValue();
    window->Render(scene);
    for (auto _ : state)
        benchmark::DoNotOptimize(window->Render(scene));
}
BENCHMARK(EngineUnchangedFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Returns the process's exit code: 0 once a frame was drawn, 1 if video or the window could not be
// opened or the engine's Render returned false. Any mode other than "bare" runs the engine.
int FirstFrame(const char* mode)
{
    if (!OpenVideo())
        return 1;
    if (std::strcmp(mode, "bare") == 0) {
        DirectScreen screen;
        screen.Frame();
        return 0;
    }
    Engine::Scene scene;
    BuildScreen(scene);
    auto window = Engine::WindowRenderer::Open("engine", WindowWidth, WindowHeight);
    // The error test comes first, so the window is touched only when there is one.
    return !window.IsError() && (*window)->Render(scene) ? 0 : 1;
}

}

int main(int argc, char** argv)
{
    // Handled before the benchmark library starts, so its set-up is not part of the measured
    // start-up and it never sees this option.
    if (argc == 3 && std::strcmp(argv[1], "--first-frame") == 0)
        return FirstFrame(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
