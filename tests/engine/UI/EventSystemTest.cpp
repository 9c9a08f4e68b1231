/*
 * Feeds queued pointer, wheel and key input to a UI scene and checks which object receives it. A
 * test builds boxes, queues input, runs a frame to work the queue off, and then looks at the
 * journal its probe writes, a click counter or the key state. Hit order and clipping are checked
 * without input, by asking the event system for a raycast at a point. Later siblings lie in front,
 * so the order in which a test creates its boxes matters.
 */
#include "engine/UI/Button.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/UiFixture.h"

namespace EngineTests {
namespace {

using Engine::GameObject;

// Writes every pointer event it gets as "name:Event".
class PointerProbe : public Engine::Behaviour,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IPointerClickHandler,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler,
                     public Engine::IScrollHandler {
    ENGINE_COMPONENT(PointerProbe, "Tests.PointerProbe")
public:
    PointerProbe(std::vector<std::string>* journal = nullptr, std::string name = {})
        : m_journal(journal)
        , m_name(std::move(name))
    {
    }
    void OnPointerDown(Engine::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Note("Up"); }
    void OnPointerClick(Engine::PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(Engine::PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(Engine::PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(Engine::PointerEventData&) override { Note("EndDrag"); }
    void OnScroll(Engine::PointerEventData& data) override
    {
        Note("Scroll");
        lastScroll = data.scrollDelta;
    }
    Engine::Vector2 lastScroll;

private:
    void Note(const char* what)
    {
        // A probe built with the default arguments has no journal and drops its notes.
        if (m_journal)
            m_journal->push_back(m_name + ":" + what);
    }
    // Borrowed from the test or fixture, which must keep the list alive as long as the probe can
    // get events.
    std::vector<std::string>* m_journal;
    std::string m_name;
};

class EventSystemTest : public UiFixture {
protected:
    Engine::EventSystem& System() { return *scene.FindObjectOfType<Engine::EventSystem>(); }

    // The order counts only together with overrideSorting: at (300, 300) the plain forms lose to
    // Low's order 0 although they pass 99.
    GameObject& Form(std::string name, bool overrideSorting, int order)
    {
        auto& form = Box(std::move(name), nullptr, 0, 0, 1080, 1920);
        auto* canvas = form.AddComponent<Engine::Canvas>();
        canvas->overrideSorting = overrideSorting;
        canvas->sortingOrder = order;
        return form;
    }
};

TEST_F(EventSystemTest, RaycastFollowsSortingOrderThenHierarchy)
{
    auto& high = Form("High", true, 10);
    auto& low = Form("Low", true, 0);
    auto& plainA = Form("PlainA", false, 99);
    auto& plainB = Form("PlainB", false, 99);
    // The images share a corner and differ in size, so each point drops candidates: (50, 50) lies
    // in all four, (300, 300) in three, (550, 550) in the two plain ones and (700, 700) in
    // PlainA's alone.
    ImageBox("HighImage", &high, 0, 0, 100, 100);
    ImageBox("LowImage", &low, 0, 0, 500, 500);
    ImageBox("PlainAImage", &plainA, 0, 0, 800, 800);
    ImageBox("PlainBImage", &plainB, 0, 0, 600, 600);

    struct Case {
        Engine::Vector2 point;
        const char* expected;
    };
    // Order 10 beats order 0 though it comes first; the plain forms draw in
    // the root canvas (order 0, before Low's canvas), later sibling in front.
    const Case cases[] = {
        { { 50, 50 }, "HighImage" },
        { { 300, 300 }, "LowImage" },
        { { 550, 550 }, "PlainBImage" },
        { { 700, 700 }, "PlainAImage" },
        { { 900, 900 }, nullptr },
    };
    for (auto& c : cases) {
        GameObject* hit = System().Raycast(c.point);
        // A null expectation means a miss and must not reach the string comparison below.
        if (!c.expected)
            EXPECT_EQ(hit, nullptr);
        else
            EXPECT_EQ(hit ? hit->Name() : "(nothing)", c.expected) << c.point.x;
    }
}

TEST_F(EventSystemTest, TransparentMaskBlocksTheButtonUnderIt)
{
    auto& button = ImageBox("Button", nullptr, 100, 100, 200, 100);
    int clicks = 0;
    button.gameObject().AddComponent<Engine::Button>()->onClick.AddListener([&] { ++clicks; });
    // Proves that the button works, so that an unchanged count further down can only mean a
    // blocked click.
    Click(150, 150);
    ASSERT_EQ(clicks, 1);

    auto& mask = ImageBox("Mask", nullptr, 0, 0, 1080, 1920);
    // Alpha 0 doesn't let clicks through; only raycastTarget and the active state do that here.
    mask.color = { 0, 0, 0, 0 };
    Click(150, 150);
    EXPECT_EQ(clicks, 1);

    mask.raycastTarget = false;
    Click(150, 150);
    EXPECT_EQ(clicks, 2);

    // Switched back on so that the inactive object alone explains the third click.
    mask.raycastTarget = true;
    mask.gameObject().SetActive(false);
    Click(150, 150);
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, RectMaskClipsHitsOnItsChildren)
{
    auto& viewport = ImageBox("Viewport", nullptr, 0, 0, 200, 200);
    // The viewport is no target itself, yet its mask must still clip: (300, 50) lies inside Wide,
    // which reaches to 400, but outside the mask, which ends at 200.
    viewport.raycastTarget = false;
    viewport.gameObject().AddComponent<Engine::RectMask>();
    ImageBox("Wide", &viewport.gameObject(), 0, 0, 400, 100);
    auto* inside = System().Raycast({ 150, 50 });
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->Name(), "Wide");
    EXPECT_EQ(System().Raycast({ 300, 50 }), nullptr);
}

TEST_F(EventSystemTest, EventsGoToTheNearestAncestorThatHandlesThem)
{
    auto& parent = ImageBox("Parent", nullptr, 0, 0, 400, 400);
    parent.gameObject().AddComponent<PointerProbe>(&journal, "Parent");
    auto& label = ImageBox("Label", &parent.gameObject(), 10, 10, 100, 100);
    // The point hits Label, which has no handlers, so the events climb to Parent.
    Click(50, 50);
    EXPECT_EQ(journal, (std::vector<std::string> { "Parent:Down", "Parent:Up", "Parent:Click" }));
    (void)label;
}

TEST_F(EventSystemTest, PressReleaseAndDragSequences)
{
    struct Case {
        const char* what;
        std::vector<Engine::Vector2> path; // press at the first point, move through the rest, release at the last
        std::vector<std::string> expected;
    };
    // A drag starts once the pointer is 10 pixels from the press: 59 - 50 = 9 still clicks, 60 -
    // 50 = 10 drags. The move that crosses the limit gives BeginDrag and a first Drag, the move to
    // 80 only another Drag. Up comes before EndDrag, and a drag suppresses the click. A press on
    // empty space gives A nothing, even when the release is over it.
    const Case cases[] = {
        { "release where pressed", { { 50, 50 } }, { "A:Down", "A:Up", "A:Click" } },
        { "release after 9 pixels still clicks", { { 50, 50 }, { 59, 50 } }, { "A:Down", "A:Up", "A:Click" } },
        { "10 pixels make a drag and no click", { { 50, 50 }, { 60, 50 }, { 80, 50 } },
            { "A:Down", "A:BeginDrag", "A:Drag", "A:Drag", "A:Up", "A:EndDrag" } },
        { "release over another object", { { 50, 50 }, { 250, 250 } },
            { "A:Down", "A:BeginDrag", "A:Drag", "A:Up", "A:EndDrag" } },
        { "press outside, release over it", { { 500, 500 }, { 50, 50 } }, {} },
    };
    auto& a = ImageBox("A", nullptr, 0, 0, 100, 100);
    a.gameObject().AddComponent<PointerProbe>(&journal, "A");
    // Has no probe; it only gives the release another object to land on.
    ImageBox("B", nullptr, 200, 200, 100, 100);
    for (auto& c : cases) {
        journal.clear();
        // The press and its moves share one frame and the release gets the next. Two Drag entries
        // for the moves to 60 and 80 show that moves within a frame are not merged.
        Engine::Input::QueuePointerDown(c.path.front().x, c.path.front().y);
        for (size_t i = 1; i < c.path.size(); ++i)
            Engine::Input::QueuePointerMove(c.path[i].x, c.path[i].y);
        Frames(1);
        Engine::Input::QueuePointerUp(c.path.back().x, c.path.back().y);
        Frames(1);
        EXPECT_EQ(journal, c.expected) << c.what;
    }
}

TEST_F(EventSystemTest, WheelGoesToTheObjectUnderThePointer)
{
    auto& area = ImageBox("Area", nullptr, 0, 0, 300, 300);
    auto* probe = area.gameObject().AddComponent<PointerProbe>(&journal, "Area");
    Engine::Input::QueuePointerMove(100, 100);
    // Each wheel step uses the pointer position at its place in the queue. Judging both by the
    // final (600, 600), outside the area, would lose the first one.
    Engine::Input::QueueWheel(0, -2);
    Engine::Input::QueuePointerMove(600, 600);
    Engine::Input::QueueWheel(0, 1);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string> { "Area:Scroll" }));
    EXPECT_EQ(probe->lastScroll, (Engine::Vector2 { 0, -2 }));
}

TEST_F(EventSystemTest, DestroyingThePressedObjectDuringThePressIsHarmless)
{
    auto& a = ImageBox("A", nullptr, 0, 0, 100, 100);
    a.gameObject().AddComponent<PointerProbe>(&journal, "A");
    Engine::Input::QueuePointerDown(50, 50);
    Frames(1);
    Engine::Destroy(&a.gameObject());
    // A move of 30 pixels would start a drag and the release would give Up, so a journal with only
    // Down shows that nothing more reached the destroyed object.
    Engine::Input::QueuePointerMove(80, 50);
    Engine::Input::QueuePointerUp(80, 50);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string> { "A:Down" }));
    EXPECT_FALSE(System().IsPointerPressed());
}

TEST_F(EventSystemTest, KeyReleaseCountsForOneFrameOnly)
{
    Engine::Input::QueueKeyDown(Engine::Input::EscapeKey);
    Frames(1);
    // Queried by number while the queue takes the constant, which also ties EscapeKey to 27.
    EXPECT_TRUE(Engine::Input::GetKeyDown(27));
    EXPECT_TRUE(Engine::Input::GetKey(27));
    EXPECT_FALSE(Engine::Input::GetKeyUp(27));
    Engine::Input::QueueKeyUp(Engine::Input::EscapeKey);
    Frames(1);
    EXPECT_TRUE(Engine::Input::GetKeyUp(27));
    EXPECT_FALSE(Engine::Input::GetKey(27));
    // A frame without input must clear the release again.
    Frames(1);
    EXPECT_FALSE(Engine::Input::GetKeyUp(27));
}

}
}
