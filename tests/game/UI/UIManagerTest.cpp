/*
 * Tests the UI manager, which keeps a stack of open forms and a cache of forms by path. An
 * additive opening puts a form on top, while a single one first hides and removes what is stacked.
 * Forms opened by path reuse one cached object, whereas templates are copied each time. The tests
 * drive these calls and then compare stack names, sorting orders, sibling positions and
 * visibility. A table of starting stacks at the end covers the back action, which depends on
 * whether the top form is alone.
 */
#include "UI/UIManager.h"

#include "UI/UIMask.h"
#include "UI/UIMessage.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/UI/UiPackageFixture.h"

using UI::LoadMode;
using UI::MaskType;
using UI::UIComponent;
using UI::UIConfig;
using UI::UIManager;

namespace UITests {
namespace {

const std::string ShopUI = "Assets/UI/Other/Shop.prefab";

class UIManagerTest : public UiPackageFixture {
protected:
    // The children of `object` that carry a mask copy.
    static int MaskCount(const Engine::GameObject& object)
    {
        // Looks at direct children only, which is where the manager places the mask.
        int count = 0;
        for (size_t i = 0; i < object.ChildCount(); ++i)
            count += object.GetChild(i).GetComponent<UI::UIMask>() ? 1 : 0;
        return count;
    }

    // Tells one reused form from two copies. The stack names cannot do that, since the same object
    // may be stacked twice.
    int RootChildrenNamed(const std::string& name) const
    {
        int count = 0;
        for (size_t i = 0; i < uiRoot->ChildCount(); ++i)
            count += uiRoot->GetChild(i).Name() == name ? 1 : 0;
        return count;
    }

    // Read from the asset instead of being written out here, so the colour checks follow the asset
    // when it changes.
    static Engine::Color MaskAssetColour()
    {
        return Core::Asset::AssetManager::LoadAssetSync<UI::UIMask>(UIConfig::MaskUI)
            ->GetComponent<Engine::Image>()
            ->color;
    }

    // A hidden scene object with a canvas, to be opened as a template.
    Engine::Canvas& MakeTemplate(const std::string& name)
    {
        auto& object = Engine::RectTransform::CreateObject(scene, name);
        // Hidden before the canvas is added, so the template itself never shows; the copies made
        // from it are expected to be active.
        object.SetActive(false);
        return *object.AddComponent<Engine::Canvas>();
    }
};

}

TEST_F(UIManagerTest, CreationFindsTheUiRootAndBecomesTheInstance)
{
    EXPECT_EQ(UIManager::Instance(), manager);
    EXPECT_EQ(manager->UiRoot(), uiRoot);
    EXPECT_EQ(manager->GetTopUI(), nullptr);
}

// A plain TEST, because the fixture already supplies a UI root and this case needs a scene without
// one.
TEST(UIManagerCreationTest, CreatesTheUiRootWhenTheSceneHasNone)
{
    Engine::Time::Reset();
    Engine::Scene scene;
    auto* manager = scene.CreateGameObject("Services").AddComponent<UIManager>();
    ASSERT_NE(manager->UiRoot(), nullptr);
    EXPECT_EQ(scene.Find("/UI"), manager->UiRoot());
    EXPECT_EQ(UIManager::Instance(), manager);
}

TEST_F(UIManagerTest, SecondManagerRemovesItselfAndDestroyingItKeepsTheInstance)
{
    auto& other = scene.CreateGameObject("OtherManager");
    auto* second = other.AddComponent<UIManager>();
    // Read before the next frame runs, as the second manager has already asked for its own
    // destruction. The pointer must not be used after Frames(1).
    EXPECT_EQ(second->UiRoot(), uiRoot) << "the second manager still found the root before leaving";
    EXPECT_TRUE(other.IsDestroyed());
    Frames(1);
    EXPECT_EQ(UIManager::Instance(), manager);

    // Only the manager that holds the instance clears it, and it does so at once, without a frame
    // in between.
    Engine::Destroy(&manager->gameObject());
    EXPECT_EQ(UIManager::Instance(), nullptr);
}

TEST_F(UIManagerTest, FormOpenedByPathIsCachedUnderTheUiRootWithItsPath)
{
    auto* shop = Open(ShopUI);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->gameObject().Parent(), uiRoot);
    EXPECT_EQ(shop->Path(), ShopUI);
    EXPECT_EQ(manager->CachedForm(ShopUI), shop);
    EXPECT_TRUE(shop->OverrideSorting());
    EXPECT_EQ(manager->GetTopUI(), shop);

    // Siblings are drawn in index order, so a mask at index 0 lies behind the rest of the form's
    // content.
    auto& mask = shop->gameObject().GetChild(0);
    EXPECT_NE(mask.GetComponent<UI::UIMask>(), nullptr) << "the mask is the form's first child";
    EXPECT_EQ(shop->UiMaskImage(), mask.GetComponent<Engine::Image>());
    // The mask is created even for a form opened without one; it is merely left inactive.
    EXPECT_FALSE(mask.ActiveSelf());
}

TEST_F(UIManagerTest, SamePathOpenedTwiceIsOneFormStackedTwiceAndCloseRemovesOnlyTheUpperEntry)
{
    auto* menu = Open(UIConfig::MenuUI);
    auto* first = Open(ShopUI);
    auto* second = Open(ShopUI);
    EXPECT_EQ(first, second);
    EXPECT_EQ(RootChildrenNamed("Shop"), 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main", "Shop", "Shop" }));

    // Both upper entries point at the same object, so removing one of them also hides the form
    // that the other still names.
    manager->CloseUI(first);
    EXPECT_FALSE(IsShown(first));
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main", "Shop" })) << "the hidden lower entry stays";

    // Two entries are left, Main and the hidden Shop, so this is an ordinary close of the top form
    // and not the special action for a lone one.
    manager->CloseTopUI();
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
    EXPECT_TRUE(IsShown(menu));
    EXPECT_EQ(menu->SortingOrder(), 0);
    EXPECT_EQ(manager->CachedForm(ShopUI), first) << "closing never drops the cache";
}

TEST_F(UIManagerTest, SingleHidesTheStackedFormsAndOverTheOnlyFormLeavesItAloneAtOrderZero)
{
    auto* menu = Open(UIConfig::MenuUI);
    auto* exchange = Open(UIConfig::TransformUI);
    auto* start = Open(UIConfig::StartUI, LoadMode::Single);
    EXPECT_FALSE(IsShown(menu));
    EXPECT_FALSE(IsShown(exchange));
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "StartUI" }));

    // The form being opened is also the one that Single clears away, so it has to be shown again
    // after being hidden and must end up stacked once.
    EXPECT_EQ(Open(UIConfig::StartUI, LoadMode::Single), start);
    EXPECT_TRUE(IsShown(start));
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "StartUI" }));
    EXPECT_EQ(start->SortingOrder(), 0);
}

TEST_F(UIManagerTest, EnableMaskCountsOnlyAtTheFirstOpeningWhileTheAlphaIsReappliedEachTime)
{
    // The two flags are opposites in each case, so the mask's active state shows which opening
    // decided it. Shop is first opened with a mask and keeps it, while TransformUI starts without
    // one and never gains it.
    struct Case {
        std::string path;
        bool firstMask;
        bool laterMask;
    };
    const Case cases[] = { { ShopUI, true, false }, { UIConfig::TransformUI, false, true } };
    const Engine::Color asset = MaskAssetColour();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto* form
            = manager->LoadUIFormPathAsync<UIComponent>(c.path, c.firstMask, MaskType::Opaque, LoadMode::Additive);
        Engine::Image* mask = form->UiMaskImage();
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->gameObject().ActiveSelf(), c.firstMask);
        // Red, green and blue come from the mask asset; the mask type decides only the alpha.
        EXPECT_EQ(mask->color, (Engine::Color { asset.r, asset.g, asset.b, 1.0f }));

        // Starting from Opaque, the alpha goes 1, 0.5, 0 and back to 1. Every step changes it, so
        // an opening that failed to apply its type would be noticed.
        const std::pair<MaskType, float> reopenings[]
            = { { MaskType::Translucent, 0.5f }, { MaskType::Transparent, 0.0f }, { MaskType::Opaque, 1.0f } };
        for (auto [maskType, alpha] : reopenings) {
            manager->CloseUI(form);
            manager->LoadUIFormPathAsync<UIComponent>(c.path, c.laterMask, maskType, LoadMode::Additive);
            EXPECT_EQ(mask->gameObject().ActiveSelf(), c.firstMask);
            EXPECT_EQ(mask->color, (Engine::Color { asset.r, asset.g, asset.b, alpha }));
        }
        EXPECT_EQ(MaskCount(form->gameObject()), 1) << "reopening places no second mask";
    }
}

TEST_F(UIManagerTest, TemplateFormKeepsTheMaskAssetColourAndIsCopiedEachTime)
{
    auto& popup = MakeTemplate("Popup");
    auto* first = manager->InstantiateUI(popup, true, MaskType::Transparent, LoadMode::Additive);
    auto* second = manager->InstantiateUI(popup, LoadMode::Additive);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, &popup);
    EXPECT_FALSE(popup.gameObject().ActiveSelf()) << "the template itself is left alone";

    auto* form = first->GetComponent<UIComponent>();
    ASSERT_NE(form, nullptr) << "a root without a form component gets one";
    EXPECT_EQ(form->Path(), "");
    EXPECT_EQ(manager->CachedForm(""), nullptr);
    EXPECT_EQ(form->UiMaskImage(), nullptr) << "a template form's mask is not registered";
    auto& mask = first->gameObject().GetChild(0);
    ASSERT_NE(mask.GetComponent<UI::UIMask>(), nullptr);
    EXPECT_TRUE(mask.ActiveSelf());
    // Transparent sets alpha 0 on a form opened by path, but a template copy keeps the asset's own
    // alpha.
    EXPECT_EQ(mask.GetComponent<Engine::Image>()->color, MaskAssetColour());
    EXPECT_FALSE(second->gameObject().GetChild(0).ActiveSelf()) << "the short form opens without a mask";

    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Popup", "Popup" }));
    // Each copy has its own canvas, so the two entries can hold different orders, unlike one
    // cached form stacked twice.
    EXPECT_EQ(StackOrders(), (std::vector<int> { 0, 1 }));
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    EXPECT_TRUE(second->gameObject().ActiveSelf());
}

TEST_F(UIManagerTest, ClosingTheBottomFormKeepsTheOthersInOrderAndRenumbers)
{
    auto* menu = Open(UIConfig::MenuUI);
    auto* exchange = Open(UIConfig::TransformUI);
    manager->OpenMessageUI("金币不足");
    auto* message = manager->GetTopUI();
    EXPECT_EQ(StackOrders(), (std::vector<int> { 0, 1, 2 }));

    // Closes from the bottom, so the two forms above move down from orders 1 and 2 to 0 and 1.
    manager->CloseUI(&menu->gameObject());
    EXPECT_FALSE(IsShown(menu));
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "TransformUI", "MessageUI" }));
    EXPECT_EQ(StackOrders(), (std::vector<int> { 0, 1 }));
    // The closed menu is hidden but still a child of the root, so it has to give up the first
    // position for this to be 0.
    EXPECT_EQ(exchange->transform().GetSiblingIndex(), 0u);
    EXPECT_LT(exchange->transform().GetSiblingIndex(), message->transform().GetSiblingIndex());

    // A hidden form shown again moves to its new place in the drawing order.
    Open(UIConfig::MenuUI);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "TransformUI", "MessageUI", "Main" }));
    EXPECT_EQ(StackOrders(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_GT(menu->transform().GetSiblingIndex(), message->transform().GetSiblingIndex());
}

TEST_F(UIManagerTest, ClosingAFormThatIsNotStackedHidesItAndKeepsTheStack)
{
    Open(UIConfig::MenuUI);
    auto* shop = Open(ShopUI);
    manager->CloseUI(shop);
    // Shown behind the manager's back: the form is visible but has no stack entry. The second
    // close must hide it without taking Main off in its place.
    shop->gameObject().SetActive(true);
    manager->CloseUI(shop);
    EXPECT_FALSE(IsShown(shop));
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
}

TEST_F(UIManagerTest, PreloadLeavesTheFormCachedAndHiddenOffTheStack)
{
    Open(UIConfig::MenuUI);
    manager->PreLoadUIFormPath(ShopUI);
    // A preloaded form can be found in the cache like an opened one, so being cached does not mean
    // being open.
    auto* shop = manager->CachedForm(ShopUI);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(IsShown(shop));
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
}

TEST_F(UIManagerTest, MessagesWhileTheDialogIsShownReplaceItsTextAndStackItOnce)
{
    struct Case {
        const char* name;
        // Opened over the menu before the last message; "message" is a message.
        std::vector<std::string> before;
        std::vector<std::string> stackAfter;
    };
    // In the last case the dialog lies under Shop when the new message arrives. Main, MessageUI,
    // Shop must become Main, Shop, MessageUI, with the dialog moved up and not stacked a second
    // time.
    const Case cases[] = {
        { "TwoInARow", { "message" }, { "Main", "MessageUI" } },
        { "FiveInARow", { "message", "message", "message", "message" }, { "Main", "MessageUI" } },
        { "ShownUnderAnotherForm", { "message", ShopUI }, { "Main", "Shop", "MessageUI" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Single clears whatever the previous case left on the stack. The dialog stays cached
        // between cases, so the later ones reuse it.
        Open(UIConfig::MenuUI, LoadMode::Single);
        for (const auto& path : c.before) {
            if (path == "message")
                manager->OpenMessageUI("体力不足，请稍后再来");
            else
                Open(path);
        }
        manager->OpenMessageUI("金币不足");
        EXPECT_EQ(RootChildrenNamed("MessageUI"), 1);
        EXPECT_EQ(StackNames(), c.stackAfter);
        auto* message = manager->GetTopUI()->GetComponent<UI::UIMessage>();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->m_Messeage->GetText(), "金币不足");
        // Orders count up from 0 without gaps, so with three forms the dialog has order 2 and Shop
        // drops to 1.
        EXPECT_EQ(manager->GetTopUI()->SortingOrder(), static_cast<int>(c.stackAfter.size()) - 1) << "in front";

        // One close takes the dialog away; the next back action acts on the form beneath it.
        message->GetComponent<UIComponent>()->Close();
        auto below = c.stackAfter;
        below.pop_back();
        EXPECT_EQ(StackNames(), below);
        // A dialog stacked twice would leave a hidden entry behind after one close, as happens
        // with Shop when it is opened twice.
        for (auto* form : manager->Stack())
            EXPECT_TRUE(IsShown(form)) << form->gameObject().Name();
    }
}

TEST_F(UIManagerTest, LoadFailureWithSingleHasAlreadyEmptiedTheStack)
{
    auto* menu = Open(UIConfig::MenuUI);
    auto* shop = Open(ShopUI);
    // Counted before the failing load, to show that no half-made object stays under the root.
    size_t children = uiRoot->ChildCount();
    try {
        // Single hides and removes the stacked forms before it loads the new one. When the load
        // throws, they are not brought back, so a caller that catches the exception is left with
        // no open form.
        Open("Assets/UI/Missing.prefab", LoadMode::Single);
        FAIL() << "a missing form must fail";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Engine.Prefab:Assets/UI/Missing.prefab加载失败！");
    }
    EXPECT_TRUE(manager->Stack().empty());
    EXPECT_FALSE(IsShown(menu));
    EXPECT_FALSE(IsShown(shop));
    EXPECT_EQ(manager->CachedForm("Assets/UI/Missing.prefab"), nullptr);
    EXPECT_EQ(uiRoot->ChildCount(), children);
}

TEST_F(UIManagerTest, RequestedKindTheRootLacksIsNullAndTheFormOpensAnyway)
{
    // Null means only that the root has no component of the requested type. The form is still
    // loaded, cached and shown, so a caller cannot take null as a failure to open.
    EXPECT_EQ(manager->LoadUIFormPathAsync<UI::UIMessage>(UIConfig::GameUI, LoadMode::Additive), nullptr);
    auto* game = manager->CachedForm(UIConfig::GameUI);
    ASSERT_NE(game, nullptr) << "a root without a form component gets one";
    EXPECT_EQ(game->Path(), UIConfig::GameUI);
    EXPECT_TRUE(IsShown(game));

    // Without a type argument the call returns the form's root object instead of a component.
    Engine::GameObject* menu = manager->LoadUIFormPathAsync(UIConfig::MenuUI, LoadMode::Additive);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Name(), "Main");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "Main" }));
}

TEST_F(UIManagerTest, SettingsOpenAdditively)
{
    Open(UIConfig::StartUI);
    manager->OpenSettingUI();
    // StartUI stays on the stack beneath the settings, so closing them leads back to it.
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "StartUI", "UISetting" }));
}

TEST_F(UIManagerTest, BackKeyRunsTheBackActionInTheFrameItIsReleased)
{
    Engine::Input::QueueKeyDown(Engine::Input::EscapeKey);
    Engine::Input::QueueKeyUp(Engine::Input::EscapeKey);
    Frames(1);
    EXPECT_TRUE(manager->Stack().empty()) << "before any form is open the key does nothing";

    Open(UIConfig::MenuUI);
    Engine::Input::QueueKeyDown(Engine::Input::EscapeKey);
    Frames(1);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" })) << "pressing alone does nothing";
    Engine::Input::QueueKeyUp(Engine::Input::EscapeKey);
    Frames(1);
    // Main is alone, so the back action adds the exit dialog on top instead of closing the menu.
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main", "ExitUI" }));
    Frames(2);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main", "ExitUI" })) << "one release, one back action";

    Engine::Input::QueueKeyDown('a');
    Engine::Input::QueueKeyUp('a');
    Frames(1);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main", "ExitUI" }));
    // A press and release queued for the same frame still count as one release. ExitUI is on top
    // of Main here, so it is simply closed.
    Engine::Input::QueueKeyDown(Engine::Input::EscapeKey);
    Engine::Input::QueueKeyUp(Engine::Input::EscapeKey);
    Frames(1);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
}

namespace {

struct BackCase {
    const char* name;
    // Paths in opening order, or the word "template" for a copy of a scene object. The two lists
    // below hold object names instead of paths.
    std::vector<std::string> opened;
    std::vector<std::string> stackAfter;
    std::vector<std::string> hiddenAfter;
};

// Keeps the parameter shown in test listings down to the case name.
void PrintTo(const BackCase& c, std::ostream* os)
{
    *os << c.name;
}

class BackActionTest : public UIManagerTest, public testing::WithParamInterface<BackCase> { };

}

TEST_P(BackActionTest, ClosesTheTopFormOrOpensWhatALoneFormLeadsTo)
{
    const BackCase& c = GetParam();
    for (const auto& path : c.opened) {
        if (path == "template")
            manager->InstantiateUI(MakeTemplate("Popup"), LoadMode::Additive);
        else
            Open(path);
    }
    std::vector<int> ordersBefore = StackOrders();

    manager->CloseTopUI();
    EXPECT_EQ(StackNames(), c.stackAfter);
    for (const auto& name : c.hiddenAfter) {
        // The lookup has to succeed for an inactive child too: a closed form is hidden under the
        // root, not destroyed.
        auto* object = uiRoot->transform().Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_FALSE(object->gameObject().ActiveSelf()) << name;
    }
    for (auto* form : manager->Stack())
        EXPECT_TRUE(IsShown(form)) << form->gameObject().Name();
    // With two or more forms the action only removes the top one, so orders 0, 1, 2 become 0, 1. A
    // lone form leads to another being opened, and then there is nothing to compare.
    if (c.opened.size() >= 2) {
        ordersBefore.pop_back();
        EXPECT_EQ(StackOrders(), ordersBefore) << "the forms beneath keep their orders";
    }
}

// Menu and start screen, when alone, stay and get the exit dialog on top. A lone game screen gives
// way to the menu, while a lone exchange form or template copy gives way to the game screen. An
// empty stack stays empty.
INSTANTIATE_TEST_SUITE_P(Stacks, BackActionTest,
    testing::Values(BackCase { "MenuAndExit", { UIConfig::MenuUI, UIConfig::ExitUI }, { "Main" }, { "ExitUI" } },
        BackCase { "MenuExchangeAndMessage", { UIConfig::MenuUI, UIConfig::TransformUI, UIConfig::UIMessage },
            { "Main", "TransformUI" }, { "MessageUI" } },
        BackCase { "MenuAlone", { UIConfig::MenuUI }, { "Main", "ExitUI" }, {} },
        BackCase { "StartAlone", { UIConfig::StartUI }, { "StartUI", "ExitUI" }, {} },
        BackCase { "GameAlone", { UIConfig::GameUI }, { "Main" }, { "Game" } },
        BackCase { "ExchangeAlone", { UIConfig::TransformUI }, { "Game" }, { "TransformUI" } },
        BackCase { "TemplateAlone", { "template" }, { "Game" }, { "Popup" } }, BackCase { "Empty", {}, {}, {} }),
    [](const testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

}
