/*
 * Drives the exit dialog over the menu with simulated clicks. With only the menu on the stack,
 * CloseTopUI brings up the dialog instead of closing the menu, so both tests open the menu and
 * then call it.
 */
#include "UI/UIExit.h"

#include "game/UI/UiPackageFixture.h"

using UI::UIConfig;

namespace UITests {
namespace {

using UIExitTest = UiPackageFixture;

}

TEST_F(UIExitTest, CancelClosesTheDialogAndConfirmQuits)
{
    Open(UIConfig::MenuUI);
    manager->CloseTopUI();
    auto* exit = manager->GetTopUI();
    ASSERT_EQ(exit->Path(), UIConfig::ExitUI);
    Frames(1);

    Click(exit->transform().Find("Panel/cancelButton")->gameObject());
    EXPECT_FALSE(exit->gameObject().ActiveSelf());
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    // `exit` is used again below, so cancelling must have hidden the form, not destroyed it.
    manager->CloseTopUI();
    Frames(1);
    Click(exit->transform().Find("Panel/confirmButton")->gameObject());
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

TEST_F(UIExitTest, DialogBlocksTheMenuBeneath)
{
    auto* menu = Open(UIConfig::MenuUI);
    manager->CloseTopUI();
    Frames(1);
    Click(menu->transform().Find("backButton")->gameObject());
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main", "ExitUI" }));
}

}
