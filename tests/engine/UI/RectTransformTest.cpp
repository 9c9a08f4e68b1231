/*
 * Places child rectangles inside a panel of known position and checks where they end up in the
 * canvas. Coordinates start at the lower left with y pointing up, and a Rect holds its lower left
 * corner and size. No frame runs between setting a field and reading the result, so the rectangles
 * must follow from the current values at once.
 */
#include "engine/UI/UiFixture.h"

namespace EngineTests {
namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

class RectTransformTest : public UiFixture {
protected:
    // The cast is unchecked; it holds because RectTransform::CreateObject makes the object.
    RectTransform& Child(Engine::GameObject& parent)
    {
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

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizeGiveTheRectangleInTheParent)
{
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    };
    // The pivot lands on the anchor point plus anchoredPosition, and the size is the anchor span
    // plus sizeDelta. For the offset case the anchor is (300, 350), the pivot (310, 330), and
    // taking off half of 100 x 50 gives (260, 305). For the inset case 400 - 20 and 300 - 20 give
    // 380 x 280.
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
    // Moving the pivot to the top left needs the matching position (100, 500) to leave the panel
    // where it was.
    panel.pivot = { 0, 1 };
    panel.anchoredPosition = { 100, 500 };
    Vector2 parentPivot = panel.WorldPivot();
    ASSERT_EQ(parentPivot, (Vector2 { 100, 500 }));

    auto& child = Child(panel.gameObject());
    child.anchorMin = { 1, 0 };
    child.anchorMax = { 1, 0 };
    child.pivot = { 0.5f, 0.5f };
    child.sizeDelta = { 20, 20 };
    // The position counts from the parent's pivot, whatever the child's anchors: 100 + 30 and 500
    // - 40 give (130, 460). The anchors sit at the panel's lower right, (500, 200), so
    // anchoredPosition has to make up the difference.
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
    // Read before the move on purpose, so a stale result would show up afterwards.
    Rect before = child.WorldRect();
    panel.anchoredPosition.x += 25;
    EXPECT_EQ(child.WorldRect().x, before.x + 25);
}

TEST_F(RectTransformTest, SetSizeAccountsForStretchedAnchors)
{
    auto& panel = Panel();
    auto& child = Child(panel.gameObject());
    child.anchorMin = { 0, 0 };
    child.anchorMax = { 1, 0 };
    // The anchors span the panel's width of 400, so a width of 300 needs a sizeDelta of -100. They
    // span no height, so 80 stays 80.
    child.SetSize({ 300, 80 });
    EXPECT_EQ(child.Size(), (Vector2 { 300, 80 }));
    EXPECT_EQ(child.sizeDelta, (Vector2 { -100, 80 }));
}

}
}
