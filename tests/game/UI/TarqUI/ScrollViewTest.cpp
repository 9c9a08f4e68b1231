#include "UI/TarqUI/ScrollView.h"

#include "ReelFixture.h"
#include "UI/Scrolling/MissingComponentException.h"
#include "engine/Render/HeadlessRenderer.h"
#include "engine/UI/Rect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <vector>

namespace TarqUITests {
namespace {

using UI::Scrolling::MovementType;
using UI::Scrolling::Scroller;

class ReelTest : public ReelFixture {
protected:
    // Rounds up to whole frames. The small subtraction keeps a quotient such as 30.000000000000004
    // from adding a frame.
    void Seconds(double seconds, double frame = 1.0 / 60)
    {
        Frames(static_cast<int>(std::ceil(seconds / frame - 1e-9)), frame);
    }
};

TEST_F(ReelTest, ReelPrefabShowsThreeWholeSymbolsWithTheSelectedOneInTheMiddle)
{
    LoadReel();
    EXPECT_EQ(Scroller().movementType, MovementType::Unrestricted);
    EXPECT_TRUE(reel->loop);
    EXPECT_EQ(Scroller().totalCount, 5);
    ASSERT_EQ(reel->Pool().size(), 5u);

    auto viewport = static_cast<Engine::RectTransform&>(reel->transform()).WorldRect();
    auto* content = reel->gameObject().Find("Content");
    int whole = 0;
    for (auto& cell : reel->Pool()) {
        EXPECT_EQ(cell->gameObject().Parent(), content);
        auto& symbol = static_cast<UI::TarqUI::Cell*>(cell.Get())->image->transform();
        auto rect = static_cast<Engine::RectTransform&>(symbol).WorldRect();
        // A symbol is whole when clipping it to the viewport leaves its rectangle unchanged. The
        // pool's other two cells are cut off or outside.
        if (cell->IsVisible() && rect.Intersect(viewport) == rect)
            ++whole;
    }
    EXPECT_EQ(whole, 3);
    EXPECT_EQ(CentreSymbol(), items[0].Img.get());
    EXPECT_FALSE(reel->gameObject().Find("Content/CellTemplate")->ActiveSelf());
}

TEST_F(ReelTest, SelectCellEasesForwardByLessThanOneTurnOntoTheItem)
{
    struct Case {
        float start;
        int index;
        float end;
    };
    // The end is the next position at or after the start that wraps to the index. From 7.6, which
    // is 2.6 within the turn of five, item 2 lies 4.4 ahead, at 12. Starting on the item itself
    // moves nothing.
    const Case cases[] = {
        { 7.6f, 2, 12.0f },
        { 6.2f, 2, 7.0f },
        { 3.0f, 2, 7.0f },
        { 0.0f, 4, 4.0f },
        { 2.0f, 2, 2.0f },
    };
    LoadReel();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> item " << c.index);
        Scroller().SetPosition(c.start);
        reel->SelectCell(c.index);
        float previous = Scroller().Position();
        // At 60 frames a second 24 frames last 0.4 s, longer than the 0.35 s the ease takes.
        for (int frame = 0; frame < 24; ++frame) {
            Frames(1);
            EXPECT_GE(Scroller().Position(), previous);
            previous = Scroller().Position();
        }
        EXPECT_NEAR(Scroller().Position(), c.end, 1e-5f);
        EXPECT_FALSE(Scroller().IsAutoScrolling());
        EXPECT_EQ(CentreSymbol(), items[c.index].Img.get());
    }
}

TEST_F(ReelTest, SelectCellOutsideTheItemsDoesNothing)
{
    LoadReel();
    Scroller().SetPosition(1.5f);
    // The first index past the end and the last one before the start.
    for (int index : { 5, -1 }) {
        reel->SelectCell(index);
        EXPECT_FALSE(Scroller().IsAutoScrolling()) << index;
        // Longer than an ease, so one that started late would still be noticed.
        Seconds(0.5);
        EXPECT_EQ(Scroller().Position(), 1.5f);
    }
}

// The reel's state right after one frame; time counts from the start of the round.
struct Frame {
    double time;
    bool spinning;
    bool easing;
    float position;
};

TEST_F(ReelTest, PlayToCellSpinsThenEasesFromTheSameFrameAndSettlesOnTheTargetAtAnyFrameRate)
{
    struct Case {
        const char* name;
        std::vector<double> frames;
    };
    const Case cases[] = {
        { "60 fps", { 1.0 / 60 } },
        { "30 fps", { 1.0 / 30 } },
        { "uneven 8/16/40 ms", { 0.008, 0.016, 0.040 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadReel();
        const int target = 3;
        // A change is seen only at the end of a frame, so each upper time limit below allows one
        // longest frame on top.
        const double maxFrame = *std::max_element(c.frames.begin(), c.frames.end());
        double startTime = Engine::Time::RealtimeSinceStartupAsDouble();
        reel->StartCoroutine(reel->PlayToCell(2, target, false));
        // The coroutine runs up to its first wait inside StartCoroutine, so the flag is set before
        // a frame has passed.
        EXPECT_TRUE(reel->isAutoPlay);

        std::vector<Frame> trace;
        float previous = Scroller().Position();
        // Three seconds cover the 2 s spin, the 0.35 s ease and some rest. The empty check must
        // come first, as back() needs an element.
        for (size_t i = 0; trace.empty() || trace.back().time - startTime < 3.0; ++i) {
            Frames(1, c.frames[i % c.frames.size()]);
            trace.push_back({ Engine::Time::RealtimeSinceStartupAsDouble() - startTime, reel->isAutoPlay,
                Scroller().IsAutoScrolling(), Scroller().Position() });
        }

        auto spinEnd = std::find_if(trace.begin(), trace.end(), [](const Frame& f) { return !f.spinning; });
        ASSERT_NE(spinEnd, trace.end());
        EXPECT_GE(spinEnd->time, 2.0 - 1e-6);
        EXPECT_LT(spinEnd->time, 2.0 + maxFrame + 1e-6);
        // Fifty items per second, frame by frame.
        double travel = 0;
        for (auto f = trace.begin(); f != spinEnd; ++f) {
            float delta = f->position - previous;
            // The spin wraps the position at 5, which shows as a negative step: from 4.5 to 0.333
            // is -4.167, and adding 5 gives the true 0.833. This holds while a frame moves less
            // than a full turn; the longest here, 40 ms, moves 2 items.
            travel += delta < 0 ? delta + 5 : delta;
            previous = f->position;
        }
        // Two seconds at 50 items make 100. The sum leaves out the frame that ends the spin, so it
        // may fall short by one step, at most 2 items.
        EXPECT_NEAR(travel, 100, 2.01);

        auto easeStart = std::find_if(spinEnd, trace.end(), [](const Frame& f) { return f.easing; });
        ASSERT_NE(easeStart, trace.end());
        // A gap between the two would be a frame in which the reel stands still.
        EXPECT_EQ(easeStart, spinEnd) << "the ease starts in the frame the spin ends";
        auto settled = std::find_if(easeStart, trace.end(), [](const Frame& f) { return !f.easing; });
        ASSERT_NE(settled, trace.end());
        // The ease starts on the real clock of the frame the spin ended in.
        double easeLength = settled->time - easeStart->time;
        EXPECT_GE(easeLength, 0.35 - 1e-6);
        EXPECT_LE(easeLength, 0.35 + maxFrame + 1e-6);
        // The spin's last step may wrap round the turn; from there on the reel only goes forward.
        for (auto f = easeStart; f != trace.end(); ++f) {
            if (f != easeStart) {
                EXPECT_GE(f->position, std::prev(f)->position);
            }
            EXPECT_FALSE(f->spinning);
        }
        EXPECT_LT(trace.back().position - spinEnd->position, 5.0f);
        // The ease leaves the position unwrapped, for example at 8 for item 3, so it is wrapped
        // before comparing. Before :: the name means the scroller type, although the fixture has a
        // method of the same name.
        EXPECT_EQ(Scroller::CircularPosition(trace.back().position, 5), static_cast<float>(target));
        EXPECT_EQ(CentreSymbol(), items[target].Img.get());
        // Removes this reel before the next case loads another under the same canvas; the frame
        // lets the removal take effect.
        Engine::Destroy(&reel->gameObject());
        Frames(1);
    }
}

TEST_F(ReelTest, EveryFrameMovesTheCellsBySpinSpeedTimesTheFrameAndTheEaseFollowsWithoutAStillFrame)
{
    struct Case {
        float speed;
        double frame;
    };
    // The game's reels turn at 15, 16.5 and 18 items a second; the prefab's default is 50.
    const Case cases[] = { { 15, 1.0 / 60 }, { 16.5f, 1.0 / 60 }, { 50, 1.0 / 60 }, { 18, 1.0 / 30 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " items/s, " << 1 / c.frame << " frames/s");
        LoadReel();
        reel->speed = c.speed;
        auto* cell = static_cast<UI::TarqUI::Cell*>(reel->Pool().front().Get());
        // Pixels between neighbouring cells: the interval is a share of the viewport's length and
        // offsetSize is that length in pixels.
        const float pitch = reel->cellInterval * cell->offsetSize;
        // A cell that leaves one end comes back at the other: its place repeats every strip length.
        const float strip = static_cast<float>(reel->Pool().size()) * pitch;
        auto places = [&] {
            std::vector<float> y;
            for (auto& ref : reel->Pool())
                y.push_back(static_cast<Engine::RectTransform&>(ref->transform()).LocalPosition().y);
            return y;
        };
        // How far the strip moved, in pixels, as its cells show it: the same for every cell.
        auto moved = [&](const std::vector<float>& before, const std::vector<float>& after) {
            // Adding a strip length before the remainder undoes a cell's jump to the other end. On
            // a strip of 1000, a cell going from 480 to -470 gives -950 + 1000 = 50, the same as
            // its neighbours.
            float travel = std::fmod(after[0] - before[0] + strip, strip);
            for (size_t i = 1; i < after.size(); ++i)
                EXPECT_NEAR(std::fmod(after[i] - before[i] + strip, strip), travel, 0.05f) << "cell " << i;
            return travel;
        };

        reel->StartCoroutine(reel->PlayToCell(1, 2, false));
        std::vector<float> before = places();
        int frame = 0;
        bool spinning = true;
        // Here spinning is the state before the frame about to run. It starts as true because the
        // coroutine has already begun the spin.
        for (; spinning || Scroller().IsAutoScrolling(); ++frame) {
            // A round takes about 81 frames at 60 a second, so this only stops a reel that never
            // settles.
            ASSERT_LT(frame, 200);
            Frames(1, c.frame);
            std::vector<float> after = places();
            float travel = moved(before, after);
            if (spinning)
                EXPECT_NEAR(travel, c.speed * c.frame * pitch, 0.05f) << "spin frame " << frame;
            else
                EXPECT_GT(travel, 0.01f) << "frame " << frame << " stands still before the reel settles";
            // Read after the checks, so the frame in which the spin ends is still held to the full
            // spin speed.
            spinning = reel->isAutoPlay;
            before = after;
        }
        EXPECT_EQ(CentreSymbol(), items[2].Img.get());
        Engine::Destroy(&reel->gameObject());
        Frames(1);
    }
}

// The stop takes over at the spin's speed and only slows down from there: its first frame moves no
// farther than the spin's last did (at most out-cubic's own first-frame shortfall less), for every
// distance the result can lie ahead. Out-cubic from wherever the spin was at 2 s started up to four
// times faster. The stop may begin a little before 2 s to find a distance it can take at that speed.
TEST_F(ReelTest, TheStopStartsAtTheSpinsSpeedAndOnlySlowsDown)
{
    struct Case {
        float speed;
        int items;
        double frame;
    };
    // The game's reels turn at 15, 16.5 and 18 items a second, over levels of four to seven items.
    const Case cases[] = { { 15, 4, 1.0 / 60 }, { 15, 7, 1.0 / 60 }, { 16.5f, 5, 1.0 / 60 }, { 16.5f, 6, 1.0 / 60 },
        { 18, 7, 1.0 / 60 }, { 18, 4, 1.0 / 144 }, { 15, 6, 1.0 / 30 } };
    const float length = UI::TarqUI::ScrollView::SelectDuration;
    for (const Case& c : cases) {
        std::vector<Game::ItemData> symbols;
        for (int i = 0; i < c.items; ++i)
            symbols.push_back({ i + 1, items[i % items.size()].Img, 10 });
        // Each target and a start a fraction of an item on: every distance the stop can find.
        for (int target = 0; target < c.items; ++target) {
            for (float start : { 0.0f, 0.37f, 0.81f }) {
                SCOPED_TRACE(testing::Message() << c.speed << " items/s over " << c.items << " items at " << 1 / c.frame
                                                << " frames/s, target " << target << " from " << start);
                LoadReel().speed = c.speed;
                reel->UpdateData(symbols);
                Scroller().SetPosition(start);
                const double begun = Engine::Time::GameTimeAsDouble();
                reel->StartCoroutine(reel->PlayToCell(2, target, false));
                std::vector<float> travel;
                double stopTime = -1;
                size_t stopFrame = 0;
                float previous = Scroller().Position();
                for (int frame = 0; reel->isAutoPlay || Scroller().IsAutoScrolling(); ++frame) {
                    ASSERT_LT(frame, 4 / c.frame);
                    bool spinning = reel->isAutoPlay;
                    Frames(1, c.frame);
                    float position = Scroller().Position();
                    travel.push_back(std::fmod(position - previous + 2.0f * c.items, static_cast<float>(c.items)));
                    previous = position;
                    if (spinning && !reel->isAutoPlay) {
                        stopTime = Engine::Time::GameTimeAsDouble() - begun;
                        stopFrame = travel.size();
                    }
                }
                ASSERT_GT(stopFrame, 0u);
                ASSERT_LT(stopFrame, travel.size());
                const float spinStep = c.speed * static_cast<float>(c.frame);
                EXPECT_NEAR(travel[stopFrame - 1], spinStep, 1e-3f) << "the spin's last frame";
                EXPECT_LE(travel[stopFrame], spinStep * 1.001f) << "the stop's first frame";
                EXPECT_GE(travel[stopFrame], spinStep * 0.9f) << "the stop's first frame";
                for (size_t i = stopFrame + 1; i < travel.size(); ++i)
                    EXPECT_LE(travel[i], travel[i - 1] * 1.001f + 1e-5f) << "ease frame " << i - stopFrame;
                // At 2 s or a little before: a third of the ease, and the turn it takes to come round
                // again where the items outnumber what a stop at this speed travels.
                const double reach = c.speed * length / 1.5;
                const double earliest = 2 - length / 3 - std::max(0.0, c.items - reach) / c.speed - c.frame;
                EXPECT_GE(stopTime, earliest);
                EXPECT_LT(stopTime, 2 + c.frame + 1e-6);
                EXPECT_EQ(Scroller::CircularPosition(Scroller().Position(), c.items), static_cast<float>(target));
                Engine::Destroy(&reel->gameObject());
                Frames(1);
            }
        }
    }
}

TEST_F(ReelTest, SkippedAnimationShowsTheTargetAtOnceAndNeverSpins)
{
    LoadReel();
    // A spin left over from an interrupted round stops too.
    reel->isAutoPlay = true;
    // No frame runs before the checks below, so the skipped round has to finish within this call.
    reel->StartCoroutine(reel->PlayToCell(2, 4, true));
    EXPECT_FALSE(reel->isAutoPlay);
    EXPECT_EQ(Scroller().Position(), 4.0f);
    EXPECT_EQ(CentreSymbol(), items[4].Img.get());
    // At 60 frames a second this outlasts the 2 s spin and the ease, so a spin that began late
    // would be caught.
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        ASSERT_FALSE(reel->isAutoPlay);
        ASSERT_EQ(Scroller().Position(), 4.0f);
    }
}

TEST_F(ReelTest, NewItemsKeepThePositionAndWrapItToTheirCount)
{
    LoadReel();
    // Beyond the three items that follow. The position stays 4 and shows item 4 - 3 = 1.
    Scroller().SetPosition(4);
    std::vector<Game::ItemData> three(items.begin(), items.begin() + 3);
    reel->UpdateData(three);
    EXPECT_EQ(Scroller().totalCount, 3);
    EXPECT_EQ(Scroller().Position(), 4.0f);
    EXPECT_EQ(CentreSymbol(), items[1].Img.get());
}

TEST_F(ReelTest, ATemplateWithoutACellComponentIsRefusedNamingTheTypesAndTheCopy)
{
    std::string text = ReelPrefabText();
    std::string cell
        = R"({ "type": "UI.TarqUI.Cell", "image": "@Content/CellTemplate/Symbol:Engine.Image", "offsetSize": 1000 })";
    // The search needs the prefab's exact text, spacing included. If that entry is reformatted,
    // the test stops here instead of loading a template that still has its cell.
    auto at = text.find(cell);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, cell.size());
    // Loaded without items, so that the first UpdateData, which makes the cells, happens inside
    // the try block.
    LoadReel(text, false);
    try {
        reel->UpdateData(items);
        FAIL() << "no error";
    } catch (const UI::Scrolling::MissingComponentException& error) {
        // The types are written with dots, and a view without a context of its own reports
        // NullContext.
        EXPECT_STREQ(
            error.what(), "VantleCell<Game.ItemData, UI.Scrolling.NullContext> component not found in CellTemplate.");
    }
}

// Renders one reel spinning and settling; with LUCKYREELS_SCREENSHOTS set to a
// folder, the frames are also written there as PNG files to look at.
TEST_F(ReelTest, RenderedReelSettlesWithTheTargetSymbolInTheMiddleAndNothingOutsideTheMask)
{
    Engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.IsReady());
    LoadReel();
    const char* shots = std::getenv("LUCKYREELS_SCREENSHOTS");
    auto shoot = [&](int frame) {
        renderer.Render(scene);
        if (shots)
            (void)renderer.SaveScreenshot(fs::path(shots) / fmt::format("reel-{:03}.png", frame));
    };
    const int target = 2;
    reel->StartCoroutine(reel->PlayToCell(1, target, false));
    for (int frame = 0; frame < 96; ++frame) {
        Frames(1);
        if (frame % 6 == 0 || frame >= 60)
            shoot(frame);
    }
    ASSERT_FALSE(Scroller().IsAutoScrolling());
    shoot(96);
    EXPECT_EQ(renderer.PixelAt(540, 960), SymbolColors[target]);
    // Whole neighbours above and below, wrapping round the five symbols.
    EXPECT_EQ(renderer.PixelAt(540, 760), SymbolColors[target - 1]);
    EXPECT_EQ(renderer.PixelAt(540, 1160), SymbolColors[target + 1]);
    // The strip's further cells lie outside the viewport and are clipped.
    uint32_t background = renderer.PixelAt(540, 600);
    for (uint32_t color : SymbolColors)
        EXPECT_NE(background, color);
}

}
}
