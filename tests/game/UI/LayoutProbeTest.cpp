/*
 * Tests LayoutProbe by building small screens at exact canvas positions and comparing the
 * described violations word for word. The fixture makes a root canvas with one full-size screen,
 * its helpers hang objects under that, and Violations runs a new probe and turns each result into
 * a line. Lines come in the order the probe finds them: first the walk down the hierarchy in child
 * order, then the pairs of controls. Any two measured controls are checked for their gap, so tests
 * of other rules keep them well apart.
 */
#include "game/UI/LayoutProbe.h"

#include "app/ScratchSession.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace UITests {
namespace {

// A screen of a few objects at exact places in a 1080×1920 canvas, measured by the layout check.
class LayoutProbeTest : public testing::Test {
protected:
    LayoutProbeTest()
    {
        auto& root = Engine::RectTransform::CreateObject(scene, "UI");
        root.AddComponent<Engine::Canvas>();
        // The names of the root and the screen make up the "/UI/Screen/" prefix that the expected
        // lines spell out.
        screen = &Place("Screen", root, { 0, 0, 1080, 1920 });
    }

    // Takes the rectangle in canvas coordinates, whatever the parent, so that a test can state the
    // same numbers that the violation reports.
    Engine::GameObject& Place(std::string name, Engine::GameObject& parent, Engine::Rect rect)
    {
        auto& object = Engine::RectTransform::CreateObject(scene, std::move(name), &parent);
        auto& transform = static_cast<Engine::RectTransform&>(object.transform());
        // With anchors and pivot all at the lower left corner, anchoredPosition is the offset
        // between the two lower left corners and sizeDelta is the plain size.
        transform.anchorMin = transform.anchorMax = transform.pivot = { 0, 0 };
        Engine::Rect parentRect = transform.ParentRect();
        // An item at y 1000 in a list at y 600 gets the offset 400; one at y 500 gets -100 and
        // hangs out below the list.
        transform.anchoredPosition = { rect.x - parentRect.x, rect.y - parentRect.y };
        transform.sizeDelta = { rect.width, rect.height };
        return object;
    }
    Engine::GameObject& PlaceButton(std::string name, Engine::Rect rect, Engine::GameObject* parent = nullptr)
    {
        auto& object = Place(std::move(name), parent ? *parent : *screen, rect);
        object.AddComponent<Engine::Button>();
        return object;
    }
    // The default text is not blank, because the probe skips a text that shows nothing and its
    // font size would go unchecked.
    Engine::Text& PlaceText(std::string name, Engine::Rect rect, float fontSize, std::string text = "开始")
    {
        auto* label = Place(std::move(name), *screen, rect).AddComponent<Engine::Text>();
        label->fontSize = fontSize;
        label->SetText(std::move(text));
        return *label;
    }

    std::vector<std::string> Violations(Engine::Rect canvas = { 0, 0, 1080, 1920 }) const
    {
        return Violations(*screen, canvas);
    }
    static std::vector<std::string> Violations(
        const Engine::GameObject& measured, Engine::Rect canvas = { 0, 0, 1080, 1920 })
    {
        std::vector<std::string> lines;
        // Check returns its list by value, so the loop may run over it although the probe itself
        // is a temporary.
        for (auto& violation : LayoutProbe(canvas).Check(measured))
            lines.push_back(Describe(violation));
        return lines;
    }

    // Must stay above the scene reference: members are initialised in the order of their
    // declaration, and the reference is taken from the session.
    ScratchSession session;
    Engine::Scene& scene { session.Scene() };
    Engine::GameObject* screen { nullptr };
};

using testing::ElementsAre;
using testing::IsEmpty;

}

TEST_F(LayoutProbeTest, ASmallControlIsNamedWithItsRectangleAndTheRule)
{
    // Its short side of 160 passes the minimum of 122, so just the other button may be named.
    PlaceButton("bigButton", { 100, 1000, 400, 160 });
    PlaceButton("smallButton", { 100, 100, 300, 100 });
    EXPECT_THAT(Violations(), ElementsAre("/UI/Screen/smallButton (x 100, y 100, 300×100): short side 100 < 122"));
}

TEST_F(LayoutProbeTest, EveryKindOfControlIsMeasured)
{
    // Each rectangle is short on at least one side, and the gaps between them are over 200, so
    // each control yields its size violation and nothing else.
    auto& slider = Place("slider", *screen, { 100, 100, 600, 40 });
    slider.AddComponent<Engine::Slider>();
    auto& toggle = Place("toggle", *screen, { 100, 400, 80, 80 });
    toggle.AddComponent<Engine::Toggle>();
    auto& field = Place("field", *screen, { 100, 700, 600, 90 });
    field.AddComponent<Engine::InputField>();
    EXPECT_THAT(Violations(),
        ElementsAre("/UI/Screen/slider (x 100, y 100, 600×40): short side 40 < 122",
            "/UI/Screen/toggle (x 100, y 400, 80×80): short side 80 < 122",
            "/UI/Screen/field (x 100, y 700, 600×90): short side 90 < 122"));
}

TEST_F(LayoutProbeTest, ASmallTextIsNamedWithItsFontSize)
{
    PlaceText("Title", { 100, 1500, 800, 100 }, 60);
    // The height of 60 breaks no rule, since the minimum side of 122 holds for controls and not
    // for texts.
    PlaceText("Notice", { 100, 200, 800, 60 }, 26, "健康游戏忠告");
    EXPECT_THAT(Violations(), ElementsAre("/UI/Screen/Notice (x 100, y 200, 800×60): font size 26 < 34"));
}

TEST_F(LayoutProbeTest, NeighboursKeepTheirGapAndNeverOverlap)
{
    struct Case {
        const char* what;
        Engine::Rect second;
        const char* expected;
    };
    // The first button spans x 100 to 400 and y 100 to 300. Gaps are measured in a straight line:
    // 10 and 10 apart at the corners gives about 14.1, too near, while 20 and 20 gives about 28.3,
    // enough. Touching edges share no area, so they count as a gap of 0 and not as an overlap.
    const Case cases[] = {
        { "side by side, 22 apart", { 422, 100, 200, 200 }, nullptr },
        { "side by side, 10 apart", { 410, 100, 200, 200 },
            "/UI/Screen/Pair/first (x 100, y 100, 300×200): gap 10 < 22 to /UI/Screen/Pair/second (x 410, y 100, "
            "200×200)" },
        { "one above the other, touching", { 100, 300, 300, 200 },
            "/UI/Screen/Pair/first (x 100, y 100, 300×200): gap 0 < 22 to /UI/Screen/Pair/second (x 100, y 300, "
            "300×200)" },
        { "corner to corner, 10 and 10 apart", { 410, 310, 200, 200 },
            "/UI/Screen/Pair/first (x 100, y 100, 300×200): gap 14 < 22 to /UI/Screen/Pair/second (x 410, y 310, "
            "200×200)" },
        { "corner to corner, 20 and 20 apart", { 420, 320, 200, 200 }, nullptr },
        { "overlapping", { 300, 200, 300, 200 },
            "/UI/Screen/Pair/first (x 100, y 100, 300×200): overlaps /UI/Screen/Pair/second (x 300, y 200, 300×200)" },
        { "one inside the other", { 150, 150, 150, 150 },
            "/UI/Screen/Pair/first (x 100, y 100, 300×200): overlaps /UI/Screen/Pair/second (x 150, y 150, 150×150)" },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case gets its own parent and measures from there, so the buttons of earlier cases
        // do not count as neighbours.
        auto& pair = Place("Pair", *screen, { 0, 0, 1080, 1920 });
        PlaceButton("first", { 100, 100, 300, 200 }, &pair);
        PlaceButton("second", test.second, &pair);
        if (test.expected)
            EXPECT_THAT(Violations(pair), ElementsAre(test.expected));
        else
            EXPECT_THAT(Violations(pair), IsEmpty());
        pair.SetActive(false);
    }
}

TEST_F(LayoutProbeTest, WhatLiesOutsideTheCanvasIsNamed)
{
    // Ends at x 1200, past the canvas edge at 1080; the text below ends at y 1960, past 1920.
    PlaceButton("offRight", { 900, 500, 300, 200 });
    PlaceText("cutOff", { 100, 1880, 600, 80 }, 40);
    Place("Panel", *screen, { -50, 100, 400, 200 }).AddComponent<Engine::Image>();
    // A backdrop may cover more than the canvas, and an invisible image is not seen.
    Place("Backdrop", *screen, { -10, -10, 1100, 1940 }).AddComponent<Engine::Image>();
    Place("Clear", *screen, { -300, 100, 200, 200 }).AddComponent<Engine::Image>()->color.a = 0;
    EXPECT_THAT(Violations(),
        ElementsAre("/UI/Screen/offRight (x 900, y 500, 300×200): outside the canvas (x 0, y 0, 1080×1920)",
            "/UI/Screen/cutOff (x 100, y 1880, 600×80): outside the canvas (x 0, y 0, 1080×1920)",
            "/UI/Screen/Panel (x -50, y 100, 400×200): outside the canvas (x 0, y 0, 1080×1920)"));
    // The same screen in a wider canvas fits.
    EXPECT_THAT(Violations({ -100, -100, 1400, 2200 }), IsEmpty());
}

TEST_F(LayoutProbeTest, ATextThatRunsPastItsRectangleOutOfTheCanvasIsNamed)
{
    // Eighteen characters at size 40 need about 720 pixels, but from x 700 there are 380 left to
    // the canvas edge. The rectangle itself ends at 1000, so only the measured characters can
    // reveal the overrun.
    auto& line = PlaceText("LongLine", { 700, 900, 300, 60 }, 40, "一行很长的文字不换行一直写到屏幕外面");
    line.wrap = false;
    auto violations = Violations();
    ASSERT_EQ(violations.size(), 1u);
    // The y and the size come from the character boxes and so depend on the font; the test leaves
    // them open.
    EXPECT_THAT(violations[0], testing::StartsWith("/UI/Screen/LongLine (x 700, y "));
    EXPECT_THAT(violations[0], testing::HasSubstr("text runs outside the canvas (x 0, y 0, 1080×1920)"));
    line.wrap = true;
    EXPECT_THAT(Violations(), IsEmpty()) << "wrapped, it stays in its rectangle's width";
}

TEST_F(LayoutProbeTest, WhatThePlayerCannotSeeIsNotMeasured)
{
    // Everything placed here would break a rule if it were measured: sides of 50 against 122, font
    // size 20 against 34.
    PlaceButton("hiddenButton", { 100, 100, 50, 50 }).SetActive(false);
    auto& hiddenParent = Place("HiddenPanel", *screen, { 100, 300, 500, 500 });
    // This button stays active itself; it is left out because the probe stops at its hidden
    // parent.
    PlaceButton("insideHidden", { 100, 300, 50, 50 }, &hiddenParent);
    hiddenParent.SetActive(false);
    PlaceButton("disabledButton", { 100, 900, 50, 50 }).GetComponent<Engine::Button>()->SetEnabled(false);
    PlaceText("Empty", { 100, 1100, 400, 60 }, 20, "");
    PlaceText("Faded", { 100, 1200, 400, 60 }, 20).color.a = 0;
    PlaceText("Off", { 100, 1300, 400, 60 }, 20).SetEnabled(false);
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(LayoutProbeTest, AMaskClipsWhatItHolds)
{
    // A list in the middle of the screen: its first item shows, its second is scrolled out of view (and off
    // the canvas), its third shows in part, as far as the list reaches.
    auto& list = Place("List", *screen, { 100, 600, 800, 600 });
    list.AddComponent<Engine::RectMask>();
    PlaceButton("shown", { 100, 1000, 800, 180 }, &list);
    PlaceButton("scrolledOut", { 100, 2000, 800, 180 }, &list);
    // Spans y 500 to 680, and the list starts at 600, so a strip 80 high shows. Its side is still
    // judged by the full 180; only the gap uses the strip.
    PlaceButton("inPart", { 100, 500, 800, 180 }, &list);
    // Below the list, 30 under the part of the item that shows.
    PlaceButton("below", { 100, 370, 800, 200 });
    EXPECT_THAT(Violations(), IsEmpty());

    // Nearer than that, the clipped item is a neighbour like any other.
    PlaceButton("tooNear", { 100, 160, 800, 200 });
    EXPECT_THAT(Violations(),
        ElementsAre(
            "/UI/Screen/below (x 100, y 370, 800×200): gap 10 < 22 to /UI/Screen/tooNear (x 100, y 160, 800×200)"));
}

}
