/*
 * Lays out the game-side forms at each size in FormCanvases and compares the rectangles they land
 * on: one form against another, the rows of one form, or controls against a middle column. Nothing
 * is rendered or clicked. Forms loaded in the same test get root canvases of equal size, so their
 * coordinates compare directly. With y growing upward, a rectangle's y is its bottom edge and Top
 * gives its upper one.
 */
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Rect.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Toggle.h"
#include "game/UI/FormAnchorsFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The game-side forms laid out in canvases of other shapes.
class GameScreenAnchorsTest : public UITests::FormAnchorsFixture {
protected:
    // Hides the base Form, so that tests here name prefabs relative to the UI folder.
    Engine::GameObject& Form(const char* path)
    {
        return FormAnchorsFixture::Form(std::string("DefaultPackage/Assets/UI/") + path);
    }
};

TEST_P(GameScreenAnchorsTest, TheAnimationBlockLeavesTheReelsUncoveredAndStopsWhere旋转Is)
{
    Engine::GameObject& game = Form("Game.prefab");
    Engine::GameObject& block = Form("Other/AnimBlock.prefab");
    Engine::Rect reels = RectOf(game, "Reels");
    // The hole runs from the top edge of the lower cover to the bottom edge of the upper one. It
    // must contain the reels and may exceed them by at most 10 at either end.
    float holeBottom = Top(RectOf(block, "coverBottom"));
    float holeTop = RectOf(block, "coverTop").y;
    EXPECT_LE(holeBottom, reels.y);
    EXPECT_GE(holeTop, Top(reels));
    EXPECT_LE(reels.y - holeBottom, 10) << "the cover below reaches the reels";
    EXPECT_LE(holeTop - Top(reels), 10) << "the cover above reaches the reels";

    Engine::Rect spin = RectOf(game, "spinButton");
    Engine::Rect stop = RectOf(block, "stopButton");
    EXPECT_FLOAT_EQ(stop.x, spin.x);
    EXPECT_FLOAT_EQ(stop.y, spin.y);
    EXPECT_FLOAT_EQ(stop.width, spin.width);
    EXPECT_FLOAT_EQ(stop.height, spin.height);

    Engine::Rect notice = RectOf(block, "notice");
    EXPECT_GE(notice.y, reels.y);
    EXPECT_LE(Top(notice), Top(reels));
}

// From the bars at the top down to the bottom edge, the game screen's rows keep at least the gaps they
// have at 9:16, and a taller screen's extra height is shared among them rather than left in one.
TEST_P(GameScreenAnchorsTest, TheGameScreensRowsShareATallerScreensHeight)
{
    Engine::GameObject& game = Form("Game.prefab");
    float height = GetParam().size.y;
    // Edges are stored in pairs, the bottom of one row and then the top of the next. The bar's
    // bottom opens the list and the screen's bottom, 0, closes it: 1 + 5 * 2 + 1 = 12 values,
    // which make six gaps. The row names must therefore stay in order from top to bottom, with one
    // entry in `reference` for each gap.
    std::vector<float> edges { RectOf(game, "ResourceBar").y };
    for (const char* row : { "Title", "Reels", "magnification", "spinButton", "Controls" }) {
        Engine::Rect rect = RectOf(game, row);
        edges.push_back(Top(rect));
        edges.push_back(rect.y);
    }
    edges.push_back(0);
    const std::vector<float> reference { 45, 50, 30, 60, 70, 125 };
    // On a canvas 2340 high the extra is 420, so a gap may grow by at most 420 / 3 + 1 = 141. At a
    // height of 1920 it is 0, and each gap must match its reference within 1.
    float extra = height - 1920;
    for (size_t i = 0; i + 1 < edges.size(); i += 2) {
        float gap = edges[i] - edges[i + 1];
        SCOPED_TRACE("gap " + std::to_string(i / 2) + " below the resource bar");
        EXPECT_GE(gap, reference[i / 2] - 1);
        EXPECT_LE(gap - reference[i / 2], extra / 3 + 1);
    }
}

TEST_P(GameScreenAnchorsTest, TheCountChooserOpensJustAboveTheRowOf次数)
{
    Engine::GameObject& game = Form("Game.prefab");
    Engine::GameObject& chooser = Form("AutoCountUI.prefab");
    float rowTop = Top(RectOf(game, "Controls"));
    float panelBottom = RectOf(chooser, "Panel").y;
    EXPECT_GE(panelBottom, rowTop - 10);
    EXPECT_LE(panelBottom, rowTop + 100);
}

// Wider than 9:16 the menu, the game screen and the achievements are a column of 1080 in the middle.
TEST_P(GameScreenAnchorsTest, EveryControlStaysInTheMiddleColumn)
{
    float width = GetParam().size.x;
    // The column starts at 0 on a canvas 1080 wide, at 180 on 1440 and at 740 on 2560.
    float left = (width - 1080) / 2;
    for (const char* path : { "Main.prefab", "Game.prefab", "AchieveUI.prefab", "TransformUI.prefab",
             "AutoCountUI.prefab", "Parts/ResourceBar.prefab" }) {
        Engine::GameObject& form = Form(path);
        std::vector<Engine::GameObject*> controls;
        // A lambda cannot call itself by name, so it receives itself as `self`; the recursion also
        // needs the return type spelled out.
        auto collect = [&](auto& self, Engine::GameObject& object) -> void {
            if (object.GetComponent<Engine::Button>() || object.GetComponent<Engine::Toggle>())
                controls.push_back(&object);
            for (size_t i = 0; i < object.ChildCount(); ++i)
                self(self, object.GetChild(i));
        };
        collect(collect, form);
        // Without this, a form in which no control was found would pass, as the loop below would
        // check nothing.
        ASSERT_FALSE(controls.empty()) << path;
        for (Engine::GameObject* control : controls) {
            Engine::Rect rect = static_cast<const Engine::RectTransform&>(control->transform()).WorldRect();
            // Half a unit of slack on both sides absorbs float rounding in the layout.
            EXPECT_GE(rect.x, left - 0.5f) << path << ": " << control->Name();
            EXPECT_LE(rect.x + rect.width, left + 1080 + 0.5f) << path << ": " << control->Name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, GameScreenAnchorsTest, testing::ValuesIn(UITests::FormCanvases), UITests::CanvasCaseName);

}
