#include "engine/Render/HeadlessRenderer.h"
#include "engine/Render/WindowRenderer.h"
#include "game/GameHarness.h"

#include <SDL.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using GameTests::GameHarness;

namespace {

// The real game through a round, a dialog opening over the turning reels and
// closing, the frames drawn twice: once region by region as they change, once
// whole. The two pictures must be equal to the pixel.
class PartialRedrawTest : public ::testing::Test {
protected:
    struct Picture {
        std::vector<uint32_t> pixels;
        int width { 0 };
        int height { 0 };
    };

    // After each step of the game, `compare` gets the frame's name.
    void Play(GameHarness& game, const std::function<void(const std::string&)>& compare)
    {
        game.Run("frames 8\nplatform login-as 小明\nplatform age 30\n"
                 "click loginAccountButton\nwait 1\nclick newGameButton\nframes 3\nclick levelGameObject\nframes 2");
        compare("the game screen");
        Spin(game, compare);
        // The back key frees the controls while the reels still turn; the dialog opens over them.
        game.Run("key-release 27\nframes 1\nclick promptButton\nexpect-visible MessageUI");
        for (int frame = 0; frame < 20; ++frame) {
            game.Frames(1);
            compare("dialog frame " + std::to_string(frame));
        }
        game.Run("wait 4\nclick closeButton\nexpect-hidden MessageUI");
        for (int frame = 0; frame < 5; ++frame) {
            game.Frames(1);
            compare("closed frame " + std::to_string(frame));
        }
    }

    static void Spin(GameHarness& game, const std::function<void(const std::string&)>& compare)
    {
        game.Run("click spinButton");
        for (int frame = 0; frame < 70; ++frame) {
            game.Frames(1);
            compare("spin frame " + std::to_string(frame));
        }
    }

    static void ExpectEqual(const Picture& partial, const Picture& whole, const std::string& when)
    {
        ASSERT_EQ(partial.width, whole.width) << when;
        ASSERT_EQ(partial.height, whole.height) << when;
        ASSERT_FALSE(whole.pixels.empty()) << when;
        size_t differing = 0;
        size_t first = 0;
        for (size_t i = 0; i < whole.pixels.size(); ++i) {
            if (partial.pixels[i] != whole.pixels[i] && differing++ == 0)
                first = i;
        }
        EXPECT_EQ(differing, 0u) << when << ": first at (" << first % static_cast<size_t>(whole.width) << ", "
                                 << first / static_cast<size_t>(whole.width) << ")";
    }
};

TEST_F(PartialRedrawTest, HeadlessFramesDrawnByRegionsEqualWholeFrames)
{
    GameHarness game;
    Engine::HeadlessRenderer partial;
    Engine::HeadlessRenderer whole;
    auto read = [](const Engine::HeadlessRenderer& renderer) {
        Picture picture { std::vector<uint32_t>(1080 * 1920), 1080, 1920 };
        for (int y = 0; y < 1920; ++y) {
            for (int x = 0; x < 1080; ++x)
                picture.pixels[static_cast<size_t>(y) * 1080 + static_cast<size_t>(x)] = renderer.PixelAt(x, y);
        }
        return picture;
    };
    int drawn = 0;
    Play(game, [&](const std::string& when) {
        drawn += partial.Render(game.scene()) ? 1 : 0;
        whole.Invalidate();
        ASSERT_TRUE(whole.Render(game.scene()));
        ExpectEqual(read(partial), read(whole), when);
    });
    EXPECT_GT(drawn, 50) << "the reels' frames are drawn";
}

// In a window (the dummy video driver's, drawn by the software renderer) at
// half the canvas size, then resized to a wider shape: first with the canvas
// as it was, then with the canvas following the window.
TEST_F(PartialRedrawTest, WindowFramesDrawnByRegionsEqualWholeFramesBeforeAndAfterAResize)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    {
        GameHarness game;
        auto partialOpened = Engine::WindowRenderer::Open("partial", 540, 960);
        auto wholeOpened = Engine::WindowRenderer::Open("whole", 540, 960);
        ASSERT_FALSE(partialOpened.IsError()) << partialOpened.GetError().Message();
        ASSERT_FALSE(wholeOpened.IsError()) << wholeOpened.GetError().Message();
        auto& partial = **partialOpened;
        auto& whole = **wholeOpened;
        auto read = [](const Engine::WindowRenderer& renderer) {
            Picture picture;
            picture.pixels = renderer.ReadFrame(picture.width, picture.height);
            return picture;
        };
        int drawn = 0;
        auto compare = [&](const std::string& when) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                partial.HandleEvent(event);
                whole.HandleEvent(event);
            }
            drawn += partial.Render(game.scene()) ? 1 : 0;
            whole.Invalidate();
            ASSERT_TRUE(whole.Render(game.scene()));
            ExpectEqual(read(partial), read(whole), when);
        };
        Play(game, compare);
        EXPECT_GT(drawn, 50) << "the reels' frames are drawn";

        Picture before = read(partial);
        EXPECT_EQ(before.width, 540);
        for (Uint32 id = 1; id < 16; ++id) {
            if (SDL_Window* window = SDL_GetWindowFromID(id))
                SDL_SetWindowSize(window, 700, 900);
        }
        game.Frames(1);
        compare("after the resize");
        Picture after = read(partial);
        EXPECT_EQ(after.width, 700);
        EXPECT_EQ(after.height, 900);
        // A canvas of another shape than the window (900 / 1920 of its size) stands in the middle, with the
        // background beside it, not black bars.
        uint32_t background = 0x181228u;
        EXPECT_EQ(after.pixels[450 * 700 + 10] & 0xFFFFFFu, background);
        EXPECT_EQ(after.pixels[450 * 700 + 690] & 0xFFFFFFu, background);
        game.Run("wait 3");
        Spin(game, [&](const std::string& when) { compare("after the resize, " + when); });
        // The canvas then takes the window's shape: every pixel is drawn again, by regions as whole.
        partial.FitCanvas(game.scene());
        EXPECT_EQ(game.scene().CanvasSize(), (Engine::Vector2 { 1493, 1920 }));
        compare("after the canvas follows the window");
        Spin(game, [&](const std::string& when) { compare("in the window's canvas, " + when); });
        game.scene().SetCanvasSize({ 1080, 1920 });
        compare("back at 1080 x 1920");
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ::unsetenv("SDL_VIDEODRIVER");
}

}
