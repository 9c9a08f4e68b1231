/*
 * Opens windows through the package fixture, clicks the menu's back button and compares the names
 * on the window stack; a `UIBack` on an object without a button must leave that stack alone.
 */
#include "UIBack.h"

#include "game/UI/UiPackageFixture.h"

using UI::UIConfig;

namespace UITests {
namespace {

using UIBackTest = UiPackageFixture;

}

TEST_F(UIBackTest, BackButtonPerformsTheBackAction)
{
    auto* menu = Open(UIConfig::MenuUI);
    Frames(1);
    auto& backButton = menu->transform().Find("backButton")->gameObject();

    Open(UIConfig::TransformUI);
    // The first click only closes TransformUI; the second finds the menu alone.
    Click(backButton);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
    Click(backButton);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main", "ExitUI" })) << "alone, the menu opens the exit dialog";
}

TEST_F(UIBackTest, WithoutAButtonNothingIsSubscribed)
{
    Open(UIConfig::MenuUI);
    scene.CreateGameObject("Back").AddComponent<UIBack>();
    Frames(1);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
}

}
