/*
 * Renders a small scene with HeadlessRenderer and checks the results through saved screenshots,
 * single pixels and the value Render returns. BuildScene sets up the scene most tests share, and
 * its coordinates are the ones the pixel checks rely on, so moving a box there means changing
 * those too. Render tells whether it drew: an unchanged scene gives false until something in it
 * changes or Invalidate is called.
 */
#include "engine/Render/HeadlessRenderer.h"

#include "engine/UI/Button.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace EngineTests {
namespace {

namespace fs = std::filesystem;

// Reads the file as it is, in binary. A file that cannot be opened gives an empty string, so a
// caller comparing two files has to check that there is something in them.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Adds a folder for pictures and screenshots to the UI fixture, named after the process and
// deleted with everything in it.
class HeadlessRendererTest : public UiFixture {
protected:
    HeadlessRendererTest()
    {
        directory = fs::temp_directory_path() / ("lr-render-" + std::to_string(::getpid()));
        fs::create_directories(directory);
    }
    ~HeadlessRendererTest() override { fs::remove_all(directory); }

    // A 64 x 64 picture: red on the left half, blue on the right.
    fs::path MakePicture()
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect left { 0, 0, 32, 64 };
        SDL_Rect right { 32, 0, 32, 64 };
        // Pure, opaque colours, so a test can look for exactly 0xFFFF0000 and 0xFF0000FF after the
        // picture has been scaled up.
        SDL_FillRect(surface, &left, 0xFFFF0000);
        SDL_FillRect(surface, &right, 0xFF0000FF);
        fs::path file = directory / "picture.png";
        IMG_SavePNG(surface, file.c_str());
        SDL_FreeSurface(surface);
        return file;
    }

    // A panel with a gradient, a title, a button with a label, an emoji and a masked strip.
    void BuildScene()
    {
        // Left, bottom, width and height on the canvas, with heights counted upwards: the panel
        // spans 90 to 990 across and 460 to 1460 up. Boxes inside it use canvas positions too, not
        // ones relative to their parent.
        auto& panel = ImageBox("Panel", nullptr, 90, 460, 900, 1000);
        panel.cornerRadius = 48;
        panel.gradient = true;
        // Green drops from 0.80 at the top to 0.45 at the bottom, the clearest difference between
        // the two colours and the one a test measures.
        panel.gradientTop = { 0.99f, 0.80f, 0.35f, 1 };
        panel.gradientBottom = { 0.93f, 0.45f, 0.20f, 1 };

        auto& titleObject = Box("Title", &panel.gameObject(), 130, 1160, 820, 260);
        auto* title = titleObject.AddComponent<Engine::Text>();
        title->fontSize = 56;
        title->alignment = Engine::TextAlignment::Center;
        title->color = { 0.25f, 0.12f, 0.05f, 1 };
        title->SetText("幸运三轮：<color=#C81E1E>转动</color>吧！今天的<b>好运气</b>，一定属于你。🍒🍋");

        auto& button = ImageBox("Button", &panel.gameObject(), 290, 640, 500, 140);
        button.cornerRadius = 36;
        button.color = { 0.95f, 0.71f, 0.19f, 1 };
        button.gameObject().AddComponent<Engine::Button>();
        // The label has the very rectangle of its button, so centring the text in it centres it on
        // the button.
        auto& labelObject = Box("Label", &button.gameObject(), 290, 640, 500, 140);
        auto* label = labelObject.AddComponent<Engine::Text>();
        label->fontSize = 56;
        label->alignment = Engine::TextAlignment::Center;
        label->color = { 0.35f, 0.16f, 0.04f, 1 };
        label->SetText("开始游戏");

        auto& reel = ImageBox("Reel", &panel.gameObject(), 190, 860, 700, 240);
        reel.color = { 1, 1, 1, 0.85f };
        reel.cornerRadius = 20;
        // Clips what is inside the reel, which reaches from 860 to 1100 in height.
        reel.gameObject().AddComponent<Engine::RectMask>();
        // Starts at 800, so its lowest 60 units hang out below the reel and must be cut off. It
        // spans 240 to 440 across, which puts the change from red to blue at 340.
        auto& symbol = ImageBox("Symbol", &reel.gameObject(), 240, 800, 200, 200);
        symbol.sprite = std::make_shared<Engine::Sprite>(MakePicture(), 64, 64);
        auto& emojiObject = Box("Emoji", &reel.gameObject(), 540, 880, 300, 200);
        auto* emoji = emojiObject.AddComponent<Engine::Text>();
        emoji->fontSize = 120;
        emoji->alignment = Engine::TextAlignment::Center;
        emoji->SetText("7️⃣🔔");
    }

    fs::path directory;
};

// Saves the scene from two separate renderers and compares the files byte for byte, so neither the
// drawing nor the PNG may depend on anything left over from an earlier run.
TEST_F(HeadlessRendererTest, ScreenshotOfATestSceneIsTheSameBytesEveryTime)
{
    BuildScene();
    Frames(1);
    fs::path first = directory / "first.png";
    fs::path second = directory / "second.png";
    {
        Engine::HeadlessRenderer renderer;
        ASSERT_TRUE(renderer.IsReady());
        EXPECT_TRUE(renderer.Render(scene));
        ASSERT_FALSE(renderer.SaveScreenshot(first).IsError());
        // With this variable set, the first screenshot is also copied to the path it holds, for
        // looking at by eye, replacing any file there.
        if (const char* keep = std::getenv("LR_KEEP_SCREENSHOT"))
            fs::copy_file(first, keep, fs::copy_options::overwrite_existing);
    }
    {
        Engine::HeadlessRenderer renderer;
        renderer.Render(scene);
        ASSERT_FALSE(renderer.SaveScreenshot(second).IsError());
    }
    std::string a = ReadBytes(first);
    // Keeps two empty or failed reads from passing as equal.
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, ReadBytes(second));

    int width = 0;
    int height = 0;
    // Loads the PNG back to check that the saved picture has the full canvas size.
    SDL_Surface* loaded = IMG_Load(first.c_str());
    ASSERT_NE(loaded, nullptr);
    width = loaded->w;
    height = loaded->h;
    SDL_FreeSurface(loaded);
    EXPECT_EQ(width, 1080);
    EXPECT_EQ(height, 1920);
}

// The caller reports a screenshot that cannot be written, naming the file: the renderer says why, once.
TEST_F(HeadlessRendererTest, AScreenshotThatCannotBeWrittenIsAnErrorNamingTheFile)
{
    BuildScene();
    Frames(1);
    Engine::HeadlessRenderer renderer;
    // The folder in the middle is never created, so a write to this path has to fail.
    auto unwritten = directory / "no-such-folder" / "shot.png";
    // Asked for before anything has been rendered, which must already be an error with the path in
    // it. The second try comes after a frame, so there the missing folder is what is left to fail.
    auto beforeAnyFrame = renderer.SaveScreenshot(unwritten);
    ASSERT_TRUE(beforeAnyFrame.IsError());
    EXPECT_EQ(beforeAnyFrame.GetError().Where(), unwritten.string());
    ASSERT_TRUE(renderer.Render(scene));
    auto intoNoFolder = renderer.SaveScreenshot(unwritten);
    ASSERT_TRUE(intoNoFolder.IsError());
    EXPECT_EQ(intoNoFolder.GetError().Where(), unwritten.string());
    EXPECT_FALSE(intoNoFolder.GetError().Message().empty());
    EXPECT_FALSE(fs::exists(unwritten));
}

// Checks single points picked from the positions in BuildScene, given as canvas coordinates.
TEST_F(HeadlessRendererTest, DrawsShapesSpritesAndClipsToMasks)
{
    BuildScene();
    Engine::HeadlessRenderer renderer;
    renderer.Render(scene);
    // Turns a height counted from the bottom into a row counted from the top: 10 becomes row 1910.
    auto pixel = [&](float x, float y) { return renderer.PixelAt(static_cast<int>(x), static_cast<int>(1920 - y)); };
    auto background = 0xFF181228u;
    EXPECT_EQ(pixel(10, 10), background);
    // Inside the panel, away from anything on it; the corner itself stays background.
    EXPECT_NE(pixel(120, 500), background);
    // One unit in from the panel's corner at (90, 460). The rounding is centred on (138, 508),
    // about 66 away and beyond the radius of 48, so the panel does not reach this point.
    EXPECT_EQ(pixel(91, 461), background);
    // The gradient: the top of the panel is lighter green than the bottom.
    EXPECT_GT((pixel(120, 1440) >> 8) & 0xFF, (pixel(120, 480) >> 8) & 0xFF);
    // The sprite: red on its left half, blue on its right, cut off below the reel's mask.
    EXPECT_EQ(pixel(280, 950), 0xFFFF0000u);
    EXPECT_EQ(pixel(400, 950), 0xFF0000FFu);
    // Would be red without the mask: the height 830 is inside the symbol but below the reel's edge
    // at 860.
    EXPECT_NE(pixel(280, 830), 0xFFFF0000u);
}

// Alternates changes with idle frames: after each change one Render must draw, and an unchanged
// scene must not be drawn a second time.
TEST_F(HeadlessRendererTest, UnchangedFrameIsNotDrawnAgain)
{
    BuildScene();
    Engine::HeadlessRenderer renderer;
    EXPECT_TRUE(renderer.Render(scene));
    EXPECT_FALSE(renderer.Render(scene));
    // A colour is written straight into its field with no call to announce it, so the renderer has
    // to notice the difference itself.
    scene.Find("/UI/Panel")->GetComponent<Engine::Image>()->color.a = 0.5f;
    EXPECT_TRUE(renderer.Render(scene));
    EXPECT_FALSE(renderer.Render(scene));
    scene.Find("/UI/Panel/Title")->GetComponent<Engine::Text>()->SetText("变了");
    EXPECT_TRUE(renderer.Render(scene));
    // Nothing in the scene has changed since the last frame, so only this call can make the next
    // one draw.
    renderer.Invalidate();
    EXPECT_TRUE(renderer.Render(scene));
}

// Draws a sprite whose file does not exist in two frames, and counts the log lines that name it.
TEST_F(HeadlessRendererTest, MissingPictureIsLoggedOnceAndDrawsNothing)
{
    auto& image = ImageBox("Broken", nullptr, 0, 0, 100, 100);
    image.sprite = std::make_shared<Engine::Sprite>(directory / "missing.png", 10, 10);
    Engine::HeadlessRenderer renderer;
    renderer.Render(scene);
    // A frame that is the same would be skipped; the new alpha makes the second one draw, so the
    // missing picture is met again.
    image.color.a = 0.9f;
    renderer.Render(scene);
    int lines = 0;
    for (auto& line : log)
        lines += line.find("missing.png") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    // Row 1870 is canvas height 50, the middle of the box, where the background must still show.
    EXPECT_EQ(renderer.PixelAt(50, 1870), 0xFF181228u);
}

}
}
