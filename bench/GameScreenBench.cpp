// The game screen's frame in a real window (run under Xvfb at 720 x 1280):
// the engine's frame (fixed steps, the reels' layout, collecting and painting
// every graphic) beside the same frame drawn by direct SDL calls, and the
// engine's frame while nothing moves, which draws nothing; and the walk and
// description alone of a spinning frame.
//   xvfb-run -s "-screen 0 720x1280x24" build/GameScreenBench
#include "AllocationCounter.h"
#include "Game/ItemsData.h"
#include "UI/TarqUI/ScrollView.h"
#include "UI/UIGame.h"
#include "app/ScratchSession.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/Prefab.h"
#include "engine/Render/CanvasPainter.h"
#include "engine/Render/HeadlessRenderer.h"
#include "engine/Render/WindowRenderer.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasOrder.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/FontLibrary.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Time handed to each tick in place of measured time, so a slow frame advances the scene no
// further than a fast one. The 60 warm-up ticks below therefore cover one second of game time.
constexpr double FrameTime = 1.0 / 60;
constexpr int WindowWidth = 720;
constexpr int WindowHeight = 1280;

// The real game form under a UI root, its reels filled with the first level's symbols.
struct GameScreenScene {
    // Must stay the first member: members are built in declaration order, and the two references
    // below are taken from the session.
    ScratchSession game;
    Engine::Scene& scene { game.Scene() };
    Engine::Player& player { game.Player() };
    // Borrowed pointers to components that live in the scene, so they are valid only while the
    // session is.
    std::vector<UI::TarqUI::ScrollView*> reels;

    GameScreenScene()
    {
        // The form is instantiated as a child of this object, which puts it beneath the canvas and
        // its scaler.
        auto& ui = Engine::RectTransform::CreateObject(scene, "UI");
        ui.AddComponent<Engine::Canvas>();
        ui.AddComponent<Engine::CanvasScaler>();
        auto prefab = Engine::AssetDatabase::Main().Load<Engine::Prefab>("DefaultPackage/Assets/UI/Game.prefab");
        auto& form = prefab->Instantiate(&ui);
        auto items = Engine::AssetDatabase::Main().Load<Game::ItemsData>("Data/Items/fruit_garden.asset");
        for (auto& reel : form.GetComponent<UI::UIGame>()->scrollViews) {
            reel->UpdateData(items->Items);
            reels.push_back(reel.Get());
        }
    }
    // Only flips the flag on each reel. Nothing moves until the player is ticked.
    void Spin(bool spinning)
    {
        for (auto* reel : reels)
            reel->isAutoPlay = spinning;
    }
};

// Video is initialised once and then stays up for the benchmarks that follow, which is why
// SDL_WasInit is asked first. On false the error is already on the state and the caller only has
// to return.
bool OpenVideo(benchmark::State& state)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_Init(SDL_INIT_VIDEO) == 0)
        return true;
    state.SkipWithError("no display: run under xvfb-run");
    return false;
}

// Null means the failure has already been reported to the state, so callers return without adding
// a message.
std::unique_ptr<Engine::WindowRenderer> OpenWindow(benchmark::State& state)
{
    auto window = Engine::WindowRenderer::Open("GameScreenBench", WindowWidth, WindowHeight);
    if (window.IsError()) {
        state.SkipWithError(window.GetError().Message().c_str());
        return nullptr;
    }
    return window.ReleaseValue();
}

// The engine's frame during a spin: the frame loop and a full repaint, every frame.
void EngineSpinFrame(benchmark::State& state)
{
    if (!OpenVideo(state))
        return;
    GameScreenScene screen;
    auto window = OpenWindow(state);
    if (!window)
        return;
    screen.Spin(true);
    // One second of spinning runs untimed, so the first frames' work stays out of both the timing
    // and the allocation count, whose starting value is read after it.
    for (int i = 0; i < 60; ++i) {
        screen.player.Tick(FrameTime);
        window->Render(screen.scene);
    }
    long long before = AllocationCounter::count.load();
    int drawn = 0;
    for (auto _ : state) {
        screen.player.Tick(FrameTime);
        drawn += window->Render(screen.scene);
    }
    // kAvgIterations divides the total by the number of iterations: 300 drawn over 300 frames
    // shows as 1.
    state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(EngineSpinFrame)->Unit(benchmark::kMillisecond);

// The same frame by hand: every graphic the engine draws, as one SDL call or a
// few, from textures made once; the reels' cells move by plain arithmetic.
class DirectFrame {
public:
    // Takes a snapshot of the scene. The graphics are turned into items in the order Collect gives
    // them, and Draw then works from the items alone without touching the scene. The renderer must
    // outlive this object, because the textures belong to it.
    DirectFrame(SDL_Renderer* renderer, GameScreenScene& screen)
        : m_renderer(renderer)
    {
        std::vector<Engine::OrderedGraphic> graphics;
        Engine::CanvasOrder::Collect(screen.scene, graphics);
        m_corner = MakeCorner();
        for (auto& ordered : graphics) {
            Item item;
            item.rect = ToSdl(ordered.rect);
            if (ordered.clip) {
                SDL_FRect clip = ToSdl(*ordered.clip);
                // SDL clip rectangles hold integers, so the fractions of the mask's edges are cut
                // off here.
                item.clip = { static_cast<int>(clip.x), static_cast<int>(clip.y), static_cast<int>(clip.w),
                    static_cast<int>(clip.h) };
                item.clipped = true;
                // Cells sit inside a reel's mask and run down it.
                item.moving = true;
            }
            auto color = ordered.graphic->color;
            item.color = { Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a) };
            // A sprite wins over corner radius and gradient, which are read only for an image
            // without one. A graphic that is neither image nor text keeps just its colour and is
            // drawn as a plain filled rectangle.
            if (auto* image = dynamic_cast<Engine::Image*>(ordered.graphic)) {
                if (image->sprite) {
                    item.texture = SpriteTexture(image->sprite->FilePath().string());
                } else {
                    item.rounded = image->cornerRadius > 0;
                    item.gradient = image->gradient;
                    item.top = { Byte(image->gradientTop.r), Byte(image->gradientTop.g), Byte(image->gradientTop.b),
                        Byte(image->gradientTop.a) };
                    item.bottom = { Byte(image->gradientBottom.r), Byte(image->gradientBottom.g),
                        Byte(image->gradientBottom.b), Byte(image->gradientBottom.a) };
                }
            } else if (auto* text = dynamic_cast<Engine::Text*>(ordered.graphic)) {
                // This call also rewrites item.rect, from the text's box to the size of the
                // rendered line.
                item.texture = TextTexture(*text, item.rect);
            }
            m_items.push_back(item);
        }
    }
    // Items only borrow their textures. Sprites shared by several items have one entry in the map,
    // so each is destroyed once.
    ~DirectFrame()
    {
        for (auto& [name, texture] : m_textures)
            SDL_DestroyTexture(texture);
        for (auto* texture : m_texts)
            SDL_DestroyTexture(texture);
        SDL_DestroyTexture(m_corner);
    }

    void Draw(double time)
    {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        // The shift grows by 3000 units a second and wraps at 200. At 60 frames a second that is
        // 50 a frame, so the picture repeats about every four frames: 50, 100, 150, 0.
        float offset = static_cast<float>(std::fmod(time * 15 * 200, 200.0));
        for (const auto& item : m_items) {
            // A copy, so every frame starts from the collected position and the movement depends
            // on the time alone, with no error building up.
            SDL_FRect rect = item.rect;
            if (item.clipped)
                SDL_RenderSetClipRect(m_renderer, &item.clip);
            // Positions are taken from the top of the clip and wrap at 1000, then move up by 200
            // so that a cell enters from above the mask. A cell 900 below the top with a shift of
            // 150 gives 1050, wraps to 50 and lands 150 above the top; one at 300 with a shift of
            // 50 lands 150 below it.
            if (item.moving)
                rect.y = item.clip.y + std::fmod(rect.y - static_cast<float>(item.clip.y) + offset, 1000.0f) - 200;
            if (item.texture) {
                // The tint is stored on the texture, and items with the same sprite share one, so
                // it has to be set again before each copy.
                SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
                SDL_RenderCopyF(m_renderer, item.texture, nullptr, &rect);
            } else if (item.gradient) {
                // Corners run top left, top right, bottom left, bottom right. The two triangles
                // share the edge from top right to bottom left, and SDL blends the vertex colours
                // from top to bottom.
                SDL_Vertex vertices[4] = { { { rect.x, rect.y }, item.top, {} },
                    { { rect.x + rect.w, rect.y }, item.top, {} }, { { rect.x, rect.y + rect.h }, item.bottom, {} },
                    { { rect.x + rect.w, rect.y + rect.h }, item.bottom, {} } };
                int indices[6] = { 0, 1, 2, 1, 3, 2 };
                SDL_RenderGeometry(m_renderer, nullptr, vertices, 4, indices, 6);
            } else {
                // SDL's default draw mode ignores alpha, so without this a translucent panel would
                // come out solid.
                SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(m_renderer, item.color.r, item.color.g, item.color.b, item.color.a);
                SDL_RenderFillRectF(m_renderer, &rect);
            }
            if (item.rounded) {
                // Four corner pieces, as a hand-written renderer of rounded panels would copy.
                for (int corner = 0; corner < 4; ++corner) {
                    SDL_FRect piece { rect.x + (corner % 2) * (rect.w - 24), rect.y + (corner / 2) * (rect.h - 24), 24,
                        24 };
                    SDL_RenderCopyExF(m_renderer, m_corner, nullptr, &piece, 90.0 * corner, nullptr, SDL_FLIP_NONE);
                }
            }
            // The clip stays on the renderer until it is cleared, and would otherwise cut off the
            // next unclipped item.
            if (item.clipped)
                SDL_RenderSetClipRect(m_renderer, nullptr);
        }
        SDL_RenderPresent(m_renderer);
    }

private:
    // What Draw needs for one graphic, in 1080 x 1920 units with y running down. A texture takes
    // precedence over a gradient, and a gradient over the flat colour.
    struct Item {
        SDL_FRect rect {};
        SDL_Rect clip {};
        bool clipped { false };
        bool moving { false };
        bool rounded { false };
        bool gradient { false };
        SDL_Color color {};
        SDL_Color top {};
        SDL_Color bottom {};
        SDL_Texture* texture { nullptr };
    };

    // Clamping comes first because a value above 1 would overflow the byte. 0.5 gives 127.5, which
    // rounds to 128.
    static Uint8 Byte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }
    // Engine rectangles measure y upwards from the bottom of a canvas 1920 high, SDL downwards
    // from the top. A rectangle at y 100 with height 200 has its top edge at 1920 - 100 - 200 =
    // 1620.
    static SDL_FRect ToSdl(const Engine::Rect& rect)
    {
        return { rect.x, 1920 - rect.y - rect.height, rect.width, rect.height };
    }

    // Black outside a quarter circle of radius 24 centred on the lower right, clear inside; 576 is
    // 24 squared. Pixel (7, 7) gives 289 + 289 = 578 and is black, (8, 8) gives 512 and is clear.
    SDL_Texture* MakeCorner()
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x)
                pixels[y * 24 + x] = (x - 24) * (x - 24) + (y - 24) * (y - 24) > 576 ? 0xFF000000 : 0;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }
    // The lookup inserts an empty entry for a new file, and the reference lets the loaded texture
    // fill it, so later items with that file reuse it.
    SDL_Texture* SpriteTexture(const std::string& file)
    {
        auto& texture = m_textures[file];
        if (!texture)
            texture = IMG_LoadTexture(m_renderer, file.c_str());
        return texture;
    }
    SDL_Texture* TextTexture(const Engine::Text& text, SDL_FRect& rect)
    {
        std::string shown = text.DisplayedText();
        SDL_Surface* surface = Engine::FontLibrary::Instance().Render(
            text.bold ? Engine::FontFace::Bold : Engine::FontFace::Regular, static_cast<int>(text.fontSize), shown);
        if (!surface)
            return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        // All four values are worked out from the old rectangle before it is overwritten.
        rect = { rect.x + (rect.w - static_cast<float>(surface->w)) / 2,
            rect.y + (rect.h - static_cast<float>(surface->h)) / 2, static_cast<float>(surface->w),
            static_cast<float>(surface->h) };
        SDL_FreeSurface(surface);
        m_texts.push_back(texture);
        return texture;
    }

    SDL_Renderer* m_renderer;
    SDL_Texture* m_corner { nullptr };
    std::vector<Item> m_items;
    std::map<std::string, SDL_Texture*> m_textures;
    std::vector<SDL_Texture*> m_texts;
};

// The scene is ticked once before its graphics are collected and not again, so the timed loop
// holds SDL calls and arithmetic only.
void DirectSdlSpinFrame(benchmark::State& state)
{
    if (!OpenVideo(state))
        return;
    GameScreenScene screen;
    screen.player.Tick(FrameTime);
    // SDL reads this hint when a texture is created, so it has to be set before DirectFrame makes
    // its own.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("GameScreenBench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        WindowWidth, WindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer
        = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // Lets Draw use canvas units. The window has the same shape, 720 / 1080 = 1280 / 1920 = 2/3,
    // so the picture fills it without bars.
    SDL_RenderSetLogicalSize(renderer, 1080, 1920);
    {
        // The inner block ends the frame before the renderer is destroyed. SDL_DestroyRenderer
        // frees the renderer's textures, and the destructor would then be handed dead pointers.
        DirectFrame frame(renderer, screen);
        double time = 0;
        for (int i = 0; i < 60; ++i)
            frame.Draw(time += FrameTime);
        for (auto _ : state)
            frame.Draw(time += FrameTime);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}
BENCHMARK(DirectSdlSpinFrame)->Unit(benchmark::kMillisecond);

// Nothing moves: the frame loop runs, the renderer finds the same picture and draws nothing.
void EngineIdleFrame(benchmark::State& state)
{
    if (!OpenVideo(state))
        return;
    GameScreenScene screen;
    auto window = OpenWindow(state);
    if (!window)
        return;
    // Spin is never called here. The warm-up takes the first paint and any settling out of the
    // figures, so "drawn" shows whether a still screen is painted again.
    for (int i = 0; i < 60; ++i) {
        screen.player.Tick(FrameTime);
        window->Render(screen.scene);
    }
    int drawn = 0;
    for (auto _ : state) {
        screen.player.Tick(FrameTime);
        drawn += window->Render(screen.scene);
    }
    state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(EngineIdleFrame)->Unit(benchmark::kMicrosecond);

// What a frame spends telling what it would draw, while the reels spin: the walk over the scene and
// the key and bounds of every graphic, without the frame loop and without painting.
void DescribeSpinningScreen(benchmark::State& state)
{
    GameScreenScene screen;
    // Drawing goes to a surface in memory, so this benchmark opens no window and needs no display.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        Engine::CanvasPainter painter(renderer, { 1080, 1920 });
        // Both lists live outside the timed loop and are handed in again each time, so the storage
        // they have grown can be reused.
        std::vector<Engine::OrderedGraphic> graphics;
        std::vector<Engine::DrawnGraphic> drawn;
        screen.Spin(true);
        for (int i = 0; i < 60; ++i)
            screen.player.Tick(FrameTime);
        long long before = AllocationCounter::count.load();
        // The player is not ticked in here, so every iteration describes the same moment of the
        // spin.
        for (auto _ : state) {
            Engine::CanvasOrder::Collect(screen.scene, graphics);
            painter.Describe(graphics, drawn);
            // Keeps the compiler from dropping work whose result is never read.
            benchmark::DoNotOptimize(drawn.data());
        }
        state.counters["graphics"] = static_cast<double>(graphics.size());
        state.counters["allocs/frame"] = benchmark::Counter(
            static_cast<double>(AllocationCounter::count.load() - before), benchmark::Counter::kAvgIterations);
    }
    // The painter is gone by now, and the renderer goes before the surface it draws into.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(DescribeSpinningScreen)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
