/*
 * Checks the walk that turns a scene into an ordered list of graphics, and the steps around it. It
 * covers how components are sorted into kinds, how canvases change the drawing order, whether the
 * rectangle handed out with a graphic matches the graphic's own, and whether the painter's key
 * notices a changed text. The tests build small scenes from boxes, collect them into a list and
 * compare pointers, rectangles or keys.
 */
#include "engine/UI/CanvasOrder.h"

#include "engine/Render/CanvasPainter.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiFixture.h"

#include <SDL.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace EngineTests {
namespace {

// Adds nothing to Image: it exists to show that a subclass is still told as an image, while
// OwnGraphic below, derived straight from Graphic, is not.
class FramedImage : public Engine::Image {
    ENGINE_COMPONENT(FramedImage, "Tests.FramedImage")
};
class OwnGraphic : public Engine::Graphic {
    ENGINE_COMPONENT(OwnGraphic, "Tests.OwnGraphic")
};
class Plain : public Engine::Behaviour {
    ENGINE_COMPONENT(Plain, "Tests.Plain")
};

using Kind = Engine::UiKind;

class CanvasOrderTest : public UiFixture {
protected:
    // Collects the scene and keeps just the graphic pointers, in drawing order, so a test can
    // compare the whole list at once.
    std::vector<Engine::Graphic*> Collected()
    {
        std::vector<Engine::OrderedGraphic> graphics;
        Engine::CanvasOrder::Collect(scene, graphics);
        std::vector<Engine::Graphic*> found;
        for (auto& item : graphics)
            found.push_back(item.graphic);
        return found;
    }
};

TEST_F(CanvasOrderTest, EachComponentIsToldByItsClassTheSameEveryTimeItIsAsked)
{
    struct Case {
        const char* name;
        std::function<Engine::Component*(Engine::GameObject&)> add;
        Kind kind;
    };
    // The object's type is deduced in these generic lambdas, so the template keyword is needed for
    // the compiler to read AddComponent's angle brackets as template arguments.
    const std::vector<Case> cases = {
        { "image", [](auto& o) { return o.template AddComponent<Engine::Image>(); }, Kind::Image },
        { "text", [](auto& o) { return o.template AddComponent<Engine::Text>(); }, Kind::Text },
        { "an image's subclass", [](auto& o) { return o.template AddComponent<FramedImage>(); }, Kind::Image },
        { "another graphic", [](auto& o) { return o.template AddComponent<OwnGraphic>(); }, Kind::OtherGraphic },
        { "canvas", [](auto& o) { return o.template AddComponent<Engine::Canvas>(); }, Kind::Canvas },
        { "mask", [](auto& o) { return o.template AddComponent<Engine::RectMask>(); }, Kind::RectMask },
        { "behaviour", [](auto& o) { return o.template AddComponent<Plain>(); }, Kind::Other },
    };
    // Twice round, so the second answer of each comes from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        for (auto& c : cases) {
            // The round is part of the name and the object is new, so the second answer is about
            // another instance of the same class.
            auto& object = Box(std::string(c.name) + std::to_string(round), nullptr, 0, 0, 10, 10);
            EXPECT_EQ(Engine::KindOf(*c.add(object)), c.kind) << c.name << ", round " << round;
        }
    }
}

TEST_F(CanvasOrderTest, AFrameWithFewerCanvasesThanTheLastListsNothingOfTheGoneOnes)
{
    auto* under = &ImageBox("under", nullptr, 0, 0, 100, 100);
    auto& popup = Box("popup", nullptr, 0, 0, 500, 500);
    auto* canvas = popup.AddComponent<Engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 5;
    auto* over = &ImageBox("over", &popup, 0, 0, 50, 50);
    auto* text = Box("label", &popup, 0, 0, 50, 50).AddComponent<Engine::Text>();
    text->SetText("label");

    // Order 5 puts the popup's graphics after the one outside it; within the popup they keep the
    // order in which they were added.
    EXPECT_EQ(Collected(), (std::vector<Engine::Graphic*> { under, over, text }));
    // A disabled canvas takes its whole subtree out of the list. The popup's graphics do not fall
    // back to being drawn with the rest, and nothing from the longer list before may linger.
    canvas->SetEnabled(false);
    EXPECT_EQ(Collected(), (std::vector<Engine::Graphic*> { under }));
    canvas->SetEnabled(true);
    // A negative order moves the popup's graphics ahead of the one that belongs to no canvas of
    // its own.
    canvas->sortingOrder = -1;
    EXPECT_EQ(Collected(), (std::vector<Engine::Graphic*> { over, text, under }));
}

TEST_F(CanvasOrderTest, ATextLaidOutInTheWalksRectangleIsLaidOutAsInItsOwn)
{
    auto& outer = Box("outer", nullptr, 100, 300, 600, 400);
    auto& inner = Box("inner", &outer, 140, 320, 300, 200);
    auto& rect = static_cast<Engine::RectTransform&>(inner.transform());
    // Fractional anchors and an off-centre pivot make the nested rectangles depend on real
    // arithmetic, where two ways of computing them could drift apart by rounding.
    rect.anchorMin = { 0.1f, 0.2f };
    rect.anchorMax = { 0.7f, 0.9f };
    rect.pivot = { 0.3f, 0.6f };
    auto* text = Box("text", &inner, 150, 330, 220, 90).AddComponent<Engine::Text>();
    text->SetText("Lucky reels, lucky reels, lucky reels");
    text->wrap = true;

    std::vector<Engine::OrderedGraphic> graphics;
    Engine::CanvasOrder::Collect(scene, graphics);
    ASSERT_EQ(graphics.size(), 1u);
    // Compared exactly and not within a tolerance: a slightly narrower rectangle could wrap the
    // text at another word.
    EXPECT_EQ(graphics[0].rect, text->rectTransform()->WorldRect());
    const auto& walked = text->Layout(graphics[0].rect);
    // Layout without an argument works from the text's own rectangle, so both ways have to give
    // the same characters and height.
    EXPECT_EQ(walked.Characters().size(), text->Layout().Characters().size());
    EXPECT_EQ(walked.Height(), text->Layout().Height());
}

TEST_F(CanvasOrderTest, TextsThatDifferInOneByteAnywhereDrawDifferently)
{
    // A software renderer draws into this surface in memory, so the test opens no window.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        // Lives in an inner block so that it is destroyed before the renderer it was given.
        Engine::CanvasPainter painter(renderer, { 1080, 1920 });
        auto* text = Box("text", nullptr, 0, 0, 1000, 100).AddComponent<Engine::Text>();
        // Sets the text, collects the scene and returns the key the painter gives the one graphic
        // in it; at(0) throws if nothing was described.
        auto keyOf = [&](const std::string& words) {
            text->SetText(words);
            std::vector<Engine::OrderedGraphic> graphics;
            std::vector<Engine::DrawnGraphic> drawn;
            Engine::CanvasOrder::Collect(scene, graphics);
            painter.Describe(graphics, drawn);
            return drawn.at(0).key;
        };
        // Lengths on both sides of whole eight-byte steps, each byte changed in turn.
        for (size_t length : { 1u, 7u, 8u, 9u, 15u, 16u, 17u }) {
            std::string words(length, 'a');
            uint64_t key = keyOf(words);
            // The same text must give the same key again; without this, a key that changed on
            // every call would pass all the inequality checks.
            EXPECT_EQ(keyOf(words), key) << length;
            // Adds a real zero byte, which std::string counts in its length. Going from 7 to 8
            // bytes, a key that filled up the last step with zeros and ignored the length would
            // see no difference.
            EXPECT_NE(keyOf(words + '\0'), key) << length;
            for (size_t at = 0; at < length; ++at) {
                std::string changed = words;
                changed[at] = 'b';
                EXPECT_NE(keyOf(changed), key) << "length " << length << ", byte " << at;
            }
        }
    }
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}
}
