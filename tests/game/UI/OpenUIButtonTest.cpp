/*
 * Checks what a click on an OpenUIButton does to the form stack and to the opened form's mask,
 * once with a button that a prefab already holds and once with one assembled in the test. Both run
 * a frame before clicking, so that the component can set itself up first.
 */
#include "UI/OpenUIButton.h"

#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "game/UI/UiPackageFixture.h"

using UI::LoadMode;
using UI::UIConfig;

namespace UITests {
namespace {

using OpenUIButtonTest = UiPackageFixture;

}

TEST_F(OpenUIButtonTest, ButtonOnTheFormItOpensStacksThatFormAgain)
{
    auto* shop = Open("Assets/UI/Other/Shop.prefab");
    Frames(1);
    auto& button = shop->transform().Find("openButton")->gameObject();
    EXPECT_NE(button.GetComponent<Engine::Button>(), nullptr) << "the target is made a button";

    Click(button);
    // The same name twice shows that a form already on top is stacked again, not ignored.
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Shop", "Shop" }));
    EXPECT_FALSE(shop->UiMaskImage()->gameObject().ActiveSelf()) << "the mask was set at the first opening";
    EXPECT_EQ(shop->UiMaskImage()->color.a, 0.0f);
}

TEST_F(OpenUIButtonTest, ClickOpensTheFormWithATransparentMaskInItsLoadMode)
{
    Open(UIConfig::MenuUI);
    auto& opener = Engine::RectTransform::CreateObject(scene, "Opener", uiRoot);
    static_cast<Engine::RectTransform&>(opener.transform()).sizeDelta = { 300, 120 };
    // A high order with its own sorting puts the opener above the menu, so the click's raycast
    // meets it first.
    opener.AddComponent<Engine::Canvas>()->sortingOrder = 100;
    opener.GetComponent<Engine::Canvas>()->overrideSorting = true;
    opener.AddComponent<Engine::Image>();
    auto* open = opener.AddComponent<UI::OpenUIButton>();
    open->buttonTarget = &opener;
    open->targetUI = UIConfig::TransformUI;
    open->loadMode = LoadMode::Single;
    Frames(1);

    Click(opener);
    // Single hides the menu and takes it off the stack, yet the manager can still find it in its
    // cache.
    EXPECT_FALSE(IsShown(manager->CachedForm(UIConfig::MenuUI)));
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "TransformUI" }));
    auto* exchange = manager->GetTopUI();
    ASSERT_NE(exchange->UiMaskImage(), nullptr);
    EXPECT_TRUE(exchange->UiMaskImage()->gameObject().ActiveSelf());
    // The mask object is active but has zero alpha, so it is present without darkening what lies
    // behind.
    EXPECT_EQ(exchange->UiMaskImage()->color.a, 0.0f);
}

}
