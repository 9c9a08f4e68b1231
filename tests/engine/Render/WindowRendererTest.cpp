#include "engine/Render/WindowRenderer.h"

#include "engine/Scene/Scene.h"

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
