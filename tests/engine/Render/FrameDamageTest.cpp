/*
 * Feeds FrameDamage lists of drawn graphics, frame by frame, and checks the regions it says must
 * be redrawn. An Update compares the given list with the one from the call before, so a first
 * call, or one after Forget, answers with the whole area. The tests look at regions from two
 * sides: Covers makes sure no changed pixel is left out, and TotalArea that not too much is
 * redrawn.
 */
#include "engine/Render/FrameDamage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::DrawnGraphic;
using Engine::FrameDamage;
using Engine::PixelRect;

constexpr PixelRect Area { 0, 0, 100, 100 };

// Every pixel of `changed` lies in one of the regions.
bool Covers(const std::vector<PixelRect>& regions, const PixelRect& changed)
{
    for (int y = changed.top; y < changed.bottom; ++y) {
        for (int x = changed.left; x < changed.right; ++x) {
            bool inside = false;
            for (auto& r : regions)
                inside = inside || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
            if (!inside)
                return false;
        }
    }
    return true;
}

// Pixels in two regions count twice, so a limit on the sum also catches regions that overlap
// needlessly.
int64_t TotalArea(const std::vector<PixelRect>& regions)
{
    int64_t total = 0;
    for (auto& r : regions)
        total += r.Area();
    return total;
}

// A number that differs while the bounds stay the same means the graphic looks different.
// LeftMoved is Left moved down by 2, with a number of its own.
const DrawnGraphic Back { 1, { 0, 0, 100, 100 } };
const DrawnGraphic Left { 2, { 10, 10, 20, 20 } };
const DrawnGraphic Right { 3, { 70, 10, 80, 20 } };
const DrawnGraphic Middle { 4, { 40, 40, 60, 60 } };
const DrawnGraphic Overlapping { 5, { 45, 45, 65, 65 } };
const DrawnGraphic LeftMoved { 6, { 10, 12, 20, 22 } };
const DrawnGraphic Dialog { 7, { 30, 30, 70, 70 } };

TEST(FrameDamage, RedrawsWhatChangedAndNothingElse)
{
    struct Case {
        std::string what;
        std::vector<DrawnGraphic> before;
        std::vector<DrawnGraphic> after;
        // Each must be covered; the regions together no larger than `most` pixels.
        std::vector<PixelRect> changed;
        int64_t most;
    };
    // The limits come from the bounds. Left covers rows 10 to 20 and LeftMoved 12 to 22, so one
    // region around both is 10 x 12 = 120 pixels, where two would add up to 200. For the swap only
    // the 15 x 15 overlap changes, but a region around both graphics, 25 x 25, is allowed. In the
    // last case a single region would be 70 x 12 = 840, far over the 220 allowed.
    const std::vector<Case> cases {
        { "nothing changed", { Back, Left, Right }, { Back, Left, Right }, {}, 0 },
        { "a graphic moved", { Back, Left, Right }, { Back, LeftMoved, Right }, { Left.bounds, LeftMoved.bounds },
            10 * 12 },
        { "a dialog opened on top", { Back, Left, Right }, { Back, Left, Right, Dialog }, { Dialog.bounds },
            Dialog.bounds.Area() },
        { "a dialog closed", { Back, Left, Dialog, Right }, { Back, Left, Right }, { Dialog.bounds },
            Dialog.bounds.Area() },
        { "two overlapping graphics swapped order", { Back, Middle, Overlapping, Left },
            { Back, Overlapping, Middle, Left }, { Middle.bounds.Intersect(Overlapping.bounds) }, 25 * 25 },
        { "the background changed under everything", { Back, Left }, { DrawnGraphic { 9, Back.bounds }, Left },
            { Area }, Area.Area() },
        { "two far apart changes stay two regions", { Back, Left, Right },
            { Back, LeftMoved, DrawnGraphic { 10, Right.bounds } }, { Left.bounds, LeftMoved.bounds, Right.bounds },
            10 * 12 + 10 * 10 },
    };
    for (auto& c : cases) {
        FrameDamage damage;
        // The first frame has nothing to be compared with, so all of the area is redrawn; it also
        // sets the state the second call is measured against.
        ASSERT_EQ(damage.Update(c.before, Area), std::vector<PixelRect> { Area }) << c.what;
        auto regions = damage.Update(c.after, Area);
        for (auto& changed : c.changed)
            EXPECT_TRUE(Covers(regions, changed)) << c.what;
        // With nothing changed the limit is 0, so no region with any pixels may come back.
        EXPECT_LE(TotalArea(regions), c.most) << c.what;
        EXPECT_LE(regions.size(), FrameDamage::MaxRegions) << c.what;
    }
}

TEST(FrameDamage, AWholeRedrawAfterForgetOrANewAreaAndNeverOutsideTheArea)
{
    FrameDamage damage;
    std::vector<DrawnGraphic> frame { Back, Left };
    damage.Update(frame, Area);
    // The same frame follows, so a whole redraw can only come from having forgotten it. The call
    // after that finds nothing to do.
    damage.Forget();
    EXPECT_EQ(damage.Update(frame, Area), std::vector<PixelRect> { Area });
    EXPECT_TRUE(damage.Update(frame, Area).empty());
    // The graphics stay the same, but the area is now twice as wide, which alone calls for a full
    // redraw.
    PixelRect wider { 0, 0, 200, 100 };
    EXPECT_EQ(damage.Update(frame, wider), std::vector<PixelRect> { wider });
    // A graphic reaching past the area is redrawn only inside it.
    auto regions = damage.Update({ Back, Left, DrawnGraphic { 8, { 150, 50, 300, 150 } } }, wider);
    // Only the new graphic differs. Its right edge is cut from 300 to 200 and its bottom from 150
    // to 100.
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0], (PixelRect { 150, 50, 200, 100 }));
    // An empty area (a minimised window) has nothing to draw.
    EXPECT_TRUE(damage.Update(frame, PixelRect {}).empty());
}

TEST(FrameDamage, ManyScatteredChangesAreMergedIntoFewRegionsThatCoverThemAll)
{
    std::vector<DrawnGraphic> before { Back };
    std::vector<DrawnGraphic> after { Back };
    std::vector<PixelRect> changed;
    for (int i = 0; i < 30; ++i) {
        // Scatters 5 x 5 spots over the area: number 1 is at (37, 53), number 3 at (21, 69). The
        // remainder is at most 89, so a spot ends at 94 at the latest and stays inside.
        PixelRect spot { (i * 37) % 90, (i * 53) % 90, (i * 37) % 90 + 5, (i * 53) % 90 + 5 };
        // Each spot keeps its place but gets another number in the second frame, which makes
        // thirty separate changes.
        before.push_back({ uint64_t(100 + i), spot });
        after.push_back({ uint64_t(200 + i), spot });
        changed.push_back(spot);
    }
    FrameDamage damage;
    damage.Update(before, Area);
    auto regions = damage.Update(after, Area);
    // Merging may redraw more than the spots themselves, so there is no limit on the area here,
    // only on the number of regions.
    EXPECT_LE(regions.size(), FrameDamage::MaxRegions);
    for (auto& spot : changed)
        EXPECT_TRUE(Covers(regions, spot));
}

}
