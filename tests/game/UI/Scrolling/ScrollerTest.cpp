/*
 * Drives a Scroller mostly by calling its pointer handlers directly and running frames, then
 * compares its position, velocity and reported selections. Positions are counted in items, so 2.5
 * lies halfway between items 2 and 3, and an unrestricted strip may run below 0 or past the item
 * count. The early tests cover programmed scrolls and index arithmetic, and the later ones cover
 * presses, drags, coasting, snapping and the wheel. The last test sends input through the event
 * system instead.
 */
#include "UI/Scrolling/Scroller.h"

#include "engine/UI/UiFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace ScrollingTests {
namespace {

using UI::Scrolling::Ease;
using UI::Scrolling::GetEasingFunction;
using UI::Scrolling::MovementDirection;
using UI::Scrolling::MovementType;
using UI::Scrolling::ScrollDirection;
using UI::Scrolling::Scroller;

// A scroller over a 300 x 600 viewport with five items, its reports recorded.
class ScrollerTest : public EngineTests::UiFixture {
protected:
    ScrollerTest()
    {
        auto& image = ImageBox("Viewport", nullptr, 390, 660, 300, 600);
        scroller = image.gameObject().AddComponent<Scroller>();
        scroller->viewport = static_cast<Engine::RectTransform*>(&image.transform());
        scroller->totalCount = 5;
        scroller->OnValueChanged([this](float position) { positions.push_back(position); });
        scroller->OnSelectionChanged([this](int index) { selections.push_back(index); });
    }

    // Builds only the position; a wheel test fills in scrollDelta itself.
    Engine::PointerEventData At(float x, float y)
    {
        Engine::PointerEventData data;
        data.position = { x, y };
        return data;
    }

    // Rounds up to whole frames, with a small allowance for division error: 0.3 s is 18 frames and
    // 0.28 s is 17.
    void Seconds(double seconds, double frame = 1.0 / 60)
    {
        Frames(static_cast<int>(std::ceil(seconds / frame - 1e-9)), frame);
    }

    Scroller* scroller { nullptr };
    // Both lists keep reports in the order they came, repeats included; tests clear them to look
    // at one step alone.
    std::vector<float> positions;
    std::vector<int> selections;
};

TEST_F(ScrollerTest, AnimatedScrollEndsWhereTheMovementRuleSaysAndReportsTheSelectionAtOnce)
{
    // `end` is the raw position, which may lie outside the items, while `selection` is the item
    // reported for it. An end of 12 with five items is item 2.
    struct Case {
        MovementType type;
        float start;
        float target;
        bool isNear;
        bool isDownOrRight;
        float end;
        int selection;
    };
    // The wrapped difference decides the way. From -0.3, which is 4.7, the way to 2 is -2.7, but
    // going on past the wrap takes only +2.3, so the scroll ends at 2. From -5.5, which is 4.5,
    // both ways are 2.5 long and the negative one stands, ending at -8.
    const Case cases[] = {
        // Forward through the wrap: circular 2.6 → 2 is −0.6, forward 4.4.
        { MovementType::Unrestricted, 7.6f, 2, false, true, 12.0f, 2 },
        { MovementType::Unrestricted, 6.2f, 2, false, true, 7.0f, 2 },
        // Not forward: the negative amount stands.
        { MovementType::Unrestricted, 7.6f, 2, false, false, 7.0f, 2 },
        // Nearest way: 0 → 4 is one item back.
        { MovementType::Unrestricted, 0, 4, true, false, -1.0f, 4 },
        { MovementType::Unrestricted, 3, 4, true, false, 4.0f, 4 },
        // Negative starts wrap into [0, 5): −0.3 is 4.7, −5.5 is 4.5.
        { MovementType::Unrestricted, -0.3f, 2, true, false, 2.0f, 2 },
        { MovementType::Unrestricted, -5.5f, 2, true, false, -8.0f, 2 },
        // A forward end that rounds up to the item count reports item 0.
        { MovementType::Unrestricted, 1.0f, 4.6f, false, true, 4.6f, 0 },
        // A bounded strip clamps the target to its items.
        { MovementType::Elastic, 1, 7, true, false, 4.0f, 4 },
        { MovementType::Clamped, 3, -2, true, false, 0.0f, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target << " near " << c.isNear);
        scroller->movementType = c.type;
        scroller->SetPosition(c.start);
        selections.clear();
        bool completed = false;
        scroller->ScrollTo(
            c.target, 0.35f, Ease::OutCubic, [&] { completed = true; }, c.isNear, c.isDownOrRight);
        // Read before any frame has run: the selection is reported when the scroll starts, not
        // when it arrives.
        EXPECT_EQ(selections, std::vector<int> { c.selection });
        // The scroll takes 0.35 s, or 21 frames. After 18 it must still be running, and after 24
        // it must be done.
        Seconds(0.3);
        EXPECT_FALSE(completed);
        Seconds(0.1);
        EXPECT_TRUE(completed);
        EXPECT_NEAR(scroller->Position(), c.end, 1e-5f);
        EXPECT_FALSE(scroller->IsAutoScrolling());
    }
}

TEST_F(ScrollerTest, AnimatedScrollFollowsItsCurveOnTheRealClockEvenWhenGameTimeIsPaused)
{
    scroller->movementType = MovementType::Unrestricted;
    Engine::Time::SetTimeScale(0);
    // Forward is forced here, since the nearest way from 0 to 4 would be one item back. Half of
    // one second on a linear curve gives 2.
    scroller->ScrollTo(4, 1.0f, Ease::Linear, {}, false, true);
    Frames(30);
    EXPECT_NEAR(scroller->Position(), 2.0f, 1e-3f);

    scroller->SetPosition(0);
    // Called without a curve, to show that OutCubic is the default: halfway through it has covered
    // 0.875 of the way, which is 1.75.
    scroller->ScrollTo(2, 1.0f);
    Frames(30);
    EXPECT_NEAR(scroller->Position(), 2 * GetEasingFunction(Ease::OutCubic)(0.5f), 1e-3f);
    // The time scale is static state, so it is put back before the test ends.
    Engine::Time::SetTimeScale(1);
}

TEST_F(ScrollerTest, ScrollWithoutDurationLandsOnTheCircularPositionAndCompletesAtOnce)
{
    struct Case {
        float target;
        float position;
    };
    // The target is wrapped, not clamped: 7 becomes 7 - 5 = 2 and -5.5 becomes -5.5 + 10 = 4.5.
    const Case cases[] = { { 7, 2 }, { -1, 4 }, { 2.5f, 2.5f }, { -5.5f, 4.5f } };
    for (const Case& c : cases) {
        int completions = 0;
        scroller->ScrollTo(c.target, 0, [&] { ++completions; });
        EXPECT_EQ(scroller->Position(), c.position) << c.target;
        // Counted without running a frame, so the callback must have run inside ScrollTo, and once
        // only.
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(scroller->IsAutoScrolling());
    }
}

TEST_F(ScrollerTest, JumpToReportsAndPlacesAnItemAndRefusesIndexesOutsideTheItems)
{
    // The first and the last valid index for five items.
    for (int index : { 0, 4 }) {
        selections.clear();
        scroller->JumpTo(index);
        EXPECT_EQ(selections, std::vector<int> { index });
        EXPECT_EQ(scroller->Position(), static_cast<float>(index));
    }
    for (int index : { 5, -1 }) {
        selections.clear();
        try {
            scroller->JumpTo(index);
            ADD_FAILURE() << "JumpTo(" << index << ") did not throw";
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("index"), std::string::npos) << error.what();
        }
        EXPECT_TRUE(selections.empty());
        // Still the 4 left by the last valid jump, so a refused index changes neither the position
        // nor the selection.
        EXPECT_EQ(scroller->Position(), 4.0f);
    }
}

TEST_F(ScrollerTest, ACompletionThatStartsAnotherScrollKeepsItFromTheFinalPosition)
{
    scroller->movementType = MovementType::Unrestricted;
    // The finished scroll has to be put away before its callback runs. Clearing it afterwards
    // would wipe out the scroll that the callback has just started.
    scroller->ScrollTo(1, 0.2f, [this] { scroller->ScrollTo(2, 0.2f); });
    // The first scroll ends after 12 of these 15 frames, so the second is under way at the check.
    Seconds(0.25);
    EXPECT_TRUE(scroller->IsAutoScrolling());
    Seconds(0.25);
    EXPECT_EQ(scroller->Position(), 2.0f);
    // A step backwards would mean the first scroll wrote its end position over the second one's
    // progress.
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_GE(positions[i], positions[i - 1]);
}

TEST_F(ScrollerTest, MovementDirectionFollowsTheNearestWay)
{
    struct Case {
        ScrollDirection direction;
        int source;
        int dest;
        MovementDirection expected;
    };
    // With five items, 0 to 4 is one step back and not four forward. No distance at all counts as
    // the backward direction, Down or Right.
    const Case cases[] = {
        { ScrollDirection::Vertical, 0, 1, MovementDirection::Up },
        { ScrollDirection::Vertical, 0, 4, MovementDirection::Down },
        { ScrollDirection::Vertical, 2, 2, MovementDirection::Down },
        { ScrollDirection::Horizontal, 0, 1, MovementDirection::Left },
        { ScrollDirection::Horizontal, 0, 4, MovementDirection::Right },
        { ScrollDirection::Horizontal, 2, 2, MovementDirection::Right },
    };
    scroller->movementType = MovementType::Unrestricted;
    for (const Case& c : cases) {
        scroller->scrollDirection = c.direction;
        EXPECT_EQ(scroller->GetMovementDirection(c.source, c.dest), c.expected) << c.source << " -> " << c.dest;
    }
}

TEST_F(ScrollerTest, CircularPositionWrapsNegativePositionsIntoTheItems)
{
    struct Case {
        float position;
        int count;
        float expected;
    };
    // Two rows guard the edges. Adding 5 to -1e-9 rounds to exactly 5 in a float, which must
    // become 0 because the range excludes the count. A count of 0 has no range to wrap into and
    // gives 0.
    const Case cases[] = {
        { 7.6f, 5, 2.6f },
        { 12, 5, 2 },
        { -0.3f, 5, 4.7f },
        { -1, 5, 4 },
        { -5, 5, 0 },
        { -5.5f, 5, 4.5f },
        { -1e-9f, 5, 0 },
        { 3, 0, 0 },
    };
    for (const Case& c : cases) {
        float wrapped = Scroller::CircularPosition(c.position, c.count);
        EXPECT_NEAR(wrapped, c.expected, 1e-5f) << c.position;
        EXPECT_GE(wrapped, 0.0f);
        // Taking at least 1 keeps the bound meaningful for the row with no items.
        EXPECT_LT(wrapped, std::max(c.count, 1));
    }
}

TEST_F(ScrollerTest, PressStopsAnAnimatedScrollAndReleaseSnapsToTheNearestItemInThreeTenths)
{
    scroller->ScrollTo(4, 1.0f);
    // After 15 of 60 frames the curve has covered 1 - 0.75 cubed, about 0.578, so the strip is
    // near 2.31, between items as the release check needs.
    Seconds(0.25);
    auto press = At(540, 900);
    scroller->OnPointerDown(press);
    float held = scroller->Position();
    ASSERT_GT(held, 2.0f);
    ASSERT_LT(held, 3.0f);
    Seconds(0.5);
    // Holding still keeps the strip exactly where it was caught, with no snapping until the
    // pointer is released.
    EXPECT_EQ(scroller->Position(), held);

    selections.clear();
    scroller->OnPointerUp(press);
    int nearest = static_cast<int>(std::nearbyint(held));
    // The release reports the same item twice.
    EXPECT_EQ(selections, (std::vector<int> { nearest, nearest }));
    // The snap needs 18 frames. After 17 it is just short of the item, and three more take it
    // there.
    Seconds(0.28);
    EXPECT_NE(scroller->Position(), static_cast<float>(nearest));
    Seconds(0.05);
    EXPECT_EQ(scroller->Position(), static_cast<float>(nearest));
    EXPECT_FALSE(scroller->IsAutoScrolling());
}

TEST_F(ScrollerTest, ReleaseWithoutSnappingLeavesTheStripWhereItWas)
{
    // Snapping is the only thing that would move a strip let go at rest, so turning it off keeps
    // 1.4 and reports nothing.
    scroller->snap.Enable = false;
    scroller->SetPosition(1.4f);
    auto press = At(540, 900);
    scroller->OnPointerDown(press);
    scroller->OnPointerUp(press);
    Seconds(0.5);
    EXPECT_EQ(scroller->Position(), 1.4f);
    EXPECT_TRUE(selections.empty());
}

TEST_F(ScrollerTest, DraggingByHalfTheViewportMovesHalfAnItemAlongTheScrollDirection)
{
    struct Case {
        ScrollDirection direction;
        Engine::Vector2 travel;
        float expected;
    };
    // Travel is divided by the viewport's size along the scroll axis: 300 / 600 is half an item
    // vertically, and 150 / 300 is half an item horizontally. Positive y moves forward but
    // positive x moves back, and travel across the axis is ignored.
    const Case cases[] = {
        { ScrollDirection::Vertical, { 0, 300 }, 0.5f },
        { ScrollDirection::Vertical, { 40, -150 }, -0.25f },
        { ScrollDirection::Horizontal, { -150, 0 }, 0.5f },
        { ScrollDirection::Horizontal, { 75, 90 }, -0.25f },
    };
    // Keeps the rubber band out of the measurement.
    scroller->movementType = MovementType::Unrestricted;
    for (const Case& c : cases) {
        scroller->scrollDirection = c.direction;
        scroller->SetPosition(2);
        auto begin = At(500, 800);
        scroller->OnPointerDown(begin);
        scroller->OnBeginDrag(begin);
        auto moved = At(500 + c.travel.x, 800 + c.travel.y);
        scroller->OnDrag(moved);
        EXPECT_NEAR(scroller->Position(), 2 + c.expected, 1e-6f) << c.travel.x << ", " << c.travel.y;
        // Ending the gesture keeps the next case from starting in the middle of a drag.
        scroller->OnEndDrag(moved);
        scroller->OnPointerUp(moved);
    }
}

TEST_F(ScrollerTest, DragPastTheEndStretchesLikeARubberBandAndSpringsBackOnRelease)
{
    scroller->SetPosition(0);
    auto begin = At(500, 800);
    scroller->OnPointerDown(begin);
    scroller->OnBeginDrag(begin);
    // Travel of -300 over a height of 600 asks for half an item before the first one.
    auto moved = At(500, 500);
    scroller->OnDrag(moved);
    // Half an item past the start, pulled back by the band: −(1 − 1 / 1.275).
    EXPECT_NEAR(scroller->Position(), -(1 - 1 / 1.275f), 1e-5f);
    scroller->OnEndDrag(moved);
    scroller->OnPointerUp(moved);

    // Drops what the release itself reported, so only the report made by the spring back remains.
    selections.clear();
    Frames(1);
    EXPECT_TRUE(scroller->IsAutoScrolling());
    EXPECT_EQ(selections, std::vector<int> { 0 });
    Seconds(1.0);
    EXPECT_FALSE(scroller->IsAutoScrolling());
    EXPECT_EQ(scroller->Position(), 0.0f);
    // The strip approaches 0 from below and must not swing past it.
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_LE(positions[i], 0.0f);
}

TEST_F(ScrollerTest, AFlickCoastsWithInertiaAndComesToRestOnAnItem)
{
    scroller->movementType = MovementType::Unrestricted;
    // Enough items for the flick to cross several without coming round to the start.
    scroller->totalCount = 50;
    scroller->SetPosition(0);
    auto begin = At(500, 700);
    scroller->OnPointerDown(begin);
    scroller->OnBeginDrag(begin);
    // Each frame moves 150 / 600 = 0.25 items, or 15 items a second. The points soon leave the
    // viewport, which doesn't matter because the handlers are called directly.
    for (int i = 1; i <= 10; ++i) {
        auto moved = At(500, 700 + 150.0f * static_cast<float>(i));
        scroller->OnDrag(moved);
        Frames(1);
    }
    scroller->OnEndDrag(begin);
    float released = scroller->Position();
    EXPECT_GT(scroller->Velocity(), 5.0f);

    Frames(10);
    EXPECT_GT(scroller->Position(), released + 0.5f);
    Seconds(5);
    // At rest the speed is exactly zero and the position is a whole item, so the coast has ended
    // in a snap.
    EXPECT_EQ(scroller->Velocity(), 0.0f);
    EXPECT_FALSE(scroller->IsAutoScrolling());
    EXPECT_EQ(scroller->Position(), std::nearbyint(scroller->Position()));
}

// Each gesture is played twice from the same start. The unpaged run coasts to rest and supplies
// the expected page, and the paged run must go to that page in one ease.
TEST_F(ScrollerTest, APagedStripLetGoEasesStraightOntoThePageACoastWouldHaveReached)
{
    struct Case {
        const char* name;
        MovementType movementType;
        float start;
        float step;
        int frames;
    };
    // The bounded cases are chosen to coast beyond an end. The elastic one drags 6 * 150 / 600 =
    // 1.5 items from 47 to 48.5 and flies on past item 49, and the clamped one drags from 2 back
    // to 0.5.
    const Case cases[] = {
        { "a slow drag", MovementType::Unrestricted, 10, 20, 8 },
        { "a flick", MovementType::Unrestricted, 10, 90, 8 },
        { "a hard flick back", MovementType::Unrestricted, 10, -200, 6 },
        { "a flick past the last item of an elastic strip", MovementType::Elastic, 47, 150, 6 },
        { "a flick past the first item of a clamped strip", MovementType::Clamped, 2, -150, 6 },
    };
    scroller->totalCount = 50;
    auto drag = [&](const Case& c) {
        scroller->movementType = c.movementType;
        scroller->SetPosition(c.start);
        // A frame at rest, so that the jump to the start does not count as speed.
        Frames(1);
        auto begin = At(500, 700);
        scroller->OnPointerDown(begin);
        scroller->OnBeginDrag(begin);
        for (int i = 1; i <= c.frames; ++i) {
            auto moved = At(500, 700 + c.step * static_cast<float>(i));
            scroller->OnDrag(moved);
            Frames(1);
        }
        scroller->OnEndDrag(begin);
        scroller->OnPointerUp(begin);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroller->paged = false;
        drag(c);
        Seconds(6);
        float coasted = scroller->Position();
        // Stops the case if the reference run is not resting on an item, since the paged run would
        // then have nothing valid to be compared with.
        ASSERT_EQ(coasted, std::nearbyint(coasted));

        scroller->paged = true;
        drag(c);
        float released = scroller->Position();
        EXPECT_TRUE(scroller->IsAutoScrolling()) << "the ease starts with the release";
        // The flick's speed has already been spent on choosing the page, so no coasting runs
        // beside the ease.
        EXPECT_EQ(scroller->Velocity(), 0.0f);
        float previous = released;
        // For the 18 frames of the 0.3 s ease, each frame must move the strip and none may take it
        // further from the page. A pause, or an overshoot followed by a return, would fail here.
        for (int frame = 0; frame < 18; ++frame) {
            Frames(1);
            float position = scroller->Position();
            EXPECT_LE(std::abs(coasted - position), std::abs(coasted - previous)) << "frame " << frame;
            EXPECT_NE(position, previous) << "frame " << frame;
            previous = position;
        }
        // Two spare frames let the ease finish despite rounding in the frame times.
        Frames(2);
        EXPECT_EQ(scroller->Position(), coasted) << "within the snap's 0.3 s, let go at " << released;
        EXPECT_FALSE(scroller->IsAutoScrolling());
    }
}

TEST_F(ScrollerTest, AClampedStripCoastsToItsEndAndStopsThere)
{
    scroller->movementType = MovementType::Clamped;
    // Without snapping, stopping on a whole item can only come from the clamp.
    scroller->snap.Enable = false;
    scroller->SetPosition(3);
    auto begin = At(500, 700);
    scroller->OnPointerDown(begin);
    scroller->OnBeginDrag(begin);
    // Drags 4 * 120 / 600 = 0.8 items, from 3 to 3.8, so the remaining 0.2 has to come from the
    // coast.
    for (int i = 1; i <= 4; ++i) {
        auto moved = At(500, 700 + 120.0f * static_cast<float>(i));
        scroller->OnDrag(moved);
        Frames(1);
    }
    scroller->OnEndDrag(begin);
    selections.clear();
    Seconds(2);
    EXPECT_EQ(scroller->Position(), 4.0f);
    EXPECT_EQ(scroller->Velocity(), 0.0f);
    // One report for the whole coast: arriving at the end doesn't repeat it on later frames.
    EXPECT_EQ(selections, std::vector<int> { 4 });
}

TEST_F(ScrollerTest, WheelMovesByItsTravelOverTheViewportAndAClampedStripStaysInRange)
{
    scroller->movementType = MovementType::Clamped;
    scroller->snap.Enable = false;
    // With inertia and snapping off, the position comes from the wheel alone.
    scroller->inertia = false;
    scroller->SetPosition(1);
    auto wheel = At(540, 900);
    // A negative y moves forward: 60 / 600 adds 0.1 to the starting 1. The larger turn below asks
    // for 10 items and stops at the last one, 4.
    wheel.scrollDelta = { 0, -60 };
    scroller->OnScroll(wheel);
    EXPECT_NEAR(scroller->Position(), 1.1f, 1e-6f);
    wheel.scrollDelta = { 0, -6000 };
    scroller->OnScroll(wheel);
    EXPECT_EQ(scroller->Position(), 4.0f);
}

TEST_F(ScrollerTest, AStripThatMayNotBeDraggedIgnoresThePointer)
{
    scroller->draggable = false;
    // Started first to show that a press, which stops the scroll of a draggable strip, leaves this
    // one running to its target.
    scroller->ScrollTo(3, 0.5f);
    auto begin = At(500, 800);
    scroller->OnPointerDown(begin);
    scroller->OnBeginDrag(begin);
    auto moved = At(500, 1100);
    scroller->OnDrag(moved);
    EXPECT_TRUE(scroller->IsAutoScrolling());
    Seconds(0.6);
    EXPECT_EQ(scroller->Position(), 3.0f);
}

TEST_F(ScrollerTest, RealPointerDragThroughTheEventSystemMovesTheStrip)
{
    scroller->movementType = MovementType::Unrestricted;
    scroller->snap.Enable = false;
    scroller->inertia = false;
    Engine::Input::QueuePointerDown(540, 700);
    Frames(1);
    // The first move travels 20 units and begins the drag at 720, so those 20 don't count. The
    // strip moves (1000 - 720) / 600, about 0.467 items.
    for (float y : { 720.0f, 850.0f, 1000.0f }) {
        Engine::Input::QueuePointerMove(540, y);
        Frames(1);
    }
    // The drag is measured from where it began, past the threshold.
    EXPECT_NEAR(scroller->Position(), (1000.0f - 720.0f) / 600.0f, 1e-5f);
    Engine::Input::QueuePointerUp(540, 1000);
    Frames(1);
    // Letting go changes nothing, because snapping and inertia are both off.
    EXPECT_NEAR(scroller->Position(), (1000.0f - 720.0f) / 600.0f, 1e-5f);
}

}
}
