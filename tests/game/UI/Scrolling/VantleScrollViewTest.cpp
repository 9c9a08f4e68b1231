/*
 * Checks a scroll view that shows a long or endless list through a small pool of reused cells. A
 * small strip, cell and context stand on a fixture and record what the view asks of them: the item
 * shown, the place along the viewport and the number of content updates. A test hands over items
 * with UpdateContents, moves with UpdatePosition, then reads the pool back. The template has to be
 * set before the first UpdateContents, because that call makes cells from it.
 */
#include "UI/Scrolling/VantleScrollView.h"

#include "engine/UI/UiFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace ScrollingTests {

struct StripItem {
    std::string name;
};

struct StripContext {
    int cellsInitialized { 0 };
};

class StripCell : public UI::Scrolling::VantleCell<StripItem, StripContext> {
    ENGINE_COMPONENT(StripCell, "Tests.StripCell")
public:
    std::string shown;
    // Starts outside the 0 to 1 range, so a cell that was never placed can't match an expected
    // place.
    float place { -1 };
    int contentUpdates { 0 };

    // Reaches through the context, so the view has to hand the context over before it initializes
    // a cell.
    void Initialize() override { ++Context()->cellsInitialized; }
    void UpdateContent(const StripItem& item) override
    {
        shown = item.name;
        ++contentUpdates;
    }
    void UpdatePosition(float position) override { place = position; }
};

class Strip : public UI::Scrolling::VantleScrollView<StripItem, StripContext> {
    ENGINE_COMPONENT(Strip, "Tests.Strip")
public:
    Engine::Ref<Engine::GameObject> cellTemplate;
    int initializeCalls { 0 };

    // Gives the tests the address of the strip's own context, to compare with the one each cell
    // holds.
    const StripContext& SharedContext() const { return *Context; }

protected:
    Engine::GameObject* CellPrefab() const override { return cellTemplate.Get(); }
    void Initialize() override { ++initializeCalls; }
};

namespace {

// A strip with a hidden cell template and a container for the cells.
class VantleScrollViewTest : public EngineTests::UiFixture {
protected:
    VantleScrollViewTest()
    {
        auto& host = Box("Strip", nullptr, 0, 0, 1080, 1000);
        strip = host.AddComponent<Strip>();
        auto& container = Box("Cells", &host, 0, 0, 1080, 1000);
        strip->cellContainer = &container.transform();
        auto& cellTemplate = Box("Template", &host, 0, 0, 100, 100);
        cellTemplate.AddComponent<StripCell>();
        cellTemplate.SetActive(false);
        strip->cellTemplate = &cellTemplate;
    }

    // The number in a name equals the item's index, which lets Shown check a cell's text against
    // its Index().
    static std::vector<StripItem> Items(int count)
    {
        std::vector<StripItem> items;
        for (int i = 0; i < count; ++i)
            items.push_back({ "item" + std::to_string(i) });
        return items;
    }

    // Item shown → its place, for the visible cells.
    std::map<std::string, float> Shown() const
    {
        std::map<std::string, float> shown;
        for (auto& ref : strip->Pool()) {
            // The pool holds cells by their base type; the cast is valid because the fixture's
            // template carries a StripCell.
            auto* cell = static_cast<StripCell*>(ref.Get());
            if (cell->IsVisible()) {
                EXPECT_EQ(cell->shown, "item" + std::to_string(cell->Index()));
                // Keyed by item, so two visible cells with the same item would merge into one
                // entry. The layout cases avoid this by never showing an item twice.
                shown[cell->shown] = cell->place;
            }
        }
        return shown;
    }

    Strip* strip { nullptr };
};

void ExpectPlaces(const std::map<std::string, float>& shown, const std::map<std::string, float>& expected)
{
    // Comparing sizes first catches an extra visible cell, which the loop over the expected items
    // would miss. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(shown.size(), expected.size());
    for (auto& [item, place] : expected) {
        ASSERT_TRUE(shown.contains(item)) << item;
        EXPECT_NEAR(shown.at(item), place, 1e-5f) << item;
    }
}

TEST_F(VantleScrollViewTest, LayoutPlacesTheItemsAroundTheSelectionPoint)
{
    struct Case {
        bool loop;
        int itemCount;
        float position;
        std::map<std::string, float> expected;
    };
    const Case cases[] = {
        // q = 0.5: first index 1 at 0.1, item 3 at the centre.
        { false, 10, 3.0f,
            { { "item1", 0.1f }, { "item2", 0.3f }, { "item3", 0.5f }, { "item4", 0.7f }, { "item5", 0.9f } } },
        // Near the start of a bounded strip the cells before item 0 stay hidden.
        { false, 10, 0.0f, { { "item0", 0.5f }, { "item1", 0.7f }, { "item2", 0.9f } } },
        { false, 10, 0.25f, { { "item0", 0.45f }, { "item1", 0.65f }, { "item2", 0.85f } } },
        { false, 3, 2.0f, { { "item0", 0.1f }, { "item1", 0.3f }, { "item2", 0.5f } } },
        // An endless strip wraps indexes, negative ones included: at −1 item 4 is centred.
        { true, 5, -1.0f,
            { { "item2", 0.1f }, { "item3", 0.3f }, { "item4", 0.5f }, { "item0", 0.7f }, { "item1", 0.9f } } },
        { true, 5, 12.0f,
            { { "item0", 0.1f }, { "item1", 0.3f }, { "item2", 0.5f }, { "item3", 0.7f }, { "item4", 0.9f } } },
        { true, 5, 7.6f,
            { { "item1", 0.18f }, { "item2", 0.38f }, { "item3", 0.58f }, { "item4", 0.78f }, { "item0", 0.98f } } },
        { true, 0, 3.0f, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", " << c.itemCount << " items at " << c.position);
        strip->loop = c.loop;
        // One strip serves all cases in turn, so cells left visible by an earlier case would show
        // up here. The last case, with no items, must hide the whole pool.
        strip->UpdateContents(Items(c.itemCount));
        strip->UpdatePosition(c.position);
        // The position is kept as given, not wrapped: 12 stays 12 although the strip then shows
        // item 2 of 5 at the centre.
        EXPECT_EQ(strip->CurrentPosition(), c.position);
        ExpectPlaces(Shown(), c.expected);
    }
    // Places 0.2 apart fit five times between 0 and 1, so five cells are enough for each case, and
    // changing the items neither adds nor drops any.
    EXPECT_EQ(strip->Pool().size(), 5u);
    EXPECT_EQ(strip->initializeCalls, 1);
}

TEST_F(VantleScrollViewTest, CellsAreMadeOnceUnderTheContainerWithTheSharedContext)
{
    strip->UpdateContents(Items(10));
    strip->UpdatePosition(3.0f);
    ASSERT_EQ(strip->Pool().size(), 5u);
    EXPECT_EQ(strip->SharedContext().cellsInitialized, 5);
    for (auto& cell : strip->Pool()) {
        EXPECT_EQ(cell->gameObject().Parent(), &strip->cellContainer->gameObject());
        // Compares addresses, since equal contents would not prove that the cells share one
        // context.
        EXPECT_EQ(cell->Context().get(), &strip->SharedContext());
    }
    EXPECT_FALSE(strip->cellTemplate->ActiveSelf());
    // Small steps, a jump and a return to the start must all reuse the five cells.
    for (float position : { 3.1f, 3.7f, 8.0f, 3.0f })
        strip->UpdatePosition(position);
    EXPECT_EQ(strip->Pool().size(), 5u);
}

TEST_F(VantleScrollViewTest, MovingRefreshesOnlyCellsWhoseItemChangedAndRefreshRedrawsAll)
{
    strip->UpdateContents(Items(10));
    strip->UpdatePosition(3.0f);
    // Sums over the whole pool, so it doesn't matter which cell took the update.
    auto updates = [this] {
        int total = 0;
        for (auto& cell : strip->Pool())
            total += static_cast<StripCell*>(cell.Get())->contentUpdates;
        return total;
    };
    int before = updates();
    // At 3.0 and 3.05 the cells hold items 1 to 5 alike; only their places shift, by 0.01.
    strip->UpdatePosition(3.05f);
    EXPECT_EQ(updates(), before);
    strip->Relayout();
    EXPECT_EQ(updates(), before);
    // At 4.0 the window is items 2 to 6. Four cells keep their item and the one that held item 1
    // takes item 6, hence a single update.
    strip->UpdatePosition(4.0f);
    EXPECT_EQ(updates(), before + 1);
    // Refresh redraws all five cells on top of that one update, which gives 6.
    strip->Refresh();
    EXPECT_EQ(updates(), before + 6);
}

TEST_F(VantleScrollViewTest, NewContentIsShownAtTheKeptPosition)
{
    strip->loop = true;
    strip->UpdateContents(Items(5));
    strip->UpdatePosition(4.0f);
    strip->UpdateContents({ { "a" }, { "b" }, { "c" } });
    // Three items repeat across five cells, so only the cell at the centre is collected. Position
    // 4 wraps to 4 - 3 = 1, which is "b".
    std::map<std::string, int> shownIndexes;
    for (auto& cell : strip->Pool()) {
        auto* stripCell = static_cast<StripCell*>(cell.Get());
        if (stripCell->IsVisible() && std::abs(stripCell->place - 0.5f) < 1e-5f)
            shownIndexes[stripCell->shown] = stripCell->Index();
    }
    EXPECT_EQ(shownIndexes, (std::map<std::string, int> { { "b", 1 } }));
}

TEST_F(VantleScrollViewTest, CircularIndexWrapsNegativeIndexes)
{
    // The remainder in C++ keeps the sign of the dividend, so -6 % 5 is -1 and has to be brought
    // up to 4. A count of 0 gives 0 instead of a division by zero.
    struct Case {
        int index;
        int count;
        int expected;
    };
    const Case cases[] = {
        { -1, 5, 4 },
        { -5, 5, 0 },
        { -6, 5, 4 },
        { -7, 5, 3 },
        { 7, 5, 2 },
        { 0, 5, 0 },
        { 3, 0, 0 },
        { -3, 0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Strip::CircularIndex(c.index, c.count), c.expected) << c.index << " of " << c.count;
}

TEST_F(VantleScrollViewTest, ATemplateWithoutACellComponentIsRefusedByTypeAndName)
{
    auto& plain = Box("PlainTemplate", ui, 0, 0, 100, 100);
    plain.SetActive(false);
    strip->cellTemplate = &plain;
    try {
        strip->UpdateContents(Items(3));
        FAIL() << "no error";
    } catch (const UI::Scrolling::MissingComponentException& error) {
        EXPECT_STREQ(error.what(),
            "VantleCell<ScrollingTests.StripItem, ScrollingTests.StripContext> component not found in PlainTemplate.");
    }
    EXPECT_TRUE(strip->Pool().empty());
    // A frame passes before the children are counted, so that a rejected copy whose removal waits
    // for the frame is gone as well.
    Frames(1);
    EXPECT_EQ(strip->cellContainer->gameObject().ChildCount(), 0u);
}

}
}
