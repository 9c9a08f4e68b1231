#include "engine/Render/WindowRenderer.h"

#include "engine/Render/SdlEvents.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Button.h"
#include "engine/UI/Input.h"
#include "engine/UI/UiFixture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The reason no window opens comes back with the step that failed, for the
// message that sends the player to --headless.
TEST(WindowRenderer, OpensAWindowOrSaysWhichStepFailedAndWhy)
{
    // The dummy driver keeps a window in memory and draws with the software renderer: no display, no GPU.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    {
        auto opened = Engine::WindowRenderer::Open("幸运三轮", 540, 960);
        ASSERT_FALSE(opened.IsError()) << opened.GetError().Message();
        Engine::Scene scene;
        EXPECT_TRUE((*opened)->Render(scene));
    }
    // Wider than any window SDL makes.
    auto refused = Engine::WindowRenderer::Open("幸运三轮", 20000, 960);
    ASSERT_TRUE(refused.IsError());
    EXPECT_EQ(refused.GetError().Where(), "SDL_CreateWindow");
    EXPECT_FALSE(refused.GetError().Message().empty());
    SDL_Quit();
    ::unsetenv("SDL_VIDEODRIVER");
}

namespace {

SDL_Event KeyDown(SDL_Keycode key, Uint16 modifiers = KMOD_NONE)
{
    return EngineTests::KeyEvent(SDL_KEYDOWN, key, modifiers);
}

}

// F11 and Alt+Enter switch fullscreen and go no further; the window keeps its
// windowed bounds meanwhile, and never gets smaller than its minimum.
TEST(WindowRenderer, FullscreenKeysSwitchAndOtherKeysReachInputWithTheirModifiers)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    {
        Engine::Scene scene;
        Engine::Input::Reset();
        auto opened = Engine::WindowRenderer::Open("幸运三轮", Engine::WindowPlacement { { 10, 20, 100, 100 }, false });
        ASSERT_FALSE(opened.IsError()) << opened.GetError().Message();
        auto& window = **opened;
        auto windowed = window.Placement().bounds;
        EXPECT_EQ(windowed.width, Engine::WindowPlacement::MinimumWidth);
        EXPECT_EQ(windowed.height, Engine::WindowPlacement::MinimumHeight);
        EXPECT_FALSE(window.IsFullscreen());

        window.HandleEvent(KeyDown(SDLK_F11));
        EXPECT_TRUE(window.IsFullscreen());
        EXPECT_EQ(window.Placement(), (Engine::WindowPlacement { windowed, true }));
        window.HandleEvent(KeyDown(SDLK_RETURN, KMOD_LALT));
        EXPECT_FALSE(window.IsFullscreen());
        Engine::Input::ProcessFrame(scene);
        EXPECT_TRUE(Engine::Input::Keystrokes().empty());

        window.HandleEvent(KeyDown(SDLK_v, KMOD_LCTRL));
        window.HandleEvent(KeyDown(SDLK_RETURN));
        window.HandleEvent(KeyDown(SDLK_TAB, KMOD_RSHIFT));
        window.HandleEvent(EngineTests::CompositionEvent("ni"));
        Engine::Input::ProcessFrame(scene);
        auto& strokes = Engine::Input::Keystrokes();
        ASSERT_EQ(strokes.size(), 3u);
        EXPECT_EQ(strokes[0].key, 'v');
        EXPECT_EQ(strokes[0].modifiers, Engine::KeyModifiers::Control);
        EXPECT_EQ(strokes[1].key, Engine::Input::ReturnKey);
        EXPECT_EQ(strokes[1].modifiers, Engine::KeyModifiers::None);
        EXPECT_EQ(strokes[2].modifiers, Engine::KeyModifiers::Shift);
        EXPECT_EQ(Engine::Input::CompositionString(), "ni");
        Engine::Input::Reset();
    }
    SDL_Quit();
    ::unsetenv("SDL_VIDEODRIVER");
}

namespace {

// A scene laid out by anchors: a background over the whole canvas, a bar along its top and one along its
// bottom, and a button in each corner that counts its clicks.
class ShapedWindowTest : public EngineTests::UiFixture {
protected:
    static constexpr uint32_t BackgroundColour = 0x336699u;
    static constexpr uint32_t TopColour = 0xCC3300u;
    static constexpr uint32_t BottomColour = 0x00AA44u;
    // The game's background, where the window shows no canvas.
    static constexpr uint32_t WindowBackground = 0x181228u;

    ShapedWindowTest()
    {
        Anchored("Background", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0.2f, 0.4f, 0.6f, 1 });
        Anchored("TopBar", { 0, 1 }, { 1, 1 }, { 0.5f, 1 }, { 0, 150 }, { 0.8f, 0.2f, 0, 1 });
        Anchored("BottomBar", { 0, 0 }, { 1, 0 }, { 0.5f, 0 }, { 0, 150 }, { 0, 2.0f / 3, 4.0f / 15, 1 });
        const Engine::Vector2 corners[] = { { 0, 1 }, { 1, 1 }, { 0, 0 }, { 1, 0 } };
        for (int i = 0; i < 4; ++i) {
            auto& corner = Anchored(
                "Corner" + std::to_string(i), corners[i], corners[i], corners[i], { 60, 60 }, { 1, 1, 1, 1 });
            corner.AddComponent<Engine::Button>()->onClick.AddListener([this, i] { ++clicks[i]; });
        }
    }

    Engine::GameObject& Anchored(std::string name, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
        Engine::Vector2 pivot, Engine::Vector2 sizeDelta, Engine::Color colour)
    {
        auto& object = Engine::RectTransform::CreateObject(scene, std::move(name), ui);
        auto& rect = static_cast<Engine::RectTransform&>(object.transform());
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.sizeDelta = sizeDelta;
        object.AddComponent<Engine::Image>()->color = colour;
        return object;
    }

    // Events as SDL queues them, through the renderer's mapping from the window to the canvas.
    void Pump(Engine::WindowRenderer& window)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            window.HandleEvent(event);
    }

    void TapWindowAt(Engine::WindowRenderer& window, uint32_t windowId, int x, int y)
    {
        for (Uint32 type : { SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP }) {
            SDL_Event event {};
            event.type = type;
            event.button.windowID = windowId;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
            SDL_PushEvent(&event);
            Pump(window);
            Frames(1);
        }
    }

    int clicks[4] {};
};

}

// Resized to a phone's shape and a landscape tablet's, the canvas takes the window's shape: the top and
// bottom rows are the bars, never black, and a tap at each window corner lands on that corner's button.
// Past 9:21 the canvas stands in the middle, the background colour above and below it.
TEST_F(ShapedWindowTest, TheCanvasFillsTheWindowAndTapsAtItsCornersLandOnTheCanvasCorners)
{
    // The dummy driver's window by default; tests/window/shaped-x11.sh runs the same under an X server.
    const char* driver = std::getenv("LR_TEST_VIDEO_DRIVER");
    std::string videoDriver = driver && *driver ? driver : "dummy";
    ::setenv("SDL_VIDEODRIVER", videoDriver.c_str(), 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no " << videoDriver << " video driver: " << SDL_GetError();
    {
        auto opened = Engine::WindowRenderer::Open("幸运三轮", 540, 960);
        ASSERT_FALSE(opened.IsError()) << opened.GetError().Message();
        auto& window = **opened;
        uint32_t windowId = 0;
        for (Uint32 id = 1; id < 16 && !windowId; ++id) {
            if (SDL_GetWindowFromID(id))
                windowId = id;
        }
        ASSERT_NE(windowId, 0u);
        struct Case {
            int width, height;
            Engine::Vector2 canvas;
            // The rows above and below the canvas, in the window's background colour.
            int band { 0 };
        };
        const Case cases[] = {
            { 390, 844, { 1080, 2337 } },
            { 1440, 1080, { 2560, 1920 } },
            { 540, 960, { 1080, 1920 } },
            // Taller than 9:21: the 1080 x 2520 canvas (840 pixels high here) in the middle, 80 above and below.
            { 360, 1000, { 1080, 2520 }, 80 },
        };
        for (auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
            SDL_Window* shown = SDL_GetWindowFromID(windowId);
            SDL_SetWindowSize(shown, c.width, c.height);
            // An X server takes its time over a new size.
            for (Uint64 until = SDL_GetTicks64() + 3000; SDL_GetTicks64() < until; SDL_Delay(10)) {
                Pump(window);
                int pixelsWide = 0;
                int pixelsHigh = 0;
                SDL_GetWindowSizeInPixels(shown, &pixelsWide, &pixelsHigh);
                if (pixelsWide == c.width && pixelsHigh == c.height)
                    break;
            }
            Pump(window);
            window.FitCanvas(scene);
            EXPECT_EQ(scene.CanvasSize(), c.canvas);
            ASSERT_TRUE(window.Render(scene));
            int width = 0;
            int height = 0;
            auto pixels = window.ReadFrame(width, height);
            ASSERT_EQ(width, c.width);
            ASSERT_EQ(height, c.height);
            auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFFu; };
            if (c.band > 0) {
                for (int x = 0; x < width; ++x) {
                    ASSERT_EQ(at(x, 0), WindowBackground) << "above the canvas, x " << x;
                    ASSERT_EQ(at(x, c.band - 1), WindowBackground) << "above the canvas, x " << x;
                    ASSERT_EQ(at(x, height - c.band), WindowBackground) << "below the canvas, x " << x;
                    ASSERT_EQ(at(x, height - 1), WindowBackground) << "below the canvas, x " << x;
                }
                ASSERT_EQ(at(width / 2, c.band), TopColour);
                ASSERT_EQ(at(width / 2, height - c.band - 1), BottomColour);
                continue;
            }
            // Every pixel of the first and last rows and columns (but the corner buttons) is the canvas's.
            int cornerPixels = static_cast<int>(std::ceil(60.0f * width / c.canvas.x)) + 1;
            for (int x = cornerPixels; x < width - cornerPixels; ++x) {
                ASSERT_EQ(at(x, 0), TopColour) << "top row, x " << x;
                ASSERT_EQ(at(x, height - 1), BottomColour) << "bottom row, x " << x;
            }
            for (int y = cornerPixels; y < height - cornerPixels; ++y) {
                uint32_t expected = y < height / 2 ? TopColour : BottomColour;
                uint32_t left = at(0, y);
                uint32_t right = at(width - 1, y);
                ASSERT_NE(left, 0u) << "left column, y " << y;
                ASSERT_NE(right, 0u) << "right column, y " << y;
                if (at(width / 2, y) == expected) {
                    ASSERT_EQ(left, expected) << y;
                    ASSERT_EQ(right, expected) << y;
                }
            }
            ASSERT_EQ(at(width / 2, height / 2), BackgroundColour);

            std::fill(std::begin(clicks), std::end(clicks), 0);
            TapWindowAt(window, windowId, 0, 0);
            TapWindowAt(window, windowId, c.width - 1, 0);
            TapWindowAt(window, windowId, 0, c.height - 1);
            TapWindowAt(window, windowId, c.width - 1, c.height - 1);
            EXPECT_EQ(std::vector<int>(std::begin(clicks), std::end(clicks)), (std::vector<int> { 1, 1, 1, 1 }));
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ::unsetenv("SDL_VIDEODRIVER");
}
