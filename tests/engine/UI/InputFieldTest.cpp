/*
 * Checks a one-line text field from focus to the end of an edit: typing, editing keys, limits, Tab
 * order, caret, placeholder and input-method composition. Events are queued and handled by the
 * next frame, in the order in which they came, so several tests put a whole sequence into one
 * frame. Each field made here reports its changes and ended edits to two lists shared by the
 * fixture, where their order across fields can be checked. At most one field is focused at a time,
 * and the focused one is reached through a static call.
 */
#include "engine/UI/InputField.h"

#include "engine/UI/Text.h"
#include "engine/UI/UiFixture.h"

#include <string>
#include <vector>

namespace EngineTests {
namespace {

using Engine::Input;
using Engine::InputField;

// Builds complete fields and records what they report. Fields made by one test share the lists, so
// an entry tells the text and the order but not which field sent it.
class InputFieldTest : public UiFixture {
protected:
    // The scene outlives this fixture's lists; its teardown must not end an edit into them.
    ~InputFieldTest() override
    {
        // This body runs before the members are destroyed, and the base part goes after them. An
        // edit ended here can therefore still write to the lists.
        if (auto* field = InputField::Focused())
            field->DeactivateInputField();
    }

    // A field of 600 x 100 at (x, y) with its text, placeholder and caret.
    InputField& MakeField(float x, float y)
    {
        auto& background = ImageBox("Field", nullptr, x, y, 600, 100);
        auto& object = background.gameObject();
        auto* field = object.AddComponent<InputField>();
        auto* text = Box("Text", &object, x + 20, y, 560, 100).AddComponent<Engine::Text>();
        // Left-aligned and unwrapped, the text starts at x + 20, which is 120 for a field at 100.
        // The caret checks rely on that.
        text->alignment = Engine::TextAlignment::Left;
        text->wrap = false;
        // The text, placeholder and caret lie over the background and would otherwise take the tap
        // meant for the field.
        text->raycastTarget = false;
        auto* placeholder = Box("Placeholder", &object, x + 20, y, 560, 100).AddComponent<Engine::Text>();
        placeholder->SetText("请输入");
        placeholder->raycastTarget = false;
        auto* caret = Box("Caret", &text->gameObject(), x, y, 4, 40).AddComponent<Engine::Image>();
        caret->raycastTarget = false;
        field->textComponent = text;
        field->placeholder = placeholder;
        field->caret = caret;
        // The listeners write into this fixture, so they must not be called once it is gone.
        field->onValueChanged.AddListener([this](std::string value) { changes.push_back(value); });
        field->onEndEdit.AddListener([this](std::string value) { endEdits.push_back(value); });
        return *field;
    }

    // Sends text as the platform delivers it, not as key presses. It goes nowhere unless a field
    // has the focus.
    void Type(const std::string& text)
    {
        Input::QueueText(text);
        Frames(1);
    }
    void Backspace()
    {
        Input::QueueKeyDown(Input::BackspaceKey);
        Input::QueueKeyUp(Input::BackspaceKey);
        Frames(1);
    }

    // The text after each reported change, oldest first.
    std::vector<std::string> changes;
    // The final text of each edit, in the order in which the edits ended.
    std::vector<std::string> endEdits;
};

TEST_F(InputFieldTest, ClickTakesFocusAndAPressElsewhereEndsTheEditOnce)
{
    auto& field = MakeField(100, 1000);
    EXPECT_FALSE(field.IsFocused());
    Click(300, 1050);
    EXPECT_TRUE(field.IsFocused());
    EXPECT_EQ(InputField::Focused(), &field);

    Type("小明");
    Click(300, 300);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ(endEdits, (std::vector<std::string> { "小明" }));
    // With no edit open, another press elsewhere must not report one.
    Click(300, 300);
    EXPECT_EQ(endEdits.size(), 1u);
}

TEST_F(InputFieldTest, FocusMovesBetweenFieldsAndHidingEndsTheEdit)
{
    auto& first = MakeField(100, 1000);
    auto& second = MakeField(100, 700);
    Click(300, 1050);
    Type("甲");
    // One tap does two things: it ends the first field's edit and opens the second's.
    Click(300, 750);
    EXPECT_FALSE(first.IsFocused());
    EXPECT_TRUE(second.IsFocused());
    Type("乙");
    EXPECT_EQ(first.GetText(), "甲");
    EXPECT_EQ(second.GetText(), "乙");

    // Hiding ends the edit inside this call; no frame runs before the checks.
    second.gameObject().SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ(endEdits, (std::vector<std::string> { "甲", "乙" }));
}

TEST_F(InputFieldTest, TypingChineseAndBackspaceWorkCharacterByCharacter)
{
    auto& field = MakeField(100, 1000);
    // No field is focused yet, so the text is lost and not kept for later.
    Type("ignored");
    EXPECT_EQ(field.GetText(), "");

    Click(300, 1050);
    Type("小明");
    EXPECT_EQ(field.GetText(), "小明");
    EXPECT_EQ(field.textComponent->GetText(), "小明");
    // The emoji takes four bytes in UTF-8 but is one character, so a single Backspace must remove
    // it whole.
    Type("😀");
    Backspace();
    EXPECT_EQ(field.GetText(), "小明");
    Backspace();
    EXPECT_EQ(field.GetText(), "小");

    // Text and keys of one frame apply in the order they came.
    Input::QueueText("ab");
    Input::QueueKeyDown(Input::BackspaceKey);
    Input::QueueText("c\td");
    Frames(1);
    EXPECT_EQ(field.GetText(), "小acd");
    // The mixed frame adds a single entry, its end result, and not one for each of its events.
    EXPECT_EQ(changes, (std::vector<std::string> { "小明", "小明😀", "小明", "小", "小acd" }));

    // Four characters are left, so the last two presses meet an empty field and must do no harm.
    for (int i = 0; i < 6; ++i)
        Backspace();
    EXPECT_EQ(field.GetText(), "");
    EXPECT_EQ(changes.back(), "");
}

TEST_F(InputFieldTest, ReturnEndsTheEditAfterTheTextBeforeItAndSubmits)
{
    auto& field = MakeField(100, 1000);
    std::vector<std::string> submits;
    field.onSubmit.AddListener([&](std::string value) { submits.push_back(value); });
    Click(300, 1050);
    // Return closes the edit in the middle of the frame: the text queued before it counts, and the
    // text queued after it has no field to go to.
    Input::QueueText("张三");
    Input::QueueKeyDown(Input::ReturnKey);
    Input::QueueText("丢");
    Frames(1);
    EXPECT_EQ(field.GetText(), "张三");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(endEdits, (std::vector<std::string> { "张三" }));
    EXPECT_EQ(submits, (std::vector<std::string> { "张三" }));

    // An edit that ends elsewhere submits nothing.
    Click(300, 1050);
    // Ending by a press elsewhere adds to the ended edits, now two, while the submits stay at one.
    Click(300, 300);
    EXPECT_EQ(endEdits.size(), 2u);
    EXPECT_EQ(submits.size(), 1u);
}

TEST_F(InputFieldTest, LimitAndContentTypeCutWhatIsTypedOrSet)
{
    struct Case {
        int32_t limit;
        Engine::InputContentType type;
        std::string typed;
        std::string expected;
    };
    // The limit counts characters, not bytes, and 0 means none. For digits the filter comes first:
    // "19a9-05x12" gives 1990512 and then 1990, while cutting to four first would leave 199.
    const std::vector<Case> cases {
        { 2, Engine::InputContentType::Standard, "小明同学", "小明" },
        { 3, Engine::InputContentType::Standard, "a😀bc", "a😀b" },
        { 0, Engine::InputContentType::Standard, "没有上限的名字", "没有上限的名字" },
        { 4, Engine::InputContentType::Digits, "19a9-05x12", "1990" },
    };
    for (auto& c : cases) {
        auto& field = MakeField(100, 1000);
        field.characterLimit = c.limit;
        field.contentType = c.type;
        Click(300, 1050);
        Type(c.typed);
        EXPECT_EQ(field.GetText(), c.expected) << c.typed;
        // Typing the same again adds nothing to a field that is full, and doubles the text where
        // there is no limit.
        Type(c.typed);
        EXPECT_EQ(field.GetText(), c.limit ? c.expected : c.expected + c.expected) << c.typed;
        // Setting replaces the text instead of adding to it, under the same limit and filter.
        field.SetText(c.typed);
        EXPECT_EQ(field.GetText(), c.expected) << c.typed;
        // The next case puts its field in the same place, so this one has to be gone before the
        // next click.
        Engine::Destroy(&field.gameObject());
        Frames(1);
    }
}

TEST_F(InputFieldTest, PlaceholderShowsWhileEmptyAndCaretFollowsTheTextWhileFocused)
{
    auto& field = MakeField(100, 1000);
    Frames(1);
    EXPECT_TRUE(field.placeholder->IsEnabled());
    EXPECT_FALSE(field.caret->IsEnabled());

    Click(300, 1050);
    EXPECT_TRUE(field.caret->IsEnabled());
    // Even with no characters to measure, the caret needs a place: the text's left edge at 100 +
    // 20.
    float emptyX = field.caret->rectTransform()->WorldRect().Center().x;
    EXPECT_NEAR(emptyX, 120, 4);
    Type("小明");
    EXPECT_FALSE(field.placeholder->IsEnabled());
    auto boxes = field.textComponent->CharacterBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    auto caret = field.caret->rectTransform()->WorldRect();
    // After two characters the caret stands at the right edge of the second, and at half the
    // field's height, 1050.
    EXPECT_NEAR(caret.Left(), boxes[1].Right(), 1);
    EXPECT_NEAR(caret.Center().y, 1050, 2);

    // Blinks on real time: hidden for the second half of each period.
    Frames(40);
    EXPECT_FALSE(field.caret->IsEnabled());
    Frames(30);
    EXPECT_TRUE(field.caret->IsEnabled());

    Click(300, 300);
    EXPECT_FALSE(field.caret->IsEnabled());
}

TEST_F(InputFieldTest, NotInteractableFieldTakesNoFocusAndShowsTypedTextAsTyped)
{
    auto& field = MakeField(100, 1000);
    field.interactable = false;
    Click(300, 1050);
    EXPECT_FALSE(field.IsFocused());

    field.interactable = true;
    Click(300, 1050);
    // The tags must stay visible as typed and not turn into bold text.
    Type("<b>粗</b>");
    EXPECT_EQ(field.textComponent->DisplayedText(), "<b>粗</b>");
}

TEST_F(InputFieldTest, ScenePersistentCallsReceiveTheText)
{
    auto& source = MakeField(100, 1000);
    auto& mirror = MakeField(100, 700);
    // A call stored by target and method name, as scene files have them. It names no argument, so
    // the event has to pass on its own text.
    source.onEndEdit.persistentCalls.calls.push_back({ &mirror, "SetText" });
    Click(300, 1050);
    Type("李四");
    // Outside both fields, so the first one's edit ends and the call runs.
    Click(300, 100);
    EXPECT_EQ(mirror.GetText(), "李四");
}

TEST_F(InputFieldTest, EditingKeysWorkAtTheCaret)
{
    using Engine::KeyModifiers;
    // Key 0 means that the stroke is text; otherwise it is a key press with its modifiers.
    struct Stroke {
        int key;
        std::string text {};
        KeyModifiers modifiers { KeyModifiers::None };
    };
    struct Case {
        const char* what;
        std::vector<Stroke> strokes;
        std::string expected;
        size_t caret;
    };
    const int Left = Input::LeftKey;
    const int Right = Input::RightKey;
    // The caret is counted in characters. In "a😀b" it starts at 3, Left puts it at 2, and
    // Backspace takes the emoji and leaves it at 1. Pasting "贴c " at 1 in "ad" moves it by three
    // to 4. A bare V key brings no text of its own, so it types nothing.
    const Case cases[] {
        { "typing goes in at the caret", { { 0, "小明" }, { Left }, { 0, "大" } }, "小大明", 2 },
        { "Home and End", { { 0, "bc" }, { Input::HomeKey }, { 0, "a" }, { Input::EndKey }, { 0, "d" } }, "abcd", 4 },
        { "Backspace before the caret", { { 0, "a😀b" }, { Left }, { Input::BackspaceKey } }, "ab", 1 },
        { "Delete after the caret", { { 0, "a😀b" }, { Left }, { Left }, { Input::DeleteKey } }, "ab", 1 },
        { "Delete at the end does nothing", { { 0, "ab" }, { Input::DeleteKey } }, "ab", 2 },
        { "Backspace at the start does nothing", { { 0, "ab" }, { Input::HomeKey }, { Input::BackspaceKey } }, "ab",
            0 },
        { "arrows stop at the ends", { { 0, "ab" }, { Right }, { Left }, { Left }, { Left }, { 0, "x" } }, "xab", 1 },
        { "Ctrl+V pastes at the caret", { { 0, "ad" }, { Left }, { 'v', {}, KeyModifiers::Control } }, "a贴c d", 4 },
        { "Shift+Insert pastes", { { Input::InsertKey, {}, KeyModifiers::Shift } }, "贴c ", 3 },
        { "V alone types nothing", { { 'v' } }, "", 0 },
        { "Tab without a next field stays", { { 0, "a" }, { Input::TabKey }, { 0, "b" } }, "ab", 2 },
    };
    for (auto& c : cases) {
        auto& field = MakeField(100, 1000);
        // The clipboard's line break is no character a one-line field takes.
        Input::SetClipboardReader([] { return std::string("贴\nc "); });
        Click(300, 1050);
        // The strokes are queued first and handled in one frame, so each must already see the
        // caret and text left by the one before.
        for (auto& stroke : c.strokes) {
            if (stroke.key == 0)
                Input::QueueText(stroke.text);
            else
                Input::QueueKeyDown(stroke.key, stroke.modifiers);
        }
        Frames(1);
        EXPECT_EQ(field.GetText(), c.expected) << c.what;
        EXPECT_EQ(field.CaretPosition(), c.caret) << c.what;
        EXPECT_TRUE(field.IsFocused()) << c.what;
        // The caret stands after the character before it.
        auto boxes = field.textComponent->CharacterBoxes();
        // At position 0 there is no character on the left to measure against.
        if (c.caret > 0 && c.caret <= boxes.size()) {
            EXPECT_NEAR(field.caret->rectTransform()->WorldRect().Left(), boxes[c.caret - 1].Right(), 1) << c.what;
        }
        // Ends the edit before the field is destroyed, so the next case starts without a focused
        // field.
        field.DeactivateInputField();
        Engine::Destroy(&field.gameObject());
        Frames(1);
    }
}

TEST_F(InputFieldTest, TabAndShiftTabMoveTheFocusAndTheRestOfTheFrameFollows)
{
    auto& name = MakeField(100, 1300);
    auto& year = MakeField(100, 1000);
    auto& month = MakeField(100, 700);
    year.contentType = Engine::InputContentType::Digits;
    // The order in this list, not the place on the screen, decides where Tab goes.
    InputField::ChainForTab({ &name, &year, &month });
    Click(300, 1350);

    // One frame: the text before Tab goes into the first field, the rest into the second.
    Input::QueueText("Test");
    Input::QueueKeyDown(Input::TabKey);
    Input::QueueText("1990");
    Frames(1);
    EXPECT_EQ(name.GetText(), "Test");
    EXPECT_EQ(year.GetText(), "1990");
    EXPECT_TRUE(year.IsFocused());
    EXPECT_EQ(endEdits, (std::vector<std::string> { "Test" }));

    // A hidden field is passed over; Tab from the last comes round to the first.
    month.gameObject().SetActive(false);
    // From the year, the next would be the hidden month, so the focus passes over it and wraps
    // round to the name.
    Input::QueueKeyDown(Input::TabKey);
    Frames(1);
    EXPECT_TRUE(name.IsFocused());
    // Going back from the first field also wraps, passes over the month again and lands on the
    // year.
    Input::QueueKeyDown(Input::TabKey, Engine::KeyModifiers::Shift);
    Frames(1);
    EXPECT_TRUE(year.IsFocused());
    Input::QueueKeyDown(Input::TabKey, Engine::KeyModifiers::Shift);
    // The name already holds "Test", and text after the move is added at its end.
    Input::QueueText("!");
    Frames(1);
    EXPECT_TRUE(name.IsFocused());
    EXPECT_EQ(name.GetText(), "Test!");
    EXPECT_EQ(year.GetText(), "1990");
}

TEST_F(InputFieldTest, CompositionShowsUnderlinedAtTheCaretAndIsNeverTheText)
{
    auto& field = MakeField(100, 1000);
    auto& underline = ImageBox("Underline", &field.textComponent->gameObject(), 0, 0, 0, 0);
    underline.raycastTarget = false;
    field.compositionUnderline = &underline;
    Click(300, 1050);
    Input::QueueText("你");
    // Moves the caret before "你", so the composition has to show in front of it and not at the
    // end.
    Input::QueueKeyDown(Input::HomeKey);
    Input::QueueComposition("hao");
    Frames(1);
    EXPECT_EQ(field.GetText(), "你");
    EXPECT_EQ(field.textComponent->GetText(), "hao你");
    // One change, from the real text; the composition itself reports none.
    EXPECT_TRUE(changes.size() == 1 && changes[0] == "你");
    EXPECT_FALSE(field.placeholder->IsEnabled());
    ASSERT_TRUE(underline.IsEnabled());
    auto boxes = field.textComponent->CharacterBoxes();
    // Three letters of the composition and the one real character. The underline covers the first
    // three boxes and ends before the fourth.
    ASSERT_EQ(boxes.size(), 4u);
    auto line = underline.rectTransform()->WorldRect();
    EXPECT_NEAR(line.Left(), boxes[0].Left(), 1);
    EXPECT_NEAR(line.Right(), boxes[2].Right(), 1);
    EXPECT_LE(line.Top(), boxes[0].Bottom() + 1);
    // The caret stands after the composition.
    EXPECT_NEAR(field.caret->rectTransform()->WorldRect().Left(), boxes[2].Right(), 1);

    // The input method's result arrives as text and the composition goes.
    Input::QueueComposition("好");
    Frames(1);
    // The composition now shows the very character to come, yet the text is unchanged until it
    // arrives as typed text.
    EXPECT_EQ(field.GetText(), "你");
    Input::QueueText("好");
    Frames(1);
    // The result goes in at the caret, which is still before "你".
    EXPECT_EQ(field.GetText(), "好你");
    EXPECT_EQ(field.textComponent->GetText(), "好你");
    EXPECT_FALSE(underline.IsEnabled());

    // A composition left when the edit ends is dropped with it.
    Input::QueueComposition("ma");
    Frames(1);
    // The press elsewhere ends the edit with "ma" still open, and neither the text nor the display
    // may keep it.
    Click(300, 300);
    EXPECT_EQ(field.GetText(), "好你");
    EXPECT_EQ(field.textComponent->GetText(), "好你");
    EXPECT_FALSE(underline.IsEnabled());
}

}
}
