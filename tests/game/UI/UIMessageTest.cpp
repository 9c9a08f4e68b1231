/*
 * Checks the message dialog as the UI manager shows it: its close event, its text, its place in
 * the stack of forms, and a notice that outlasts later messages. Clicks are queued as input and
 * take effect on the next frame; the results are then read from the stack's names, bottom first,
 * and the dialog's active flag. The manager shows the same dialog again after a close, so a
 * pointer taken at the first opening still serves for the second. The last test builds a dialog by
 * hand, outside the manager and its stack.
 */
#include "UI/UIMessage.h"

#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "game/UI/UiPackageFixture.h"

using UI::UIConfig;

namespace UITests {
namespace {

class UIMessageTest : public UiPackageFixture {
protected:
    // Takes the dialog from the top of the stack, so it relies on the new message being the
    // topmost form. The result is null if that form has no UIMessage.
    UI::UIMessage* OpenMessage(const std::string& text)
    {
        manager->OpenMessageUI(text);
        return manager->GetTopUI()->GetComponent<UI::UIMessage>();
    }
};

}

TEST_F(UIMessageTest, CloseButtonRaisesOnCloseEventThenClosesTheDialog)
{
    Open(UIConfig::MenuUI);
    auto* message = OpenMessage("体力不足，请稍后再来");
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->closeButton);
    Frames(1);

    std::vector<bool> shownWhenRaised;
    // Recording the active flag at the moment of the event tests order and count together: one
    // true entry means one call, made while the dialog was still shown.
    message->onCloseEvent.Add([&] { shownWhenRaised.push_back(message->gameObject().ActiveSelf()); });
    Click(message->closeButton->gameObject());
    EXPECT_EQ(shownWhenRaised, (std::vector<bool> { true })) << "subscribers run before the dialog closes";
    EXPECT_FALSE(message->gameObject().ActiveSelf());
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));

    // Shown again from the cache, it keeps its one handler.
    OpenMessage("金币不足");
    Frames(1);
    Click(message->closeButton->gameObject());
    EXPECT_EQ(shownWhenRaised.size(), 2u);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
}

TEST_F(UIMessageTest, ClosingADialogOpenedTwiceLeavesNoEntryForTheBackKeyToSwallow)
{
    Open(UIConfig::MenuUI);
    OpenMessage("第一条");
    // The second message reuses the dialog that is already open, so one click has to clear
    // whatever both openings put on the stack.
    auto* message = OpenMessage("第二条");
    Frames(1);
    Click(message->closeButton->gameObject());
    EXPECT_FALSE(message->gameObject().ActiveSelf());
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
    Engine::Input::QueueKeyUp(Engine::Input::EscapeKey);
    Frames(1);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main", "ExitUI" })) << "the first back press acts";
}

TEST_F(UIMessageTest, SetMessageReplacesTheText)
{
    auto* message = OpenMessage("第一条");
    message->SetMessage("第二条");
    EXPECT_EQ(message->m_Messeage->DisplayedText(), "第二条");
}

// A notice that progress is not being saved must not be lost to a win message
// or a change of screen that comes before the player has read it.
TEST_F(UIMessageTest, ANoticeStaysAboveLaterMessagesAndFormsUntilThePlayerClosesIt)
{
    Open(UIConfig::MenuUI);
    manager->OpenNoticeUI("进度未能保存");
    manager->OpenMessageUI("获得金币:50");
    auto* message = manager->GetTopUI()->GetComponent<UI::UIMessage>();
    ASSERT_NE(message, nullptr);
    // The later message joins the notice after a blank line instead of replacing it.
    EXPECT_EQ(message->m_Messeage->GetText(), "进度未能保存\n\n获得金币:50");

    struct Case {
        const char* name;
        UI::LoadMode mode;
    };
    // Both cases run on the same open dialog, so the notice has to survive an added form first and
    // then a load that replaces the others.
    for (auto c :
        { Case { "added above", UI::LoadMode::Additive }, Case { "replacing every form", UI::LoadMode::Single } }) {
        SCOPED_TRACE(c.name);
        Open(UIConfig::GameUI, c.mode);
        ASSERT_FALSE(StackNames().empty());
        EXPECT_EQ(StackNames().back(), "MessageUI");
        EXPECT_TRUE(message->gameObject().ActiveSelf());
        // Position 0 means the text still begins with the notice, whatever follows it.
        EXPECT_EQ(message->m_Messeage->GetText().find("进度未能保存"), 0u);
    }

    Frames(1);
    Click(message->closeButton->gameObject());
    EXPECT_FALSE(message->gameObject().ActiveSelf());
    manager->OpenMessageUI("金币不足");
    EXPECT_EQ(message->m_Messeage->GetText(), "金币不足") << "once closed, the notice is gone";
    Open(UIConfig::MenuUI, UI::LoadMode::Single);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" })) << "a message is not carried over";
}

TEST_F(UIMessageTest, DialogWithoutAFormComponentStaysOpen)
{
    auto& dialog = Engine::RectTransform::CreateObject(scene, "Dialog", uiRoot);
    auto& buttonObject = Engine::RectTransform::CreateObject(scene, "closeButton", &dialog);
    buttonObject.AddComponent<Engine::Image>();
    auto* message = dialog.AddComponent<UI::UIMessage>();
    message->closeButton = buttonObject.AddComponent<Engine::Button>();
    int raised = 0;
    message->onCloseEvent.Add([&] { ++raised; });
    Frames(1);

    // Invoked directly, since this dialog is in no stack and needs no raycast. The event is still
    // raised once, but the object stays active.
    message->closeButton->onClick.Invoke();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(dialog.ActiveSelf());
}

}
