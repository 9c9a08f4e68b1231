/*
 * Drives buttons, sliders, toggles and scroll areas with queued pointer input and checks their
 * values, callbacks and positions. Input takes effect when a frame runs, so tests queue events and
 * then advance frames, directly or through the Click and Drag helpers. Callbacks come in two
 * sorts: listeners added in code, and persistent calls that name a method on a component. The
 * second fixture adds a scroll view with stacked rows, whose expected positions follow from its
 * fixed sizes.
 */
#include "engine/UI/Button.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/UiFixture.h"
#include "engine/UI/VerticalLayoutGroup.h"

#include <cmath>

namespace EngineTests {
namespace {

// A scene controller whose public methods a file binds to controls.
class Controller : public Engine::Behaviour {
    ENGINE_COMPONENT(Controller, "Tests.Controller")
public:
    // Borrowed from the test and null until MakeController sets it; the methods below use it
    // without a check, so create controllers through that function.
    std::vector<std::string>* journal { nullptr };
    void Clicked() { journal->push_back("persistent"); }
    // std::to_string prints six decimals, so 0.75 is recorded as "persistent 0.750000"; tests
    // build the expected text with the same call.
    void Volume(float v) { journal->push_back("persistent " + std::to_string(v)); }
    // The names given here are the ones persistent calls use, so they must match the strings the
    // tests put into those calls.
    static void RegisterMethods(Engine::ComponentType& type)
    {
        Engine::BindMethod<&Controller::Clicked>(type, "Clicked");
        Engine::BindMethod<&Controller::Volume>(type, "Volume");
    }
};

class ControlsTest : public UiFixture {
protected:
    Controller& MakeController()
    {
        auto* controller = scene.CreateGameObject("Controller").AddComponent<Controller>();
        controller->journal = &journal;
        return *controller;
    }

    Engine::Button& MakeButton(float x, float y)
    {
        // The button sits on the same object as the image, so that image is both the area that
        // takes the pointer and the one that shows the press.
        return *ImageBox("Button", nullptr, x, y, 200, 100).gameObject().AddComponent<Engine::Button>();
    }
};

TEST_F(ControlsTest, ButtonRunsPersistentCallsFirstAndRemoveAllKeepsThem)
{
    auto& controller = MakeController();
    auto& button = MakeButton(0, 0);
    int first = button.onClick.AddListener([&] { journal.push_back("code 1"); });
    button.onClick.AddListener([&] { journal.push_back("code 2"); });
    // Added last on purpose: it still has to run before both code listeners, so the order comes
    // from the kind of call and not from the time it was added.
    button.onClick.persistentCalls.calls.push_back({ &controller, "Clicked" });

    Click(50, 50);
    EXPECT_EQ(journal, (std::vector<std::string> { "persistent", "code 1", "code 2" }));

    journal.clear();
    EXPECT_TRUE(button.onClick.RemoveListener(first));
    // The id is used up by the first removal, so a second attempt reports that nothing was
    // removed.
    EXPECT_FALSE(button.onClick.RemoveListener(first));
    Click(50, 50);
    EXPECT_EQ(journal, (std::vector<std::string> { "persistent", "code 2" }));

    journal.clear();
    button.onClick.RemoveAllListeners();
    Click(50, 50);
    EXPECT_EQ(journal, (std::vector<std::string> { "persistent" }));
}

TEST_F(ControlsTest, ButtonClicksOnlyWhenInteractableAndActive)
{
    auto& button = MakeButton(0, 0);
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    button.interactable = false;
    Click(50, 50);
    EXPECT_EQ(clicks, 0);
    button.interactable = true;
    // interactable is back on here, so the disabled component alone has to stop the click.
    button.SetEnabled(false);
    Click(50, 50);
    EXPECT_EQ(clicks, 0);
    button.SetEnabled(true);
    Click(50, 50);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ButtonShowsItsPressAndReleasesItWhenTheDragBegins)
{
    auto& button = MakeButton(0, 0);
    auto* image = button.GetComponent<Engine::Image>();
    Engine::Input::QueuePointerDown(50, 50);
    Frames(1);
    EXPECT_TRUE(button.IsPressed());
    // The press darkens the colour that is drawn, not the image's color field, which is why the
    // two can be compared after the release.
    EXPECT_LT(image->DrawColor().r, 1.0f);
    Engine::Input::QueuePointerUp(50, 50);
    Frames(1);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(image->DrawColor(), image->color);
}

// A fingertip-sized touch area is transparent round a smaller drawing: the drawing shows the press and the
// greyed-out state, and the area itself stays unseen.
TEST_F(ControlsTest, ATransparentTouchAreaShowsItsStateOnItsDrawing)
{
    auto& button = MakeButton(0, 0);
    auto* area = button.GetComponent<Engine::Image>();
    area->color = { 0, 0, 0, 0 };
    auto& disc = ImageBox("Disc", &button.gameObject(), 50, 25, 100, 50);
    // (20, 20) lies inside the 200 by 100 button but outside the disc, which begins at (50, 25),
    // so the press can only land on the transparent area.
    Engine::Input::QueuePointerDown(20, 20);
    Frames(1);
    EXPECT_LT(disc.DrawColor().r, 1.0f);
    EXPECT_EQ(area->DrawColor().a, 0.0f);
    Engine::Input::QueuePointerUp(20, 20);
    Frames(1);
    EXPECT_EQ(disc.DrawColor(), disc.color);
    button.interactable = false;
    Frames(1);
    // The disabled state shows as lower opacity, where the press showed as a darker red channel.
    EXPECT_LT(disc.DrawColor().a, 1.0f);
}

TEST_F(ControlsTest, DragStartingOnAButtonScrollsTheAreaAboveIt)
{
    auto& area = ImageBox("Area", nullptr, 0, 0, 500, 500);
    auto* scroll = area.gameObject().AddComponent<Engine::ScrollRect>();
    // No limits and no inertia, so the content moves exactly as far as the pointer and stops with
    // it.
    scroll->movementType = Engine::ScrollMovementType::Unrestricted;
    scroll->inertia = false;
    auto& content = Box("Content", &area.gameObject(), 0, 0, 500, 2000);
    scroll->content = static_cast<Engine::RectTransform*>(&content.transform());
    auto& entry = ImageBox("Entry", &content, 0, 100, 500, 100);
    int clicks = 0;
    entry.gameObject().AddComponent<Engine::Button>()->onClick.AddListener([&] { ++clicks; });

    float before = scroll->content->anchoredPosition.y;
    // The press lands on the entry, which spans y 100 to 200. The content follows by 200, so the
    // entry is then at 300 to 400 and the release at 350 is over the same button again. The click
    // must be dropped because a drag took place, not because the pointer left the button.
    Drag({ 100, 150 }, { 100, 350 });
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, before + 200);
}

TEST_F(ControlsTest, SliderClampsAndNotifiesOnlyOnARealChange)
{
    auto& slider = *Box("Slider", nullptr, 0, 0, 400, 40).AddComponent<Engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 2;
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    struct Case {
        float set;
        float expected;
    };
    // The order matters, as each step starts from the value the last one left. With the range 0 to
    // 2, 3 becomes 2 and notifies, 7 also becomes 2 and stays silent, -1 becomes 0, and NAN gives
    // 0 again without a call.
    const Case cases[]
        = { { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 3, 2 }, { 7, 2 }, { -1, 0 }, { NAN, 0 }, { 1.25f, 1.25f } };
    for (auto& c : cases) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.Value(), c.expected) << c.set;
    }
    // Seven calls, four notifications: the repeated 0.5, the 7 and the NAN changed nothing.
    EXPECT_EQ(seen, (std::vector<float> { 0.5f, 2, 0, 1.25f }));

    slider.SetValueWithoutNotify(0.25f);
    EXPECT_EQ(slider.Value(), 0.25f);
    EXPECT_EQ(seen.size(), 4u);

    slider.wholeNumbers = true;
    // 1.6 is inside the range, so reaching 2 shows rounding to the nearest whole number and not
    // clamping.
    slider.SetValue(1.6f);
    EXPECT_EQ(slider.Value(), 2);
}

TEST_F(ControlsTest, SliderFollowsTheDraggedHandleAndTellsBindingsTheValue)
{
    auto& controller = MakeController();
    auto& slider = Box("Slider", nullptr, 100, 0, 400, 40);
    auto& area = Box("HandleArea", &slider, 100, 0, 400, 40);
    auto& handle = ImageBox("Handle", &area, 100, 0, 40, 40);
    auto* control = slider.AddComponent<Engine::Slider>();
    control->handleRect = static_cast<Engine::RectTransform*>(&handle.transform());
    control->onValueChanged.persistentCalls.calls.push_back({ &controller, "Volume" });

    Drag({ 110, 20 }, { 400, 20 }, 3);
    // The area starts at x 100 and is 400 wide, so the pointer at 400 gives (400 - 100) / 400 =
    // 0.75. The point where the handle was taken, 10 from its left edge, does not shift the
    // result.
    EXPECT_FLOAT_EQ(control->Value(), 0.75f);
    EXPECT_FLOAT_EQ(control->handleRect->anchorMin.x, 0.75f);
    ASSERT_FALSE(journal.empty());
    // The drag has several steps and may report values on the way, so just the last entry is
    // compared.
    EXPECT_EQ(journal.back(), "persistent " + std::to_string(0.75f));

    // x 900 would be (900 - 100) / 400 = 2, which is held at the maximum of 1.
    Drag({ 400, 20 }, { 900, 20 }, 1);
    EXPECT_EQ(control->Value(), 1.0f);
}

TEST_F(ControlsTest, ToggleSetToItsOwnValueDoesNotNotify)
{
    auto& toggle = *ImageBox("Toggle", nullptr, 0, 0, 100, 100).gameObject().AddComponent<Engine::Toggle>();
    auto& mark = ImageBox("Check", &toggle.gameObject(), 0, 0, 50, 50);
    toggle.graphic = &mark;
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

    // The toggle starts switched on, so this sets the value it already has.
    toggle.SetIsOn(true);
    EXPECT_TRUE(seen.empty());
    // (80, 80) is on the toggle but outside the 50 by 50 check mark, so the click does not depend
    // on the mark.
    Click(80, 80);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(mark.IsEnabled());
    toggle.SetIsOn(false);
    // Changes the value and the mark but tells no listener, so the list keeps the single false
    // from the click.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark.IsEnabled());
    EXPECT_EQ(seen, (std::vector<bool> { false }));
}

TEST_F(ControlsTest, ToggleBindingReachesAMethodThatTakesABool)
{
    auto& source = *ImageBox("Source", nullptr, 0, 0, 100, 100).gameObject().AddComponent<Engine::Toggle>();
    auto& follower = *ImageBox("Follower", nullptr, 200, 0, 100, 100).gameObject().AddComponent<Engine::Toggle>();
    // The follower stands at x 200, away from the click at 50, so it can change only through this
    // binding, which passes on the source's new value.
    source.onValueChanged.persistentCalls.calls.push_back({ &follower, "SetIsOn" });
    Click(50, 50);
    EXPECT_FALSE(source.IsOn());
    EXPECT_FALSE(follower.IsOn());
}

class ScrollAreaTest : public UiFixture {
protected:
    // A 400-pixel viewport at y 200..600 whose content holds `entries` rows of 100 pixels, 10 apart.
    void Build(int entries, Engine::ScrollMovementType movement)
    {
        auto& view = ImageBox("View", nullptr, 0, 200, 500, 400);
        scroll = view.gameObject().AddComponent<Engine::ScrollRect>();
        scroll->movementType = movement;
        scroll->inertia = false;
        auto& contentObject = Engine::RectTransform::CreateObject(scene, "Content", &view.gameObject());
        content = static_cast<Engine::RectTransform*>(&contentObject.transform());
        // Anchored to the viewport's top edge across its full width, with the pivot at the top.
        // The content therefore grows downwards as rows are added, position 0 shows the first row,
        // and a larger y scrolls towards the later ones.
        content->anchorMin = { 0, 1 };
        content->anchorMax = { 1, 1 };
        content->pivot = { 0.5f, 1 };
        content->sizeDelta = { 0, 0 };
        layout = contentObject.AddComponent<Engine::VerticalLayoutGroup>();
        layout->spacing = 10;
        layout->padding.top = 5;
        scroll->content = content;
        for (int i = 0; i < entries; ++i) {
            auto& entry = Engine::RectTransform::CreateObject(scene, "Entry" + std::to_string(i), &contentObject);
            // The width of 50 is not kept: the layout stretches rows to the content's width, as
            // the 500 in the expected rectangles shows.
            static_cast<Engine::RectTransform&>(entry.transform()).sizeDelta = { 50, 100 };
            entry.AddComponent<Engine::Image>();
        }
        // Lays out at once, so tests can read positions without running a frame first.
        scroll->LayoutContentNow();
    }

    // The index counts the content's children, not just the rows built above: once a text is put
    // in at index 1, the second row is child 2.
    Engine::Rect EntryRect(int i) const
    {
        return static_cast<Engine::RectTransform&>(content->gameObject().GetChild(i).transform()).WorldRect();
    }

    // These three are null until Build has run; the objects belong to the scene.
    Engine::ScrollRect* scroll { nullptr };
    Engine::RectTransform* content { nullptr };
    Engine::VerticalLayoutGroup* layout { nullptr };
};

TEST_F(ScrollAreaTest, LayoutStacksEntriesFromTheTopAndSizesTheContent)
{
    Build(3, Engine::ScrollMovementType::Elastic);
    // y points up and the view's top is at 200 + 400 = 600. Less 5 of padding and the row's own
    // 100 that gives 495, and each further row lies 100 + 10 lower: 385, then 275.
    EXPECT_EQ(EntryRect(0), (Engine::Rect { 0, 495, 500, 100 }));
    EXPECT_EQ(EntryRect(1), (Engine::Rect { 0, 385, 500, 100 }));
    EXPECT_EQ(EntryRect(2), (Engine::Rect { 0, 275, 500, 100 }));
    // Top padding, three rows of 100, and two gaps of 10: the last row has none after it, so 325.
    EXPECT_FLOAT_EQ(content->Size().y, 5 + 300 + 20);
}

// A long text between two rows takes the height of its wrapped lines, and the content grows to hold them;
// a narrower content wraps it into more lines and grows again.
TEST_F(ScrollAreaTest, ATextTakesTheHeightOfItsLinesWhenTheLayoutAsksForIt)
{
    Build(2, Engine::ScrollMovementType::Clamped);
    layout->childHeightFromText = true;
    auto& textObject = Engine::RectTransform::CreateObject(scene, "Terms", &content->gameObject());
    // Moves the text between the two rows; created last, it would otherwise be stacked below them.
    textObject.transform().SetSiblingIndex(1);
    auto* text = textObject.AddComponent<Engine::Text>();
    // Spaces between the long words give the wrapping places to break the line.
    text->SetText(std::string(40, 'w') + " " + std::string(40, 'w') + " " + std::string(40, 'w'));
    text->fontSize = 30;
    layout->LayoutNow();
    float height = text->Layout().Height();
    ASSERT_GE(text->Layout().Lines().size(), 2u);
    // The layout rounds the text's height up to a whole unit, so the last line is not cut by a
    // fraction.
    EXPECT_FLOAT_EQ(static_cast<Engine::RectTransform&>(textObject.transform()).Size().y, std::ceil(height));
    EXPECT_FLOAT_EQ(EntryRect(2).Top(), EntryRect(0).y - 10 - std::ceil(height) - 10)
        << "the next row follows the text";
    EXPECT_FLOAT_EQ(content->Size().y, 5 + 200 + std::ceil(height) + 20);

    size_t lines = text->Layout().Lines().size();
    // The anchors span the viewport's width, so sizeDelta.x is added to it: 500 - 300 leaves 200
    // for the text.
    content->sizeDelta.x = -300;
    layout->LayoutNow();
    EXPECT_GT(text->Layout().Lines().size(), lines);
    EXPECT_FLOAT_EQ(content->Size().y, 5 + 200 + std::ceil(text->Layout().Height()) + 20);
}

TEST_F(ScrollAreaTest, ElasticContentSpringsBackAfterBeingPulledPastItsEnd)
{
    Build(10, Engine::ScrollMovementType::Elastic);
    // Pulls the content 200 down while it already rests at its top end. Elastic content gives way
    // by less than the pointer moved, so the position ends between -200 and 0.
    Drag({ 100, 500 }, { 100, 300 }, 2);
    float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200);
    // The spring works even though Build switched inertia off.
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

TEST_F(ScrollAreaTest, ClampedContentStopsAtItsEndsAndTheWheelScrolls)
{
    Build(10, Engine::ScrollMovementType::Clamped);
    // Ten rows make 5 + 1000 + 90 = 1095, and less the viewport's 400 that leaves 695 to scroll.
    float scrollable = content->Size().y - 400;
    Drag({ 100, 300 }, { 100, 550 }, 2);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 250);
    // Asks for 1200 more when 695 - 250 = 445 are left, so the content stops at its end, where the
    // normalized position is 0; 1 is the top.
    Drag({ 100, 300 }, { 100, 1500 }, 2);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, scrollable);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);

    // The pointer is moved over the view first, since the wheel acts on what lies under it. One
    // positive step goes back towards the top.
    Engine::Input::QueuePointerMove(100, 300);
    Engine::Input::QueueWheel(0, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, scrollable - scroll->scrollSensitivity);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(ScrollAreaTest, InertiaKeepsTheContentMovingAfterADrag)
{
    Build(30, Engine::ScrollMovementType::Elastic);
    // Build switches inertia off to keep the other tests exact, so it has to be turned on again
    // before the drag.
    scroll->inertia = true;
    // Thirty rows leave 5 + 3000 + 290 - 400 = 2895 to scroll, so 200 is far from both ends and no
    // spring can cause the movement seen after the release.
    Drag({ 100, 300 }, { 100, 500 }, 4);
    float released = content->anchoredPosition.y;
    Frames(10);
    EXPECT_GT(content->anchoredPosition.y, released);
}

}
}
