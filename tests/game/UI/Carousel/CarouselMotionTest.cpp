/*
 * Watches the menu's banner one frame at a time and checks that motion leaves no gap, jump or
 * stall. Expected places are worked out from the scroller's position and the strip's spacing, then
 * compared with the cells that are active, so a cell that is late, hidden or filled with the wrong
 * entry is caught in the frame where it happens. Pointer events are queued and take effect when a
 * frame runs, which is why drags alternate queueing and Frames. The last test turns on reduced
 * motion and measures opacity where the others measure position.
 */
#include "../MenuFixture.h"
#include "UI/Carousel/CarouselCell.h"
#include "UI/MotionSetting.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace MenuTests {
namespace {

using UI::Carousel::CarouselCell;

// The banner of the game's menu form frame by frame at 60 frames a second.
class CarouselMotionTest : public MenuFixture {
protected:
    // The component must sit on a RectTransform, since the cast is not checked.
    static Engine::RectTransform& RectOf(const Engine::Component& component)
    {
        return static_cast<Engine::RectTransform&>(component.transform());
    }

    // Every page of the strip that reaches into the banner, worked out from
    // the scroller's position alone, is drawn by a shown cell at its place
    // with its own entry.
    void ExpectEveryOverlappingPageShown(const std::string& when) const
    {
        SCOPED_TRACE(when);
        auto& strip = Strip();
        auto* scroller = strip.GetScroller();
        ASSERT_NE(scroller, nullptr);
        auto* cellTemplate = strip.Pool().empty() ? nullptr : static_cast<CarouselCell*>(strip.Pool().front().Get());
        ASSERT_NE(cellTemplate, nullptr) << "the strip has made no cell";
        // The distance between neighbouring pages, taken from the strip's own settings so that the
        // check follows a change in spacing.
        const float pitch = strip.cellInterval * cellTemplate->offsetSize;
        const float width = RectOf(*cellTemplate).Size().x;
        const Engine::Rect banner = RectOf(Banner().transform()).WorldRect();
        // Must not be zero, as the entry is found by a remainder below; tests add their banners
        // before calling this.
        const int count = static_cast<int>(strip.Items().size());
        const float position = scroller->Position();

        // Looks three pages to either side. At position 1.5 that is pages -2 to 4, of which the
        // ones outside the banner are skipped by the overlap check.
        for (int page = static_cast<int>(std::floor(position)) - 3; page <= static_cast<int>(position) + 3; ++page) {
            float x = (static_cast<float>(page) - position) * pitch;
            float left = banner.Center().x + x - width / 2;
            // The width shared by page and banner; it turns negative when they are apart. Slivers
            // under half a pixel are not required to be drawn.
            float inView = std::min(left + width, banner.Right()) - std::max(left, banner.Left());
            if (inView < 0.5f)
                continue;
            // Keeps the index in range for negative pages: with 3 entries, page -1 gives ((-1) +
            // 3) % 3 = 2, the last entry.
            int entry = ((page % count) + count) % count;
            bool drawn = false;
            for (auto& ref : strip.Pool()) {
                auto* cell = static_cast<CarouselCell*>(ref.Get());
                // Activity, place and text must all match on the same cell, so a right entry in
                // the wrong place does not count.
                if (cell && cell->gameObject().ActiveInHierarchy()
                    && std::abs(RectOf(*cell).LocalPosition().x - x) < 0.5f
                    && cell->nameText->GetText() == "横幅" + std::to_string(entry))
                    drawn = true;
            }
            EXPECT_TRUE(drawn) << "page " << page << " (entry " << entry << ") has " << inView
                               << " px in view at position " << position;
        }
    }

    // Drags the strip from the banner's centre by `step` pixels a frame for
    // `frames` frames, leftwards for a positive step, and lets go.
    void Drag(float step, int frames)
    {
        auto centre = Centre(Banner());
        Engine::Input::QueuePointerDown(centre.x, centre.y);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            Engine::Input::QueuePointerMove(centre.x - step * static_cast<float>(i), centre.y);
            Frames(1);
        }
        Engine::Input::QueuePointerUp(centre.x - step * static_cast<float>(frames), centre.y);
    }
};

}

TEST_F(CarouselMotionTest, EveryPageThatOverlapsTheBannerIsAShownCellFromTheFirstFrameOn)
{
    AddBanners(3);
    // The form is drawn once before its Start runs, as when the game procedure opens it.
    LoadMenu();
    EXPECT_EQ(Banner().Find("Preview"), nullptr) << "the scene's stand-in is no banner cell";
    ExpectEveryOverlappingPageShown("the menu's first frame");

    // Two slides and the wrap from the last entry to the first.
    for (int frame = 1; frame <= 12 * 60; ++frame) {
        Frames(1);
        ExpectEveryOverlappingPageShown("frame " + std::to_string(frame));
        // One lasting gap would otherwise be reported again in each of the remaining frames.
        if (HasFailure())
            return;
    }
    EXPECT_EQ(Strip().SelectedIndex(), 0);
}

TEST_F(CarouselMotionTest, CellsStayShownWhileTheStripIsDraggedAndLetGo)
{
    AddBanners(3);
    LoadMenu();
    // Keeps the timed advance from moving the strip while the drag is being measured.
    Carousel().startPlay = false;
    Frames(1);
    auto centre = Centre(Banner());
    Engine::Input::QueuePointerDown(centre.x, centre.y);
    Frames(1);
    // Past the half page one way, then back the other way past the start.
    std::vector<float> offsets;
    // Goes out to -800 pixels in 40 moves, then back through the start to +800 in 80, at the same
    // 20 pixels a frame.
    for (int i = 1; i <= 40; ++i)
        offsets.push_back(-20.0f * static_cast<float>(i));
    for (int i = 1; i <= 80; ++i)
        offsets.push_back(-800.0f + 20.0f * static_cast<float>(i));
    for (size_t i = 0; i < offsets.size(); ++i) {
        Engine::Input::QueuePointerMove(centre.x + offsets[i], centre.y);
        Frames(1);
        ExpectEveryOverlappingPageShown("drag frame " + std::to_string(i));
        if (HasFailure())
            return;
    }
    Engine::Input::QueuePointerUp(centre.x + offsets.back(), centre.y);
    // The checks go on for half a second after the release, since the snap to a page moves the
    // cells as well.
    for (int frame = 1; frame <= 30; ++frame) {
        Frames(1);
        ExpectEveryOverlappingPageShown("after the release, frame " + std::to_string(frame));
    }
}

TEST_F(CarouselMotionTest, AReleasedDragSettlesStraightOntoAPage)
{
    struct Case {
        const char* name;
        float step;
        int frames;
        // A scroller position, not an entry: -1 is the page before the first and shows entry 2 of
        // 3.
        float page;
    };
    // The drags cover 60, 400, 480, -480 and 660 pixels. Speed counts as well as distance: 480
    // pixels at 40 a frame go on to the next page, while 400 at 10 a frame return.
    const Case cases[] = {
        { "a short slow drag goes back", 4, 15, 0 },
        { "a slow drag short of half a page goes back", 10, 40, 0 },
        { "a quick swipe goes on to the next page", 40, 12, 1 },
        { "a quick swipe the other way goes to the previous page", -40, 12, -1 },
        { "a slow drag past half a page goes on", 12, 55, 1 },
    };
    AddBanners(3);
    LoadMenu();
    Carousel().startPlay = false;
    Frames(1);
    auto* scroller = Strip().GetScroller();
    // One pixel expressed in pages, the unit of the scroller's position.
    const float pixel = 1 / (Strip().cellInterval * 1500);
    const float frame = 1.0f / 60;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to page 0, so that a case does not start where the last one settled.
        scroller->JumpTo(0);
        Frames(1);
        Drag(c.step, c.frames);
        // Runs the queued release. It is frame 1 after letting go, which is why the loop below
        // begins at 2.
        Frames(1);
        float released = scroller->Position();
        float previousOff = std::abs(released - c.page);
        int settledAt = -1;
        // While it is more than a few pixels off the page, every frame closes at least one.
        for (int frames = 2; frames <= 40; ++frames) {
            Frames(1);
            float off = std::abs(scroller->Position() - c.page);
            EXPECT_LE(off, previousOff) << "frame " << frames << " moves away from the page";
            // Close to the page an easing snap may close less than a pixel a frame, so steady
            // progress is asked for only beyond 3 pixels.
            if (previousOff > 3 * pixel) {
                EXPECT_GE(previousOff - off, pixel)
                    << "frame " << frames << " stands still " << previousOff / pixel << " px off the page";
            }
            // Exactly zero: the snap has to finish on the page itself, not near it. Only the first
            // such frame is kept.
            if (off == 0 && settledAt < 0)
                settledAt = frames;
            previousOff = off;
        }
        EXPECT_FLOAT_EQ(scroller->Position(), c.page) << "let go at " << released;
        EXPECT_GT(settledAt, 0);
        // Two frames of slack on top of the snap's duration allow for the frames in which the
        // release is handled and the end is noticed.
        EXPECT_LE(static_cast<float>(settledAt) * frame, scroller->snap.Duration + 2 * frame)
            << "settled within the snap's time";
        EXPECT_FALSE(scroller->IsAutoScrolling());
        int entry = ((static_cast<int>(c.page) % 3) + 3) % 3;
        EXPECT_EQ(Strip().SelectedIndex(), entry);
    }
}

}

namespace MenuTests {

TEST_F(CarouselMotionTest, WithLessMotionTheBannersCrossFadeInPlaceAndSlideAgainWhenItIsOff)
{
    // Set before the menu loads, so the very first advance is already a fade.
    UI::MotionSetting::SetReduced(true);
    AddBanners(3);
    LoadMenu();
    int fadingFrames = 0;
    float largestOffset = 0;
    std::vector<int> selections;
    // Two advances and the wrap from the last entry to the first.
    for (int frame = 1; frame <= 12 * 60; ++frame) {
        Frames(1);
        // Summed over the active cells of one frame. During a fade the two banners must complement
        // each other, as with 0.3 and 0.7, so the strip neither dims nor doubles up.
        float shownOpacity = 0;
        int fading = 0;
        for (auto& ref : Strip().Pool()) {
            auto* cell = static_cast<CarouselCell*>(ref.Get());
            if (!cell || !cell->gameObject().ActiveInHierarchy())
                continue;
            largestOffset = std::max(largestOffset, std::abs(RectOf(*cell).LocalPosition().x));
            shownOpacity += cell->Opacity();
            // Adds 1 for a cell that is clearly between hidden and full; two such cells in one
            // frame mean a cross-fade is in progress.
            fading += cell->Opacity() > 0.05f && cell->Opacity() < 0.95f;
            ASSERT_FLOAT_EQ(cell->nameText->color.a, cell->Opacity()) << "its texts fade with it";
        }
        EXPECT_NEAR(shownOpacity, 1, 0.01f) << "frame " << frame << ": one banner's worth shows";
        fadingFrames += fading == 2;
        // Records changes only, so 720 frames shrink to the order in which entries were selected.
        if (selections.empty() || selections.back() != Strip().SelectedIndex())
            selections.push_back(Strip().SelectedIndex());
    }
    EXPECT_EQ(largestOffset, 0) << "no banner moved";
    EXPECT_GT(fadingFrames, 10) << "the old banner fades out as the new one fades in";
    // The first advance comes at once.
    EXPECT_EQ(selections, (std::vector<int> { 1, 2, 0 }));

    // Switched off with the menu still open, so the running carousel must pick up the change. The
    // next four seconds contain one timed advance, which has to slide.
    UI::MotionSetting::SetReduced(false);
    largestOffset = 0;
    for (int frame = 1; frame <= 4 * 60; ++frame) {
        Frames(1);
        for (auto& ref : Strip().Pool()) {
            auto* cell = static_cast<CarouselCell*>(ref.Get());
            if (cell && cell->gameObject().ActiveInHierarchy())
                largestOffset = std::max(largestOffset, std::abs(RectOf(*cell).LocalPosition().x));
        }
    }
    EXPECT_GT(largestOffset, 100) << "the banners slide again";
    // Once sliding is back, no shown cell may keep text left half faded by the earlier mode.
    for (auto& ref : Strip().Pool()) {
        auto* cell = static_cast<CarouselCell*>(ref.Get());
        if (cell && cell->gameObject().ActiveInHierarchy())
            EXPECT_EQ(cell->nameText->color.a, 1) << "and show in full";
    }
}

}
