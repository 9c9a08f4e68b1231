/*
 * Checks the resource bar against the account values it displays, first alone under a UI root and
 * then inside the running game. A write through SetValue reaches its label by way of OnValueChange
 * within the same call, so labels can be read back without a frame in between. Main::SetUserData
 * replaces the whole UserData object: a shown bar moves over at once, a hidden one when it is
 * shown again. Subscriber counts tell whether a bar has let go of the old values. The last test
 * clicks through two exchanges and reads the saved record back.
 */
#include "UI/ParameterUI.h"

#include "Account/AccountComponent.h"
#include "Core/Asset/AssetManager.h"
#include "Core/CoreComponent.h"
#include "Main.h"
#include "Resource/GameResourceComponent.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"
#include "UI/UITransform.h"
#include "app/ScratchSession.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/Prefab.h"
#include "engine/Runtime/NumberFormat.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/Instantiate.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/GameHarness.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The real resource bar piece under a UI root, with Main beside it.
class ParameterUITest : public testing::Test {
protected:
    // One frame runs before a test looks at the labels. The fatal assertion also keeps the test
    // body from running with a null bar.
    void SetUp() override
    {
        main = scene.CreateGameObject("Main").AddComponent<Main>();
        auto& uiRoot = Engine::RectTransform::CreateObject(scene, "UI");
        uiRoot.AddComponent<Engine::Canvas>();
        auto prefab = database.Load<Engine::Prefab>("DefaultPackage/Assets/UI/Parts/ResourceBar.prefab");
        bar = Engine::Instantiate(prefab->Root(), &uiRoot).GetComponent<UI::ParameterUI>();
        ASSERT_NE(bar, nullptr);
        player.Tick(1.0 / 60);
    }

    std::string Gold() const { return bar->textGold->DisplayedText(); }
    std::string Physical() const { return bar->textPhysical->DisplayedText(); }

    // A record with the two amounts set and everything else at its defaults; LocalData is filled
    // too, so neither half is null.
    static std::shared_ptr<Account::AccountBean> Record(float gold, float physical)
    {
        auto bean = std::make_shared<Account::AccountBean>();
        bean->LocalData = std::make_shared<Account::LocalAccountData>();
        bean->NetData = std::make_shared<Account::NetAccountData>();
        bean->NetData->Gold = gold;
        bean->NetData->Physical = physical;
        return bean;
    }

    // Members are destroyed in reverse order, so the session, and the bar in its scene, goes
    // before the database that loaded the prefab.
    Engine::AssetDatabase database { LR_SOURCE_ASSETS };
    ScratchSession session;
    // These references point into session and must stay declared after it.
    Engine::Scene& scene { session.Scene() };
    Engine::Player& player { session.Player() };
    // Both pointers belong to objects in the scene and dangle once those are destroyed.
    Main* main { nullptr };
    UI::ParameterUI* bar { nullptr };
};

}

TEST_F(ParameterUITest, LabelsShowEveryWriteInGeneralDecimalForm)
{
    EXPECT_EQ(Gold(), "1000");
    EXPECT_EQ(Physical(), "1000");
    struct Case {
        float value;
        const char* shown;
    };
    const Case cases[] = { { 10.35f, "10.35" }, { -5, "-5" }, { 0.5f, "0.5" }, { 100000, "100000" }, { 0, "0" } };
    for (const auto& c : cases) {
        main->UserData->Gold.SetValue(c.value);
        EXPECT_EQ(Gold(), c.shown);
        // One more than the gold, so that a label bound to the wrong value shows: for -5 the gold
        // reads -5 and the stamina -4.
        main->UserData->Physical.SetValue(c.value + 1);
        EXPECT_EQ(Physical(), Engine::FormatGeneral(c.value + 1));
    }
    // Each label follows its own value only.
    main->UserData->Physical.SetValue(7);
    // The last case left the gold at 0.
    EXPECT_EQ(Gold(), "0");
}

TEST_F(ParameterUITest, LabelsRoundToTwoDecimalsAndALongValueShrinksToFitItsPanel)
{
    // One gold to stamina, then 1000 stamina to gold, as the exchange leaves the floats.
    float physical = 1000;
    float gold = 1000;
    gold -= 1;
    // Near 1000 a float's step is about 0.00006, so the sum is 1000.04999. Taking 1000 away leaves
    // about 0.04999, which the label has to round to 0.05.
    physical += 0.05f * 1;
    physical -= 1000;
    // This side stays whole: 1000 - 1 + 20 * 1000 = 20999, which a float holds exactly.
    gold += 20 * 1000;
    main->UserData->Physical.SetValue(physical);
    main->UserData->Gold.SetValue(gold);
    EXPECT_EQ(Physical(), "0.05");
    EXPECT_EQ(Gold(), "20999");
    EXPECT_FLOAT_EQ(main->UserData->Physical.Value(), physical) << "only the label rounds";

    // Read while the short 20999 is shown, so this is the size before any shrinking.
    float designed = bar->textGold->fontSize;
    float room = bar->textGold->rectTransform()->Size().x;
    // Floats of this size lie 8 apart, so the value is already -123456792 before it is formatted.
    main->UserData->Gold.SetValue(-123456789.25f);
    EXPECT_EQ(Gold(), "-123456792");
    EXPECT_LT(bar->textGold->fontSize, designed);
    EXPECT_LE(bar->textGold->Layout().Width(), room) << "the digits stay off the icon and the + button";
    // A shorter value has to bring the designed size back exactly, so the fit must not start from
    // the size it last shrank to.
    main->UserData->Gold.SetValue(1000.05f);
    EXPECT_EQ(Gold(), "1000.05");
    EXPECT_EQ(bar->textGold->fontSize, designed);
}

TEST_F(ParameterUITest, FollowsTheAccountBoundWhileShownAndLeavesTheOldValues)
{
    // A weak pointer, because a shared one would keep the old values alive and hide a bar that
    // still holds them.
    std::weak_ptr<Game::UserData> unbound = main->UserData;
    main->SetUserData(Record(250, 40));
    player.Tick(1.0 / 60);
    EXPECT_EQ(Gold(), "250");
    EXPECT_EQ(Physical(), "40");
    EXPECT_TRUE(unbound.expired()) << "the bar no longer holds the values it left";

    main->UserData->Gold.SetValue(245);
    EXPECT_EQ(Gold(), "245");
    // The starting UserData has the bar as its one subscriber; one made from a record has the
    // record's binding as well.
    EXPECT_EQ(main->UserData->Gold.OnValueChange.Count(), 2u) << "the record's binding and the bar";
}

TEST_F(ParameterUITest, FollowsTheAccountBoundWhileHiddenWhenShownAgain)
{
    bar->gameObject().SetActive(false);
    // Held here so that the old values can still be written and counted after Main has let them
    // go.
    auto before = main->UserData;
    main->SetUserData(Record(12.5f, 3));
    // Hidden, it still follows the values it has.
    before->Gold.SetValue(9);
    EXPECT_EQ(Gold(), "9");

    // SetActive itself brings the bar over to Main's present values; no frame runs before the
    // labels are read.
    bar->gameObject().SetActive(true);
    EXPECT_EQ(Gold(), "12.5");
    EXPECT_EQ(Physical(), "3");
    EXPECT_EQ(before->Gold.OnValueChange.Count(), 0u);
    before->Gold.SetValue(1);
    EXPECT_EQ(Gold(), "12.5");
}

TEST_F(ParameterUITest, AShownBarMovesToANewUserDataTheMomentMainAnnouncesIt)
{
    auto before = main->UserData;
    main->SetUserData(Record(250, 40));
    // No frame has run: the bar heard of the replacement, it did not look for it.
    EXPECT_EQ(Gold(), "250");
    EXPECT_EQ(Physical(), "40");
    main->UserData->Physical.SetValue(39);
    EXPECT_EQ(Physical(), "39");
    // A subscription left on either old value would put this 1 into a label.
    before->Gold.SetValue(1);
    before->Physical.SetValue(1);
    EXPECT_EQ(Gold(), "250");
    EXPECT_EQ(Physical(), "39");
    EXPECT_EQ(before->Gold.OnValueChange.Count(), 0u);

    // A second replacement, again without a frame.
    main->SetUserData(Record(7, 8));
    EXPECT_EQ(Gold(), "7");
    main->UserData->Gold.SetValue(6);
    EXPECT_EQ(Gold(), "6");
}

TEST_F(ParameterUITest, DestroyingTheBarUnsubscribesBothLabels)
{
    auto values = main->UserData;
    // No record was bound in this test, so the bar is the lone subscriber of each value.
    EXPECT_EQ(values->Gold.OnValueChange.Count(), 1u);
    EXPECT_EQ(values->Physical.OnValueChange.Count(), 1u);
    Engine::Destroy(&bar->gameObject());
    // The counts are down as soon as Destroy returns, before another frame runs. From here on bar
    // must not be used.
    EXPECT_EQ(values->Gold.OnValueChange.Count(), 0u);
    EXPECT_EQ(values->Physical.OnValueChange.Count(), 0u);
    values->Gold.SetValue(5);
    player.Tick(1.0 / 60);
}

namespace {

using GameTests::GameHarness;

// Keeps the screenshots when LR_UI_SCREENSHOTS names a folder.
void Screenshot(const GameHarness& game, const std::string& name)
{
    // Without the variable nothing is saved and the test goes on; with it, a picture that cannot
    // be saved fails the test.
    if (const char* folder = std::getenv("LR_UI_SCREENSHOTS")) {
        EXPECT_TRUE(game.SaveScreenshot(std::filesystem::path(folder) / (name + ".png")));
    }
}

}

TEST(ResourceBarInTheGame, ExchangesBothWaysThroughTheBarAndSavesTheRecord)
{
    GameHarness game;
    game.Frames(10);
    ASSERT_NE(Core::Asset::AssetManager::Package(), nullptr);
    if (!Main::Instance())
        game.scene().CreateGameObject("Main").AddComponent<Main>();

    // Entering the game with a new account.
    auto account = Core::CoreComponent::AccountComponent();
    account->accountSystem.CreateAndSaveGameData();
    Main::Instance()->SetUserData(account->GetAccountData());
    Core::CoreComponent::GameResourceComponent()->Init();

    // The start screen gives way, as entering the game closes it; the bar
    // stands in for the menu as the bottom form.
    auto manager = Core::CoreComponent::UIManager();
    // The top form is asked for again after each close, so the loop ends when no form is left.
    while (auto* top = manager->GetTopUI())
        manager->CloseUI(top);
    auto bar = Core::Asset::AssetManager::LoadAssetSync<Engine::Prefab>("Assets/UI/Parts/ResourceBar.prefab");
    ASSERT_NE(Core::CoreComponent::UIManager()->InstantiateUI(bar->Root(), UI::LoadMode::Additive), nullptr);
    int exchanges = 0;

    // The stamina button opens the form that pays with gold, so its maximum is the 1000 gold held.
    game.Run("frames 1\n"
             "expect-text textGold 1000\n"
             "expect-text textPhysical 1000\n"
             "click physicalButton\n"
             "expect-visible TransformUI\n"
             "expect-text titleText 获得体力\n"
             "expect-visible describe1Text\n"
             "expect-text maxNumText 1000\n");
    auto* exchange = game.Get<UI::UITransform>("/UI/TransformUI");
    ASSERT_NE(exchange, nullptr);
    exchange->onExchanged.Add([&] { ++exchanges; });

    // The slider pressed at its right end: everything held.
    auto slider = static_cast<const Engine::RectTransform&>(game.Find("transformSlider")->transform()).WorldRect();
    // Four units inside the right edge, so the point lies on the slider and still selects the full
    // amount. Press and release go into separate frames.
    Engine::Input::QueuePointerDown(slider.x + slider.width - 4, slider.y + slider.height / 2);
    game.Frames(1);
    Engine::Input::QueuePointerUp(slider.x + slider.width - 4, slider.y + slider.height / 2);
    game.Run("frames 1\n"
             "expect-text numText 1000\n"
             "expect-text transformMessageText 消耗金币1000 获得体力50\n");
    Screenshot(game, "TransformUI-Physical");
    // At 0.05 stamina for one gold, 1000 gold buys 50: gold drops to 0 and stamina rises to 1050.
    // The form stays open and its maximum follows the gold down to 0.
    game.Run("click transformButton\n"
             "expect-text textGold 0\n"
             "expect-text textPhysical 1050\n"
             "expect-text maxNumText 0\n"
             "expect-text numText 0\n"
             "click closeButton\n"
             "expect-hidden TransformUI\n"
             "click goldButton\n"
             "expect-text titleText 获得金币\n"
             "expect-hidden lastTimeText\n"
             "expect-text maxNumText 1050\n"
             "click addButton\n"
             "click addButton\n"
             "expect-text transformMessageText 消耗体力2 获得金币40\n");
    Screenshot(game, "TransformUI-Gold");
    // The other way one stamina pays 20 gold, so the two clicks on add give 2 stamina for 40 gold
    // and leave 1048.
    game.Run("click transformButton\n"
             "expect-text textGold 40\n"
             "expect-text textPhysical 1048\n"
             "key-release 27\n"
             "expect-hidden TransformUI\n"
             "frames 2\n");
    // The listener was added once, before the first exchange; it hears the second because closing
    // the form does not destroy it.
    EXPECT_EQ(exchanges, 2);
    EXPECT_EQ(game.Get<UI::UITransform>("/UI/TransformUI"), exchange) << "one cached form";

    // The save is written on the writer thread.
    account->accountSystem.WaitForSaves();
    // A second AccountSystem does the loading, so the amounts come from the save and not from the
    // first one's memory.
    Account::AccountSystem reader;
    auto saved = reader.LoadNetData("", true);
    ASSERT_NE(saved, nullptr);
    EXPECT_FLOAT_EQ(saved->Gold, 40);
    EXPECT_FLOAT_EQ(saved->Physical, 1048);
}
