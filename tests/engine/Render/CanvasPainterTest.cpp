/*
 * Paints scenes with SDL's software renderer into surfaces held in memory, then checks the pixels
 * or the painter's count of cached bytes. A paint follows one path: CanvasOrder::Collect turns the
 * scene into ordered graphics, Describe derives the drawn graphics from them, and Paint draws both
 * lists inside the given regions over a fill colour. The pixel tests compare with a second
 * picture: the same text without its mask, plain SDL fills, or a painter with no earlier frames. A
 * painter must go before its renderer, and the renderer before its surface.
 */
#include "engine/Render/CanvasPainter.h"

#include "engine/Assets/Sprite.h"
#include "engine/UI/CanvasOrder.h"
#include "engine/UI/FontLibrary.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace EngineTests {
namespace {

namespace fs = std::filesystem;

// Owns the surface, the software renderer drawing into it and a folder for pictures. The painter
// starts out null: a test makes its own once it has seen that the renderer exists.
class CanvasPainterTest : public UiFixture {
protected:
    CanvasPainterTest()
    {
        // The process id keeps test processes running side by side out of each other's folders,
        // which the destructor deletes whole.
        directory = fs::temp_directory_path() / ("lr-painter-" + std::to_string(::getpid()));
        fs::create_directories(directory);
        // ARGB8888 lets a pixel be read as one 32-bit number, so opaque black is 0xFF000000. The
        // size equals the canvas the painters are given, so one canvas unit is one pixel.
        target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
    }
    ~CanvasPainterTest() override
    {
        // Members are destroyed only after this body has run, so without the reset the painter
        // would outlive the renderer it was built on.
        painter.reset();
        SDL_DestroyRenderer(renderer);
        // Freed after the renderer, which draws straight into this memory.
        SDL_FreeSurface(target);
        fs::remove_all(directory);
    }

    // Writes a 64 x 64 picture of one colour and returns its path. The index sets both the name
    // and the colour, so different indices give different files.
    fs::path Picture(int index)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        // The index times 20 lands in the low colour bits: 3 gives a blue of 60, while 99 gives
        // 1980, or 0x7BC, which is blue 0xBC with a little green.
        SDL_FillRect(surface, nullptr, 0xFF000000u | static_cast<Uint32>(index * 20));
        fs::path file = directory / ("picture-" + std::to_string(index) + ".png");
        IMG_SavePNG(surface, file.c_str());
        SDL_FreeSurface(surface);
        return file;
    }

    // One full frame over opaque black. The order is fixed: Describe reads the graphics that
    // Collect has just found, and Paint needs both lists. Collecting anew is what lets a change to
    // the scene since the last frame show up.
    void PaintWhole()
    {
        Engine::CanvasOrder::Collect(scene, graphics);
        painter->Describe(graphics, drawn);
        painter->Paint(graphics, drawn, { { 0, 0, 1080, 1920 } }, { 0, 0, 0, 1 });
    }

    fs::path directory;
    SDL_Surface* target { nullptr };
    SDL_Renderer* renderer { nullptr };
    std::unique_ptr<Engine::CanvasPainter> painter;
    std::vector<Engine::OrderedGraphic> graphics;
    std::vector<Engine::DrawnGraphic> drawn;
};

// Fills the cache with big pictures, hides them, and keeps painting until their memory must have
// been given back.
TEST_F(CanvasPainterTest, AFewLargePicturesNoLongerShownAreReleased)
{
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    painter = std::make_unique<Engine::CanvasPainter>(renderer, Engine::Vector2 { 1080, 1920 });
    painter->SetView(1, { 0, 0, 1080, 1920 });
    std::vector<Engine::Image*> large;
    for (int i = 0; i < 12; ++i) {
        // The boxes share one place but have a file each, so no two can share a cached copy. Each
        // 64 x 64 picture is shown at 1000 x 1000, and it is the size shown that makes the copy
        // large.
        auto& image = ImageBox("Large" + std::to_string(i), nullptr, 40, 400, 1000, 1000);
        image.sprite = std::make_shared<Engine::Sprite>(Picture(i), 64, 64);
        large.push_back(&image);
    }
    // Stays visible to the end, so the later frames still have a picture to draw while the large
    // ones are dropped.
    ImageBox("Small", nullptr, 10, 10, 20, 20).sprite = std::make_shared<Engine::Sprite>(Picture(99), 64, 64);
    PaintWhole();
    // Twelve copies of a million pixels each.
    EXPECT_GT(painter->CachedBytes(), size_t(40) << 20);

    // Hidden rather than destroyed: the images and their sprites live on, so the memory has to
    // come back because they are no longer drawn.
    for (auto* image : large)
        image->gameObject().SetActive(false);
    // Release is allowed to take a while: the limit below is checked only after 320 frames without
    // the large pictures.
    for (int frame = 0; frame < 320; ++frame)
        PaintWhole();
    // The small picture needs just 20 x 20 x 4 = 1600 bytes at its shown size, so even one large
    // copy left behind, about 4 million bytes, would break the limit of 1 MiB.
    EXPECT_LT(painter->CachedBytes(), size_t(1) << 20);
}

// A background over the whole of a canvas taller than 1080 x 1920 is baked once and copied, as at 1080 x 1920,
// not drawn as triangles every frame.
TEST_F(CanvasPainterTest, ARoundedShapeOverATallCanvasIsBakedLikeOneOverTheReferenceCanvas)
{
    // The fixture's surface is only 1920 high, so this test brings its own surface and renderer.
    SDL_Surface* tall = SDL_CreateRGBSurfaceWithFormat(0, 1080, 2520, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* tallRenderer = tall ? SDL_CreateSoftwareRenderer(tall) : nullptr;
    ASSERT_NE(tallRenderer, nullptr) << SDL_GetError();
    // The painter below takes its size from the scene, so this has to be set before it is made.
    scene.SetCanvasSize({ 1080, 2520 });
    auto& background = ImageBox("Background", nullptr, 0, 0, 1080, 2520);
    background.cornerRadius = 40;
    background.color = { 0.2f, 0.4f, 0.6f, 1 };
    {
        // Lives in a block of its own so that it is destroyed before the renderer under it.
        Engine::CanvasPainter tallPainter(tallRenderer, scene.CanvasSize());
        tallPainter.SetView(1, { 0, 0, 1080, 2520 });
        Engine::CanvasOrder::Collect(scene, graphics);
        tallPainter.Describe(graphics, drawn);
        tallPainter.Paint(graphics, drawn, { { 0, 0, 1080, 2520 } }, { 0, 0, 0, 1 });
        // A baked copy of the whole shape takes at least 1080 x 2520 x 4 = 10,886,400 bytes. Drawn
        // as triangles, the shape would leave no such copy and the count would stay below that.
        EXPECT_GE(tallPainter.CachedBytes(), size_t(1080) * 2520 * 4);
    }
    SDL_DestroyRenderer(tallRenderer);
    SDL_FreeSurface(tall);
}

// Paints the same text twice, first under a mask and then with the mask off, and compares both the
// pixels in view and the bytes cached.
TEST_F(CanvasPainterTest, ALongTextInAMaskMakesOnlyTheLinesInViewAndDrawsThemAsAWholeTextWould)
{
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // The lines are Chinese, so without a font file there would be nothing meaningful to compare.
    if (Engine::FontLibrary::Instance().FileOf(Engine::FontFace::Regular).file.empty())
        GTEST_SKIP() << "no CJK font";
    painter = std::make_unique<Engine::CanvasPainter>(renderer, Engine::Vector2 { 1080, 1920 });
    painter->SetView(1, { 0, 0, 1080, 1920 });
    // Forty lines in a viewport that shows about two, both of its edges cutting through a line.
    std::string lines;
    for (int i = 0; i < 40; ++i)
        lines += "第" + std::to_string(i) + "行，一行隐私条款的文字\n";
    // Covers canvas heights 1000 to 1130, counted from the bottom.
    auto& viewport = Box("Viewport", nullptr, 100, 1000, 800, 130);
    auto* mask = viewport.AddComponent<Engine::RectMask>();
    // The last four numbers are left, bottom, width and height on the canvas. The bottom is worked
    // out from the wanted top: 1155 - 2600 = -1445. The text thus starts 25 above the viewport's
    // top edge at 1130, which cuts into the first line.
    auto* text = Box("Text", &viewport, 100, 1155 - 2600, 800, 2600).AddComponent<Engine::Text>();
    text->SetText(lines);
    text->fontSize = 40;
    text->color = { 1, 1, 1, 1 };
    // Copies out the pixels under the viewport. Canvas heights grow upwards and surface rows
    // downwards, so heights 1000 to 1130 are rows 790 to 919; with columns 100 to 899 that is 800
    // x 130 pixels.
    auto inView = [this] {
        std::vector<uint32_t> pixels;
        for (int y = 1920 - 1130; y < 1920 - 1000; ++y) {
            auto* row
                = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(target->pixels) + y * target->pitch);
            pixels.insert(pixels.end(), row + 100, row + 900);
        }
        return pixels;
    };
    PaintWhole();
    // Must be read before the second paint, which adds the pictures for the rest of the text to
    // the same painter.
    size_t masked = painter->CachedBytes();
    auto seen = inView();

    // Only the clipping goes; text, place and font size stay, so the pixels inside the viewport
    // have to match exactly.
    mask->SetEnabled(false);
    PaintWhole();
    size_t whole = painter->CachedBytes();
    EXPECT_EQ(inView(), seen) << "the lines in view are drawn as the whole text draws them";
    // Two blank pictures would also be equal, so at least one pixel must differ from the black
    // fill.
    EXPECT_NE(std::count(seen.begin(), seen.end(), 0xFF000000u), static_cast<long>(seen.size())) << "text in view";
    // A few lines (those seen, with their neighbours) of the forty are made, not all.
    EXPECT_LT(masked * 4, whole) << masked << " bytes of text pictures for the lines in view, " << whole << " for all";
}

// Paints two translucent layers with the painter and again with plain SDL calls, and demands the
// same number in each pixel, with no tolerance for rounding.
TEST_F(CanvasPainterTest, TranslucentFillsComeOutAsSdlBlendsThemOverOneColourAndOverMany)
{
    struct Case {
        SDL_Color background;
        SDL_Color first;
        // Over all of the canvas, or only its left half (leaving the canvas two colours for the second).
        bool firstWhole;
        SDL_Color second;
    };
    // The second fill's alpha goes from 1 to 254, the ends of the translucent range, where a
    // rounding difference shows easily. In the first two cases it lies over a single colour, in
    // the last two over a canvas split at column 540.
    const Case cases[] = {
        { { 24, 18, 40, 255 }, { 27, 16, 48, 230 }, true, { 255, 255, 255, 1 } },
        { { 24, 18, 40, 255 }, { 250, 3, 128, 77 }, true, { 0, 0, 0, 254 } },
        { { 255, 255, 255, 255 }, { 1, 2, 3, 128 }, false, { 200, 100, 50, 100 } },
        { { 0, 0, 0, 255 }, { 255, 255, 255, 255 }, false, { 90, 180, 45, 17 } },
    };
    // The painter takes colours as fractions, so they must come back to the same bytes: an alpha
    // of 77 goes in as about 0.302 and has to blend as 77 again.
    auto toColor = [](SDL_Color c) { return Engine::Color { c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f }; };
    auto& first = ImageBox("First", nullptr, 0, 0, 1080, 1920);
    auto& second = ImageBox("Second", nullptr, 0, 0, 1080, 1920);
    // One format with an alpha channel and one without, as blending into each may take a different
    // path.
    for (Uint32 format : { SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888 }) {
        for (auto& c : cases) {
            SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, format);
            SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, format);
            SDL_Renderer* ours = SDL_CreateSoftwareRenderer(drawn);
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expected);
            ASSERT_NE(ours, nullptr) << SDL_GetError();
            ASSERT_NE(sdl, nullptr) << SDL_GetError();
            // Hides the fixture's painter of the same name. It is deleted by hand at the end of
            // the case, before the renderer it draws with.
            auto* painter = new Engine::CanvasPainter(ours, { 1080, 1920 });
            first.color = toColor(c.first);
            // The two boxes serve all the cases, so the width is set each time; otherwise a half
            // width would carry over into the next format's first case.
            static_cast<Engine::RectTransform&>(first.gameObject().transform()).sizeDelta
                = { c.firstWhole ? 1080.0f : 540.0f, 1920 };
            second.color = toColor(c.second);
            Engine::CanvasOrder::Collect(scene, graphics);
            painter->Describe(graphics, this->drawn);
            painter->Paint(graphics, this->drawn, { { 0, 0, 1080, 1920 } }, toColor(c.background));
            // SDL may queue drawing commands, and the surface is read directly below, so they have
            // to be carried out first.
            SDL_RenderFlush(ours);

            // The background replaces what is there, while the two fills after it must blend, so
            // the mode is switched between them.
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl, c.background.r, c.background.g, c.background.b, 255);
            SDL_RenderFillRect(sdl, nullptr);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            SDL_Rect firstRect { 0, 0, c.firstWhole ? 1080 : 540, 1920 };
            SDL_SetRenderDrawColor(sdl, c.first.r, c.first.g, c.first.b, c.first.a);
            SDL_RenderFillRect(sdl, &firstRect);
            SDL_SetRenderDrawColor(sdl, c.second.r, c.second.g, c.second.b, c.second.a);
            SDL_RenderFillRect(sdl, nullptr);
            SDL_RenderFlush(sdl);

            int differing = 0;
            for (int y = 0; y < 1920; ++y) {
                // The pitch is the length of a row in bytes and may be more than 1080 x 4, so the
                // row is found by byte before it is read as pixels.
                auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch);
                auto* b = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
                for (int x = 0; x < 1080; ++x)
                    differing += a[x] != b[x] ? 1 : 0;
            }
            EXPECT_EQ(differing, 0) << SDL_GetPixelFormatName(format) << ", first fill alpha " << int(c.first.a)
                                    << (c.firstWhole ? " over all" : " over half") << ", second alpha "
                                    << int(c.second.a);
            delete painter;
            SDL_DestroyRenderer(ours);
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(drawn);
            SDL_FreeSurface(expected);
        }
    }
}

// A region drawn again and again while its top graphic moves gets its lower graphics back from a copy; once
// any of them (or the fill) changes, the copy must not stand in for them.
TEST_F(CanvasPainterTest, ARegionDrawnAgainOverChangedLowerGraphicsShowsTheChange)
{
    // Each case draws one region until a copy can be in use, changes something below the top
    // graphic, and compares the next frame with one from a painter that has no past.
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* freshRenderer = SDL_CreateSoftwareRenderer(fresh);
    ASSERT_NE(freshRenderer, nullptr) << SDL_GetError();
    struct Case {
        const char* name;
        // Gets the two lower graphics and the fill by reference, and alters just one of them.
        std::function<void(Engine::Image& bottom, Engine::Image& middle, Engine::Color& fill)> change;
    };
    const Case cases[] = {
        { "the bottom's colour",
            [](auto& bottom, auto&, auto&) {
                bottom.color = { 0.2f, 0.9f, 0.3f, 1 };
            } },
        { "the middle moved", [](auto&, auto& middle, auto&) { middle.rectTransform()->anchoredPosition.x += 7; } },
        { "the middle hidden", [](auto&, auto& middle, auto&) { middle.gameObject().SetActive(false); } },
        { "the fill",
            [](auto&, auto&, auto& fill) {
                fill = { 0.5f, 0.1f, 0.1f, 1 };
            } },
    };
    // Left, top, right and bottom in pixels. The bottom graphic, at canvas heights 1220 to 1820,
    // fills its full height: rows 100 to 700.
    const Engine::PixelRect region { 100, 100, 400, 700 };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new painter for each case, so no copy made in the one before can be used.
        painter = std::make_unique<Engine::CanvasPainter>(renderer, Engine::Vector2 { 1080, 1920 });
        painter->SetView(1, { 0, 0, 1080, 1920 });
        // Turns on the copies under test; the painter used for comparison never gets this call.
        painter->KeepBackdrops(SDL_PIXELFORMAT_ARGB8888);
        auto& group = Box(c.name, nullptr, 0, 0, 1080, 1920);
        auto& bottom = ImageBox("Bottom", &group, 150, 1220, 300, 600);
        bottom.color = { 0.9f, 0.8f, 0.7f, 1 };
        bottom.cornerRadius = 24;
        auto& middle = ImageBox("Middle", &group, 200, 1320, 200, 400);
        middle.color = { 0.1f, 0.2f, 0.6f, 0.5f };
        auto& top = ImageBox("Top", &group, 250, 1700, 80, 80);
        top.color = { 1, 1, 1, 0.7f };
        Engine::Color fill { 0, 0, 0, 1 };
        // Repaints the region alone. The fill is captured by reference, so a change made to it by
        // the case reaches the next call.
        auto paint = [&] {
            Engine::CanvasOrder::Collect(scene, graphics);
            painter->Describe(graphics, drawn);
            painter->Paint(graphics, drawn, { region }, fill);
        };
        PaintWhole();
        // Only the top graphic moves, 30 down each time, so what lies under it stays the same for
        // four frames. With the fifth move it goes from rows 140 to 220 to rows 290 to 370, still
        // inside the region.
        for (int frame = 0; frame < 4; ++frame) {
            top.rectTransform()->anchoredPosition.y -= 30;
            paint();
        }
        // The top graphic moves again after the change, so this frame looks like the ones before
        // it except for the lower graphics or the fill.
        c.change(bottom, middle, fill);
        top.rectTransform()->anchoredPosition.y -= 30;
        paint();

        // Draws the same collected graphics from nothing, so its pixels show what the last frame
        // ought to be.
        Engine::CanvasPainter whole(freshRenderer, Engine::Vector2 { 1080, 1920 });
        whole.SetView(1, { 0, 0, 1080, 1920 });
        whole.Describe(graphics, drawn);
        whole.Paint(graphics, drawn, { region }, fill);
        SDL_RenderFlush(freshRenderer);
        SDL_RenderFlush(renderer);
        size_t differing = 0;
        // Only the region is compared, as the comparing painter drew nothing outside it.
        for (int y = region.top; y < region.bottom; ++y) {
            auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) + y * target->pitch);
            auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(fresh->pixels) + y * fresh->pitch);
            for (int x = region.left; x < region.right; ++x)
                differing += a[x] != b[x] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u);
        // The scene is shared by the cases, so this group has to be hidden or it would be drawn in
        // the next one.
        group.SetActive(false);
    }
    painter.reset();
    SDL_DestroyRenderer(freshRenderer);
    SDL_FreeSurface(fresh);
}
}
}
