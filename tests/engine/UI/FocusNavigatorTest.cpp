/*
 * Builds a scene of buttons, feeds it queued key, pad and pointer events, and checks where the
 * focus lands and how its ring is drawn. The helpers queue a press and run one frame, after which
 * a test reads the focused control's name, or an empty string while the focus is hidden. Button
 * clicks go into a shared journal, so a test can tell moving the focus from pressing a control.
 * While the focus is hidden, the first arrow, Tab or d-pad press shows it instead of moving it,
 * and the expected sequences count on that.
 */
#include "engine/UI/FocusNavigator.h"

#include "engine/Render/HeadlessRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/UI/KeyShortcut.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/UiFixture.h"

#include <string>
#include <vector>

namespace EngineTests {
namespace {

using Engine::GamepadButton;
using Engine::Input;
using Engine::KeyModifiers;

// A screen (a form with its own sorting) holding a 3 x 3 grid of buttons "b<row><column>", row 0 at the top.
class FocusNavigatorTest : public UiFixture {
protected:
    // Buttons are 200 x 120 and 300 apart both ways: b00 has its lower left corner at (100, 1500)
    // and b22 at (700, 900), as y grows upwards. Tests place their extra controls by these
    // numbers, so moving the grid changes which neighbour a press reaches.
    FocusNavigatorTest()
    {
        screen = &Form("Screen", 0);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column)
                AddButton(*screen, "b" + std::to_string(row) + std::to_string(column), 100.0f + column * 300.0f,
                    1500.0f - row * 300.0f);
        }
        Frames(1);
    }

    // The sorting order puts one form over another: 0 for the screen, 10 for a dialog, 20 for a
    // strip drawn on top. With no parent given, the form is found under /UI, as in /UI/Screen/b00.
    Engine::GameObject& Form(std::string name, int32_t sortingOrder)
    {
        auto& form = Box(std::move(name), nullptr, 0, 0, 1080, 1920);
        auto* canvas = form.AddComponent<Engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = sortingOrder;
        return form;
    }

    Engine::Button& AddButton(Engine::GameObject& parent, std::string name, float x, float y)
    {
        auto& image = ImageBox(name, &parent, x, y, 200, 120);
        auto* button = image.gameObject().AddComponent<Engine::Button>();
        // The name is captured by value because the listener runs long after this call has
        // returned.
        button->onClick.AddListener([this, name] { journal.push_back(name); });
        return *button;
    }

    // Down and up are queued together, so one frame sees the whole press and nothing stays held to
    // start a repeat.
    void Key(int key, KeyModifiers modifiers = KeyModifiers::None)
    {
        Input::QueueKeyDown(key, modifiers);
        Input::QueueKeyUp(key);
        Frames(1);
    }

    // The same whole press on pad 0, which is used without being connected first.
    void Pad(GamepadButton button)
    {
        Input::QueueGamepadButton(0, button, true);
        Input::QueueGamepadButton(0, button, false);
        Frames(1);
    }

    // Looked up anew at each call. The scene must hold an event system, as the result is used
    // unchecked.
    Engine::FocusNavigator& Navigator() { return scene.FindObjectOfType<Engine::EventSystem>()->Focus(); }

    // An empty string stands both for no focus and for one that is remembered but hidden.
    std::string Focused()
    {
        auto* focused = Navigator().Focused();
        return focused && Navigator().IsShown() ? focused->Name() : "";
    }

    // Found while hidden too.
    Engine::GameObject* Ring()
    {
        // The ring is taken to be the first child of the event system's object; without a child
        // the result is null.
        auto& system = scene.FindObjectOfType<Engine::EventSystem>()->gameObject();
        return system.ChildCount() > 0 ? &system.GetChild(0) : nullptr;
    }

    Engine::GameObject* screen { nullptr };
};

TEST_F(FocusNavigatorTest, ArrowsAndThePadMoveToTheNearestControlThatWayAndStopAtTheEdge)
{
    struct Step {
        int key;
        GamepadButton pad;
        const char* focused;
    };
    // The first press shows the focus on the first control; each next one moves it.
    const Step steps[] = {
        { Input::RightKey, GamepadButton::Right, "b00" },
        { Input::RightKey, GamepadButton::Right, "b01" },
        { Input::RightKey, GamepadButton::Right, "b02" },
        { Input::RightKey, GamepadButton::Right, "b02" },
        { Input::DownKey, GamepadButton::Down, "b12" },
        { Input::DownKey, GamepadButton::Down, "b22" },
        { Input::DownKey, GamepadButton::Down, "b22" },
        { Input::LeftKey, GamepadButton::Left, "b21" },
        { Input::UpKey, GamepadButton::Up, "b11" },
        { Input::LeftKey, GamepadButton::Left, "b10" },
        { Input::UpKey, GamepadButton::Up, "b00" },
    };
    // The same table runs for keys and pad, so both must move the focus alike.
    for (bool pad : { false, true }) {
        SCOPED_TRACE(pad ? "the pad's d-pad" : "the arrow keys");
        // The second round starts where the first one ended, so the focus is put back on b00 and
        // hidden again. The click at (5, 5) falls outside the grid, whose first button starts at x
        // 100, and so presses nothing.
        Navigator().Hide();
        Click(5, 5);
        Navigator().Focus(scene, *scene.Find("/UI/Screen/b00"));
        Navigator().Hide();
        for (auto& step : steps) {
            if (pad)
                Pad(step.pad);
            else
                Key(step.key);
            EXPECT_EQ(Focused(), step.focused);
        }
    }
    // Neither the moves nor the clicks beside the grid may press a button.
    EXPECT_TRUE(journal.empty());
}

TEST_F(FocusNavigatorTest, ArrowsPreferTheControlInLineOverANearerOneBeside)
{
    // Below b01, a little to the side and nearer, sits b12; straight below, farther, a wide one.
    scene.Find("/UI/Screen/b11")->SetActive(false);
    // b11 and b21 both lie straight below b01, so they have to go before a farther control can be
    // the one in line.
    scene.Find("/UI/Screen/b21")->SetActive(false);
    // Spans x 350 to 550 and so overlaps b01 at 400 to 600. From centre to centre it is 50 aside
    // and 800 down, while b12 is 300 aside and 300 down: nearer, but with no overlap in x.
    AddButton(*screen, "wide", 350, 700);
    Frames(1);
    Navigator().Focus(scene, *scene.Find("/UI/Screen/b01"));
    Key(Input::DownKey);
    EXPECT_EQ(Focused(), "wide");
}

TEST_F(FocusNavigatorTest, TabGoesInReadingOrderAndComesRoundBothWays)
{
    // Slightly lower than its neighbours, still in the first row.
    AddButton(*screen, "low", 950, 1470);
    Frames(1);
    std::vector<std::string> order;
    // The first Tab only shows the focus, on b00. Ten more pass the other nine controls and come
    // round to b00, which gives eleven names.
    Key(Input::TabKey);
    order.push_back(Focused());
    for (int i = 0; i < 10; ++i) {
        Key(Input::TabKey);
        order.push_back(Focused());
    }
    EXPECT_EQ(order,
        (std::vector<std::string> { "b00", "b01", "b02", "low", "b10", "b11", "b12", "b20", "b21", "b22", "b00" }));
    // Backwards from the first control comes the last one, so the order closes in this direction
    // too.
    Key(Input::TabKey, KeyModifiers::Shift);
    EXPECT_EQ(Focused(), "b22");
    Key(Input::TabKey, KeyModifiers::Shift);
    EXPECT_EQ(Focused(), "b21");
    EXPECT_TRUE(journal.empty());
}

TEST_F(FocusNavigatorTest, ReturnSpaceAndTheAButtonActOnTheFocusedControl)
{
    auto& toggleImage = ImageBox("toggle", screen, 100, 200, 200, 120);
    auto* toggle = toggleImage.gameObject().AddComponent<Engine::Toggle>();
    // Gives the toggle a known start without telling its listeners.
    toggle->SetIsOnWithoutNotify(false);
    auto& fieldImage = ImageBox("field", screen, 400, 200, 400, 120);
    auto* field = fieldImage.gameObject().AddComponent<Engine::InputField>();
    Frames(1);

    struct Case {
        const char* what;
        int key;
    };
    // Key 0 stands for the pad's A button, which has no key code in this table.
    const Case cases[] = { { "Return", Input::ReturnKey }, { "Space", Input::SpaceKey }, { "A", 0 } };
    for (auto& test : cases) {
        SCOPED_TRACE(test.what);
        auto act = [&] {
            if (test.key)
                Key(test.key);
            else
                Pad(GamepadButton::A);
        };
        journal.clear();
        // Focusing directly also shows the focus, so the press that follows acts at once and is
        // not used up on showing it.
        Navigator().Focus(scene, *scene.Find("/UI/Screen/b11"));
        act();
        EXPECT_EQ(journal, std::vector<std::string> { "b11" });
        EXPECT_EQ(Focused(), "b11");

        // The toggle keeps its state from one case to the next, so the test compares with the
        // state just before the press and not with a fixed value.
        bool was = toggle->IsOn();
        Navigator().Focus(scene, toggleImage.gameObject());
        act();
        EXPECT_EQ(toggle->IsOn(), !was);

        // A field takes the keys as a tap on it gives them; Up leaves it for the control above.
        Navigator().Focus(scene, fieldImage.gameObject());
        act();
        EXPECT_TRUE(field->IsFocused());
        Input::QueueText("ab");
        Frames(1);
        Key(Input::UpKey);
        EXPECT_FALSE(field->IsFocused());
        // The field spans x 400 to 800, and b21 at 400 to 600 lies wholly above it.
        EXPECT_EQ(Focused(), "b21");
        // Empties the field, which still holds the typed "ab", before the next case.
        field->SetText("");
    }
}

TEST_F(FocusNavigatorTest, ReturnAndSpaceDoNothingUntilTheFocusIsShownAndThenSpaceStopsSpinning)
{
    auto& spin = AddButton(*screen, "spin", 400, 100);
    spin.gameObject().AddComponent<Engine::KeyShortcut>()->key = Input::SpaceKey;
    Frames(1);
    // With the focus hidden, Space reaches the shortcut and Return finds nothing to press, so the
    // journal holds one "spin" and not two. Neither key brings the focus up.
    Key(Input::SpaceKey);
    Key(Input::ReturnKey);
    EXPECT_EQ(journal, std::vector<std::string> { "spin" });
    EXPECT_EQ(Focused(), "");

    journal.clear();
    // Now b00 has the visible focus, and Space presses it. The shortcut on the same key must stay
    // quiet, or "spin" would be in the journal as well.
    Key(Input::TabKey);
    Key(Input::SpaceKey);
    EXPECT_EQ(journal, std::vector<std::string> { "b00" });
    // The pad's Start spins, wherever the focus is.
    journal.clear();
    Pad(GamepadButton::Start);
    EXPECT_EQ(journal, std::vector<std::string> { "spin" });
    EXPECT_EQ(Focused(), "b00");
}

// A press left or right changes the value by 0.05 and keeps the focus. The value goes 0.5, 0.55,
// back over 0.5 to 0.45, and the pad brings it to 0.5 again.
TEST_F(FocusNavigatorTest, ASliderTakesLeftAndRightAsStepsAndUpAndDownMoveOn)
{
    auto& track = ImageBox("slider", screen, 100, 300, 800, 120);
    auto* slider = track.gameObject().AddComponent<Engine::Slider>();
    slider->SetValueWithoutNotify(0.5f);
    Frames(1);
    Navigator().Focus(scene, track.gameObject());
    Key(Input::RightKey);
    EXPECT_FLOAT_EQ(slider->Value(), 0.55f);
    Key(Input::LeftKey);
    Key(Input::LeftKey);
    EXPECT_FLOAT_EQ(slider->Value(), 0.45f);
    Pad(GamepadButton::Right);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    // b21 stands straight above the slider: both have their centre at x 500. Leaving must not
    // change the value.
    Key(Input::UpKey);
    EXPECT_EQ(Focused(), "b21");
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

TEST_F(FocusNavigatorTest, OnlyTheTopScreenHasTheFocusAndTheScreenBelowGetsItsOwnBack)
{
    // Shows b00, then moves to b01 and b02, so the screen has a last control other than its first.
    Key(Input::TabKey);
    Key(Input::TabKey);
    Key(Input::TabKey);
    ASSERT_EQ(Focused(), "b02");

    // A dialog over the screen, its mask taking every tap that misses its buttons.
    auto& dialog = Form("Dialog", 10);
    ImageBox("mask", &dialog, 0, 0, 1080, 1920).color = { 0, 0, 0, 0.5f };
    AddButton(dialog, "yes", 200, 800);
    AddButton(dialog, "no", 600, 800);
    Frames(1);
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        Key(Input::TabKey);
        order.push_back(Focused());
    }
    // Two buttons take turns and no grid button appears among them, though the grid is still
    // active under the dialog.
    EXPECT_EQ(order, (std::vector<std::string> { "no", "yes", "no", "yes" }));
    // The grid's buttons lie above "yes", yet Up finds nothing in the dialog and stays.
    Key(Input::UpKey);
    EXPECT_EQ(Focused(), "yes");
    Key(Input::ReturnKey);
    EXPECT_EQ(journal, std::vector<std::string> { "yes" });

    dialog.SetActive(false);
    // b02 is in the last column, so Right has nowhere to go from it. The result is b02 whether
    // this press only brings the focus back or also tries to move it. Down then shows that moving
    // works again.
    Key(Input::RightKey);
    EXPECT_EQ(Focused(), "b02");
    Key(Input::DownKey);
    EXPECT_EQ(Focused(), "b12");

    // Shown again, the dialog comes back to its own last control.
    dialog.SetActive(true);
    // Both dialog buttons are on one row, so Down can't leave "yes" either, and the check sees
    // just the remembered control.
    Key(Input::DownKey);
    EXPECT_EQ(Focused(), "yes");
}

TEST_F(FocusNavigatorTest, AControlScrolledOutOfViewIsReachedAndScrolledIntoView)
{
    // The grid is hidden so that the list's controls are the only ones to reach.
    screen->SetActive(false);
    auto& list = Form("List", 5);
    // A viewport at y 200..600 over a list of eight rows of 120 pixels, 60 apart, from its top.
    auto& view = ImageBox("view", &list, 0, 200, 500, 400);
    view.gameObject().AddComponent<Engine::RectMask>();
    auto* scroll = view.gameObject().AddComponent<Engine::ScrollRect>();
    // Clamped and without inertia, the content has no overshoot or drift that could blur the
    // position checks after each single frame.
    scroll->movementType = Engine::ScrollMovementType::Clamped;
    scroll->inertia = false;
    // The content reaches from -800 to 600, its top level with the viewport's top. Row e0 lies at
    // 480 to 600, e2 at 120 to 240, cut by the lower edge, and e7 at -780 to -660, far out of
    // view.
    auto& content = Box("content", &view.gameObject(), 0, -800, 500, 1400);
    scroll->content = static_cast<Engine::RectTransform*>(&content.transform());
    for (int i = 0; i < 8; ++i)
        AddButton(content, "e" + std::to_string(i), 0, 480.0f - 180.0f * static_cast<float>(i));
    // Below the viewport, nearer than the rows still out of view: the list's own come first.
    AddButton(list, "below", 0, 70);
    Frames(1);
    // Read anew at each call, because scrolling moves the rows.
    auto rectOf = [&](int i) {
        return static_cast<Engine::RectTransform&>(content.GetChild(static_cast<size_t>(i)).transform()).WorldRect();
    };
    auto shownWhole = [&](int i) { return rectOf(i).y >= 200 && rectOf(i).Top() <= 600; };

    Key(Input::TabKey);
    EXPECT_EQ(Focused(), "e0");
    // If the list scrolls just far enough to show e2 at 200 to 320, e3 lies at 20 to 140 and
    // "below" at 70 to 190. Down must still pick e3, although "below" is nearer.
    for (int i = 1; i < 8; ++i) {
        SCOPED_TRACE(i);
        Key(Input::DownKey);
        EXPECT_EQ(Focused(), "e" + std::to_string(i));
        EXPECT_TRUE(shownWhole(i));
    }
    for (int i = 6; i >= 0; --i) {
        SCOPED_TRACE(i);
        Key(Input::UpKey);
        EXPECT_EQ(Focused(), "e" + std::to_string(i));
        EXPECT_TRUE(shownWhole(i)) << rectOf(i).y << " " << rectOf(i).Top();
    }
    // After the way down and back, the press must reach the row that is focused now.
    Key(Input::ReturnKey);
    EXPECT_EQ(journal, std::vector<std::string> { "e0" });
    // Seven presses go from e0 to e7; the eighth finds no further row and leaves the list for
    // "below".
    for (int i = 0; i < 8; ++i)
        Key(Input::DownKey);
    EXPECT_EQ(Focused(), "below");
}

TEST_F(FocusNavigatorTest, ThePointerHidesTheRingAndTheRingFollowsTheFocus)
{
    Frames(1);
    ASSERT_NE(Ring(), nullptr);
    EXPECT_EQ(Ring()->Name(), "FocusRing");
    EXPECT_FALSE(Ring()->ActiveSelf());
    Key(Input::TabKey);
    ASSERT_TRUE(Ring()->ActiveSelf());
    // The visible frame is the ring's first child, and its place is read anew after each move.
    auto ringRect = [&] { return static_cast<Engine::RectTransform&>(Ring()->GetChild(0).transform()).WorldRect(); };
    auto b00 = static_cast<Engine::RectTransform&>(scene.Find("/UI/Screen/b00")->transform()).WorldRect();
    // The distance from the control's edge to the ring's outer edge: the gap, then the line's own
    // width.
    float around = Engine::FocusNavigator::RingGap + Engine::FocusNavigator::RingWidth;
    EXPECT_FLOAT_EQ(ringRect().x, b00.x - around);
    EXPECT_FLOAT_EQ(ringRect().Top(), b00.Top() + around);
    Key(Input::RightKey);
    // b01 stands one column, 300 pixels, to the right of b00.
    EXPECT_FLOAT_EQ(ringRect().x, b00.x + 300 - around);

    Click(5, 5);
    EXPECT_FALSE(Ring()->ActiveSelf());
    EXPECT_EQ(Focused(), "");
    // Back where it was: the first press after the pointer only shows it.
    Key(Input::DownKey);
    // From b01 a real move down would have given b11.
    EXPECT_EQ(Focused(), "b01");
    EXPECT_TRUE(Ring()->ActiveSelf());
}

TEST_F(FocusNavigatorTest, TheRingIsDrawnAboveEverythingAndGoesWithTheNextFrame)
{
    // A form drawn above the screen, not covering the buttons' centres.
    auto& over = Form("Over", 20);
    // The strip covers y 1622 to 1634, just above b00's top edge at 1620, where the ring will
    // pass.
    ImageBox("strip", &over, 0, 1622, 1080, 12).color = { 0, 0, 1, 1 };
    Frames(1);
    Engine::HeadlessRenderer renderer;
    renderer.Render(scene);
    // The scene counts y from the bottom and the picture from the top, so scene height 1629 is
    // read at picture row 291.
    auto pixel = [&](int x, int y) { return renderer.PixelAt(x, 1920 - y); };
    // The ring's gold line above b00's top edge, where the strip lies.
    int ringY = 1629;
    uint32_t before = pixel(200, ringY);
    // Opaque blue, with alpha in the highest byte, then red, green and blue. The strip is in front
    // before the ring shows.
    EXPECT_EQ(before, 0xFF0000FFu);
    Key(Input::TabKey);
    // A true result means that the picture was drawn anew, so showing the ring must count as a
    // change even though no control changed.
    EXPECT_TRUE(renderer.Render(scene));
    uint32_t ring = pixel(200, ringY);
    EXPECT_NE(ring, before);
    // The red byte is nearly empty in the strip and high in the ring's gold, which proves that the
    // ring lies on top.
    EXPECT_GT((ring >> 16) & 0xFF, 0xC0u);
    // The inside of the control is not painted over.
    EXPECT_EQ(pixel(200, 1560), 0xFFFFFFFFu);
    Click(5, 5);
    EXPECT_TRUE(renderer.Render(scene));
    EXPECT_EQ(pixel(200, ringY), before);
}

TEST_F(FocusNavigatorTest, AHeldDirectionRepeatsAfterADelayAndTheStickHasADeadZone)
{
    // Pads go by the number they connect with, here 7, while the count gives how many there are.
    Input::QueueGamepadConnected(7);
    Frames(1);
    EXPECT_EQ(Input::GamepadCount(), 1);
    Navigator().Focus(scene, *scene.Find("/UI/Screen/b00"));
    // Pressed without a release, so the button stays held over the next frames.
    Input::QueueGamepadButton(7, GamepadButton::Right, true);
    Frames(1);
    EXPECT_EQ(Focused(), "b01");
    // 60 frames a second: still before the delay, then one move past it.
    Frames(20);
    EXPECT_EQ(Focused(), "b01");
    // After 20 frames, about 0.33 seconds, nothing has moved; after 26, about 0.43 seconds, there
    // has been exactly one repeat.
    Frames(6);
    EXPECT_EQ(Focused(), "b02");
    // Pulled out while held: no more moves, nothing left held.
    Input::QueueGamepadDisconnected(7);
    Frames(1);
    EXPECT_EQ(Input::GamepadCount(), 0);
    Navigator().Focus(scene, *scene.Find("/UI/Screen/b00"));
    // A whole second, far past the delay, so a direction still held would show as a move.
    Frames(60);
    EXPECT_EQ(Focused(), "b00");

    struct Case {
        const char* what;
        Engine::Vector2 stick;
        const char* focused;
    };
    // A negative y points down. In the last case 0.9 down outweighs 0.4 right, so the focus goes
    // to b10 and not to b01.
    const Case cases[] = {
        { "inside the dead zone", { 0.3f, -0.2f }, "b00" },
        { "right, past it", { 0.8f, 0.1f }, "b01" },
        { "down along the longer axis", { 0.4f, -0.9f }, "b10" },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.what);
        Navigator().Focus(scene, *scene.Find("/UI/Screen/b00"));
        Input::QueueGamepadStick(3, test.stick);
        Frames(1);
        EXPECT_EQ(Focused(), test.focused);
        // Back to the centre, so the next case starts from rest and not from a held direction.
        Input::QueueGamepadStick(3, {});
        Frames(1);
    }
}

TEST_F(FocusNavigatorTest, TheBButtonIsTheBackKeyAndAPadPulledOutLetsItGoWithoutAPress)
{
    // The press shows as Escape both going down and being held; the release shows as Escape going
    // up.
    Input::QueueGamepadButton(2, GamepadButton::B, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Input::EscapeKey));
    EXPECT_TRUE(Input::GetKey(Input::EscapeKey));
    Input::QueueGamepadButton(2, GamepadButton::B, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Input::EscapeKey));

    Input::QueueGamepadButton(2, GamepadButton::B, true);
    Frames(1);
    Input::QueueGamepadDisconnected(2);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(Input::EscapeKey));
    // A key-up here would look like a finished press to code that acts on the release.
    EXPECT_FALSE(Input::GetKeyUp(Input::EscapeKey));
    EXPECT_TRUE(LogContains("a game pad is disconnected"));
    // A press from a pad already gone, or a second pull, is no fault.
    Input::QueueGamepadDisconnected(2);
    Frames(1);
    // The second pull must leave the count at zero.
    EXPECT_EQ(Input::GamepadCount(), 0);
}

}
}
