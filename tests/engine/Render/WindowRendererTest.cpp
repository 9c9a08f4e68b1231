#include "engine/Render/WindowRenderer.h"

#include "engine/Render/SdlEvents.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Input.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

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
