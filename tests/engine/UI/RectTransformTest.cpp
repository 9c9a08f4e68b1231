/*
 * Checks how a UI rectangle is worked out from its anchors, pivot, position and size, and how the
 * canvas at the root gets its own size from the screen. The tests set a child's fields directly
 * and read WorldRect back with no layout call in between, so the answer has to follow the current
 * state of child, parent and scene. Rectangles are x, y, width and height, with y growing upwards
 * from the lower left corner. The comparisons are exact, and the expected numbers are whole.
 */
#include "engine/UI/UiFixture.h"

namespace EngineTests {
namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

class RectTransformTest : public UiFixture {
protected:
    RectTransform& Child(Engine::GameObject& parent)
    {
        // The cast is unchecked and relies on CreateObject giving its object a RectTransform.
        return static_cast<RectTransform&>(RectTransform::CreateObject(scene, "Child", &parent).transform());
    }

    RectTransform& Panel()
    {
        // A 400 x 300 panel with its lower left corner at (100, 200).
        auto& panel = Box("Panel", nullptr, 100, 200, 400, 300);
        return static_cast<RectTransform&>(panel.transform());
    }
};

TEST_F(RectTransformTest, RootCanvasCoversTheReferenceCanvas)
{
    auto& rect = static_cast<RectTransform&>(ui->transform());
    EXPECT_EQ(rect.WorldRect(), (Rect { 0, 0, 1080, 1920 }));
}

TEST(CanvasSize, KeepsTheReferenceAndGrowsOneWayWithTheScreen)
{
    struct Case {
        const char* what;
        Vector2 screen;
        Vector2 canvas;
    };
    // One side stays at the reference, 1080 wide or 1920 high, and the other follows the screen's
    // shape. For 390 x 844 the height is 1080 * 844 / 390 = 2337.2, rounded to 2337. Growth stops
    // at 1080 * 21 / 9 = 2520 high and 1920 * 21 / 9 = 4480 wide, and a screen with a zero side
    // gives the reference.
    const Case cases[] = {
        { "9:16", { 1080, 1920 }, { 1080, 1920 } },
        { "9:16 at another size", { 360, 640 }, { 1080, 1920 } },
        { "9:19.5", { 1080, 2340 }, { 1080, 2340 } },
        { "a 390 x 844 phone, rounded to whole pixels", { 390, 844 }, { 1080, 2337 } },
        { "9:21", { 1080, 2520 }, { 1080, 2520 } },
        { "9:24, past 9:21: the 9:21 canvas", { 900, 2400 }, { 1080, 2520 } },
        { "3:4, a portrait tablet", { 1536, 2048 }, { 1440, 1920 } },
        { "4:3, a landscape tablet", { 1440, 1080 }, { 2560, 1920 } },
        { "16:9", { 1920, 1080 }, { 3413, 1920 } },
        { "1:1", { 800, 800 }, { 1920, 1920 } },
        { "32:9, past 21:9: the 21:9 canvas", { 3840, 1080 }, { 4480, 1920 } },
        { "no screen yet", { 0, 0 }, { 1080, 1920 } },
        { "no height", { 1080, 0 }, { 1080, 1920 } },
    };
    for (auto& c : cases)
        EXPECT_EQ(Engine::CanvasScaler::CanvasSizeFor(c.screen), c.canvas) << c.what;
}

TEST_F(RectTransformTest, TheRootAndItsAnchoredChildrenFollowTheScenesCanvas)
{
    auto& root = static_cast<RectTransform&>(ui->transform());
    // anchoredPosition keeps its default here, and the expected rectangles hold only while that is
    // zero.
    auto anchored = [&](const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta) {
        auto& child = Child(*ui);
        child.gameObject().SetName(name);
        child.anchorMin = anchorMin;
        child.anchorMax = anchorMax;
        child.pivot = pivot;
        child.sizeDelta = sizeDelta;
        return &child;
    };
    auto* background = anchored("background", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 });
    auto* topBar = anchored("top bar", { 0, 1 }, { 1, 1 }, { 0.5f, 1 }, { 0, 200 });
    auto* bottomBar = anchored("bottom bar", { 0, 0 }, { 1, 0 }, { 0.5f, 0 }, { 0, 300 });
    auto* column = anchored("centred column", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 1080, 1000 });
    // Hangs from the top bar, so two levels of anchors decide its place: on 2560 x 1920 the bar's
    // top right corner is (2560, 1920), which puts the 120 x 120 box at (2440, 1800).
    auto& inBar = Child(topBar->gameObject());
    inBar.anchorMin = inBar.anchorMax = inBar.pivot = { 1, 1 };
    inBar.sizeDelta = { 120, 120 };

    struct Case {
        Vector2 canvas;
        Rect root, background, topBar, bottomBar, column, inBar;
    };
    const Case cases[] = {
        { { 1080, 1920 }, { 0, 0, 1080, 1920 }, { 0, 0, 1080, 1920 }, { 0, 1720, 1080, 200 }, { 0, 0, 1080, 300 },
            { 0, 460, 1080, 1000 }, { 960, 1800, 120, 120 } },
        { { 1080, 2340 }, { 0, 0, 1080, 2340 }, { 0, 0, 1080, 2340 }, { 0, 2140, 1080, 200 }, { 0, 0, 1080, 300 },
            { 0, 670, 1080, 1000 }, { 960, 2220, 120, 120 } },
        { { 2560, 1920 }, { 0, 0, 2560, 1920 }, { 0, 0, 2560, 1920 }, { 0, 1720, 2560, 200 }, { 0, 0, 2560, 300 },
            { 740, 460, 1080, 1000 }, { 2440, 1800, 120, 120 } },
    };
    // The same objects go through each size, so a rectangle kept from the size before would fail
    // here.
    for (auto& c : cases) {
        scene.SetCanvasSize(c.canvas);
        SCOPED_TRACE(testing::Message() << c.canvas.x << " x " << c.canvas.y);
        EXPECT_EQ(scene.CanvasSize(), c.canvas);
        EXPECT_EQ(root.WorldRect(), c.root);
        EXPECT_EQ(background->WorldRect(), c.background);
        EXPECT_EQ(topBar->WorldRect(), c.topBar);
        EXPECT_EQ(bottomBar->WorldRect(), c.bottomBar);
        EXPECT_EQ(column->WorldRect(), c.column);
        EXPECT_EQ(inBar.WorldRect(), c.inBar);
    }
    // A canvas of no area is no screen: the last size stays.
    scene.SetCanvasSize({ 0, 0 });
    // cases[2] is the size the loop set last; a row added at the end of the table needs this index
    // moved.
    EXPECT_EQ(root.WorldRect(), cases[2].root);
}

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizeGiveTheRectangleInTheParent)
{
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    };
    // The pivot lands on the anchor point plus anchoredPosition, and the size is the anchors' span
    // plus sizeDelta. For "pivot at the right" the anchor is the panel's corner (500, 200), the
    // pivot goes to (490, 210), and a width of 50 to its left gives x = 440. For the inset row the
    // width is 400 - 20 = 380.
    const Case cases[] = {
        { "centred", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 100, 50 }, { 250, 325, 100, 50 } },
        { "offset from the centre", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 10, -20 }, { 100, 50 },
            { 260, 305, 100, 50 } },
        { "top left corner, pivot top left", { 0, 1 }, { 0, 1 }, { 0, 1 }, { 0, 0 }, { 40, 30 }, { 100, 470, 40, 30 } },
        { "stretched, inset by 10", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { -20, -20 },
            { 110, 210, 380, 280 } },
        { "stretched across the top", { 0, 1 }, { 1, 1 }, { 0.5f, 1 }, { 0, -5 }, { 0, 60 }, { 100, 435, 400, 60 } },
        { "pivot at the right", { 1, 0 }, { 1, 0 }, { 1, 0 }, { -10, 10 }, { 50, 50 }, { 440, 210, 50, 50 } },
    };
    auto& panel = Panel();
    for (auto& c : cases) {
        auto& child = Child(panel.gameObject());
        child.anchorMin = c.anchorMin;
        child.anchorMax = c.anchorMax;
        child.pivot = c.pivot;
        child.anchoredPosition = c.anchoredPosition;
        child.sizeDelta = c.sizeDelta;
        EXPECT_EQ(child.WorldRect(), c.expected) << c.what;
    }
}

TEST_F(RectTransformTest, SetLocalPositionPlacesThePivotFromTheParentsPivot)
{
    auto& panel = Panel();
    panel.pivot = { 0, 1 };
    // Moving the pivot to the top left would shift the panel; the new position makes up for it, so
    // it still covers (100, 200) to (500, 500).
    panel.anchoredPosition = { 100, 500 };
    Vector2 parentPivot = panel.WorldPivot();
    ASSERT_EQ(parentPivot, (Vector2 { 100, 500 }));

    auto& child = Child(panel.gameObject());
    child.anchorMin = { 1, 0 };
    child.anchorMax = { 1, 0 };
    child.pivot = { 0.5f, 0.5f };
    child.sizeDelta = { 20, 20 };
    // The anchors sit at the panel's lower right corner, (500, 200), so an offset wrongly taken
    // from them would put the pivot at (530, 160) and not at (130, 460).
    child.SetLocalPosition(30, -40);

    EXPECT_EQ(child.WorldPivot(), (Vector2 { 130, 460 }));
    EXPECT_EQ(child.LocalPosition(), (Vector2 { 30, -40 }));
    EXPECT_EQ(child.WorldRect(), (Rect { 120, 450, 20, 20 }));
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentMoves)
{
    auto& panel = Panel();
    auto& child = Child(panel.gameObject());
    child.sizeDelta = { 10, 10 };
    Rect before = child.WorldRect();
    panel.anchoredPosition.x += 25;
    // Compared with its own earlier place, so the child's default anchors do not matter.
    EXPECT_EQ(child.WorldRect().x, before.x + 25);
}

TEST_F(RectTransformTest, SetSizeAccountsForStretchedAnchors)
{
    auto& panel = Panel();
    auto& child = Child(panel.gameObject());
    child.anchorMin = { 0, 0 };
    child.anchorMax = { 1, 0 };
    child.SetSize({ 300, 80 });
    EXPECT_EQ(child.Size(), (Vector2 { 300, 80 }));
    // The anchors already span the panel's 400 in width, so 300 is stored as -100; they span
    // nothing in height, so 80 is stored as it is.
    EXPECT_EQ(child.sizeDelta, (Vector2 { -100, 80 }));
}

}
}
