/*
 * Drives the exchange form through its slider, step buttons, exchange button and mode switch, then
 * reads back its texts and Main's two holdings. The fixture puts the form's prefab into a scene
 * that already has Main, the resource component and the core component, and counts the form's
 * exchange notifications. Tests usually set the holdings first and the mode second, because
 * setting the mode makes the form take up new holdings. One stamina trades for 20 gold in both
 * directions: "Physical" spends gold to get stamina, and "Gold" spends stamina to get gold.
 */
#include "UI/UITransform.h"

#include "Core/CoreComponent.h"
#include "Main.h"
#include "Resource/GameResourceComponent.h"
#include "app/ScratchSession.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/Prefab.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/Instantiate.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The real exchange form over Main, the resource component and the registry,
// without an account: the bounds are Main's holdings.
class UITransformTest : public testing::Test {
protected:
    // The form sets itself up from the holdings as soon as it is shown, so Main and the resource
    // component are created and initialised before the prefab is instantiated.
    void SetUp() override
    {
        main = scene.CreateGameObject("Main").AddComponent<Main>();
        resources = scene.CreateGameObject("GameResourceComponent").AddComponent<Resource::GameResourceComponent>();
        scene.CreateGameObject("Core").AddComponent<Core::CoreComponent>();
        resources->Init();

        auto& uiRoot = Engine::RectTransform::CreateObject(scene, "UI");
        uiRoot.AddComponent<Engine::Canvas>();
        auto prefab = database.Load<Engine::Prefab>("DefaultPackage/Assets/UI/TransformUI.prefab");
        ui = Engine::Instantiate(prefab->Root(), &uiRoot).GetComponent<UI::UITransform>();
        ASSERT_NE(ui, nullptr);
        ui->onExchanged.Add([this] { ++exchanges; });
    }

    Game::UserData& UserData() { return *main->UserData; }
    // Changes the holdings without telling the form. Follow it with SetMode or a new showing, or
    // the form may still stand at an amount chosen from the old holdings.
    void Hold(float gold, float physical)
    {
        UserData().Gold.SetValue(gold);
        UserData().Physical.SetValue(physical);
    }
    static std::string Shown(const Engine::Ref<Engine::Text>& text) { return text->DisplayedText(); }
    static bool IsShown(const Engine::Ref<Engine::Text>& text) { return text->gameObject().ActiveSelf(); }
    // A tick is half a second long, so Frames(10) moves the countdown by five seconds.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            player.Tick(0.5);
    }

    Engine::AssetDatabase database { LR_SOURCE_ASSETS };
    // The session must stay declared above scene and player: both are references taken from it,
    // and members are initialised in declaration order.
    ScratchSession session;
    Engine::Scene& scene { session.Scene() };
    Engine::Player& player { session.Player() };
    Main* main { nullptr };
    Resource::GameResourceComponent* resources { nullptr };
    UI::UITransform* ui { nullptr };
    int exchanges { 0 };
};

}

TEST_F(UITransformTest, TheSliderChoosesAWholeAmountWithinTheHoldingsOfTheMode)
{
    struct Case {
        const char* mode;
        float gold;
        float physical;
        float slider;
        int32_t amount;
        const char* message;
        const char* maximum;
    };
    // The amount is the slider's share of the holding, rounded down: 0.55 of 10 is 5.5, which
    // gives 5. The maximum label keeps the fraction, so 37.5 is shown although at most 37 can be
    // spent.
    const Case cases[] = {
        { "Physical", 1000, 7, 1, 1000, "消耗金币1000 获得体力50", "1000" },
        { "Gold", 3, 37.5f, 1, 37, "消耗体力37 获得金币740", "37.5" },
        { "Gold", 0, 10, 0.55f, 5, "消耗体力5 获得金币100", "10" },
        { "Physical", 10.35f, 0, 1, 10, "消耗金币10 获得体力0.5", "10.35" },
        // Holdings below zero leave nothing to spend.
        { "Physical", -5, 100, 1, 0, "消耗金币0 获得体力0", "-5" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.message);
        Hold(c.gold, c.physical);
        ui->SetMode(c.mode);
        ui->transformSlider->SetValue(c.slider);
        EXPECT_EQ(ui->CurrentNum(), c.amount);
        EXPECT_EQ(Shown(ui->numText), std::to_string(c.amount));
        EXPECT_EQ(Shown(ui->transformMessageText), c.message);
        EXPECT_EQ(Shown(ui->minNumText), "0");
        EXPECT_EQ(Shown(ui->maxNumText), c.maximum);
    }
}

TEST_F(UITransformTest, ExchangeSpendsTheAmountAndStartsOverFromTheNewHoldings)
{
    // 1000 gold buy 50 stamina, which with the 20 already held makes 70.
    Hold(1000, 20);
    ui->SetMode("Physical");
    ui->transformSlider->SetValue(1);
    ui->transformButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(UserData().Gold.Value(), 0);
    EXPECT_FLOAT_EQ(UserData().Physical.Value(), 70);
    EXPECT_EQ(exchanges, 1);
    EXPECT_EQ(ui->transformSlider->Value(), 0);
    EXPECT_EQ(ui->CurrentNum(), 0);
    EXPECT_EQ(Shown(ui->maxNumText), "0");
    EXPECT_EQ(Shown(ui->transformMessageText), "消耗金币0 获得体力0");

    // The slider's end stands for 37.5, but 37 are spent: 0.5 stamina stays behind, and 37 × 20 =
    // 740 is added to the 3 gold.
    Hold(3, 37.5f);
    ui->SetMode("Gold");
    ui->transformSlider->SetValue(1);
    ui->transformButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(UserData().Physical.Value(), 0.5f);
    EXPECT_FLOAT_EQ(UserData().Gold.Value(), 743);
    EXPECT_EQ(Shown(ui->maxNumText), "0.5");
    EXPECT_EQ(exchanges, 2);

    // Nothing chosen, nothing exchanged and nothing announced.
    ui->transformButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(UserData().Physical.Value(), 0.5f);
    EXPECT_FLOAT_EQ(UserData().Gold.Value(), 743);
    EXPECT_EQ(exchanges, 2);
}

TEST_F(UITransformTest, PlusAndMinusStepByOneAndNeverLeaveTheBounds)
{
    struct Case {
        const char* name;
        float physical;
        float sliderBefore;
        std::vector<char> steps;
        int32_t amount;
        float slider;
        float spentByExchange;
    };
    // The slider is a share of the exact holding, not of the largest whole amount: 2 of 37.5
    // stands at 2 / 37.5. At a fractional end, plus leaves the slider at 1 instead of pulling it
    // back to 37 / 37.5. With nothing to spend, the steps leave the slider where it was put.
    const Case cases[] = {
        { "PlusFromZeroOfThree", 3, 0, { '+' }, 1, 1.0f / 3, 1 },
        { "MinusAtZero", 3, 0, { '-' }, 0, 0, 0 },
        { "PlusAtTheEnd", 3, 1, { '+' }, 3, 1, 3 },
        { "MinusFromTheEnd", 3, 1, { '-', '-' }, 1, 1.0f / 3, 1 },
        { "PlusAtAFractionalEnd", 37.5f, 1, { '+', '+' }, 37, 1, 37 },
        { "PlusBelowAFractionalEnd", 37.5f, 0, { '+', '+' }, 2, 2 / 37.5f, 2 },
        { "NothingToSpend", 0, 1, { '+', '-', '+' }, 0, 1, 0 },
        { "HoldingsBelowZero", -4, 1, { '+', '-' }, 0, 1, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(0, c.physical);
        ui->SetMode("Gold");
        ui->transformSlider->SetValue(c.sliderBefore);
        for (char step : c.steps)
            (step == '+' ? ui->addButton : ui->reduceButton)->onClick.Invoke();
        EXPECT_EQ(ui->CurrentNum(), c.amount);
        EXPECT_EQ(Shown(ui->numText), std::to_string(c.amount));
        EXPECT_NEAR(ui->transformSlider->Value(), c.slider, 1e-6);

        // The counter runs on across the cases, so each case compares with its value just before
        // its own exchange.
        int before = exchanges;
        ui->transformButton->onClick.Invoke();
        EXPECT_FLOAT_EQ(UserData().Physical.Value(), c.physical - c.spentByExchange);
        // Hold started this case with no gold, so the balance is exactly what the exchange paid.
        EXPECT_FLOAT_EQ(UserData().Gold.Value(), 20 * c.spentByExchange);
        EXPECT_EQ(exchanges, before + (c.spentByExchange > 0 ? 1 : 0));
    }
}

TEST_F(UITransformTest, PlusReachesEveryWholeAmountAndShowsWhatItWillSpend)
{
    // The slider's fraction does not always multiply back to the same whole
    // number; the amount shown must still be the amount spent.
    for (float maximum : { 49.0f, 37.5f, 1000.0f }) {
        SCOPED_TRACE(maximum);
        Hold(maximum, 0);
        ui->SetMode("Physical");
        // For 37.5 the last whole amount is 37.
        auto last = static_cast<int32_t>(std::floor(maximum));
        // Runs one press beyond the end, which must leave the amount at its last value. Starting
        // from 0, the first press gives 1.
        for (int32_t expected = 1; expected <= last + 1; ++expected) {
            ui->addButton->onClick.Invoke();
            ASSERT_EQ(ui->CurrentNum(), std::min(expected, last));
            ASSERT_EQ(Shown(ui->numText), std::to_string(ui->CurrentNum()));
        }
        // The amount stands at last here, so the first press down gives last - 1. The loop ends
        // with one press too many, at 0, to check the lower bound.
        for (int32_t expected = last - 1; expected >= -1; --expected) {
            ui->reduceButton->onClick.Invoke();
            ASSERT_EQ(ui->CurrentNum(), std::max(expected, 0));
            ASSERT_EQ(Shown(ui->numText), std::to_string(ui->CurrentNum()));
        }
    }
}

TEST_F(UITransformTest, EachModeShowsItsTitleAndOnlyStaminaModeCountsDown)
{
    Hold(100, 100);
    ui->SetMode("Physical");
    EXPECT_EQ(Shown(ui->titleText), "获得体力");
    EXPECT_TRUE(IsShown(ui->describe1Text) && IsShown(ui->describe2Text) && IsShown(ui->describe3Text));
    EXPECT_TRUE(IsShown(ui->lastTimeText));
    // Ten ticks are five seconds, taking the countdown from five minutes to 4:55. The next twelve
    // are six seconds more and give 4:49.
    Frames(10);
    EXPECT_EQ(Shown(ui->lastTimeText), "4:55");
    Frames(12);
    EXPECT_EQ(Shown(ui->lastTimeText), "4:49");

    ui->SetMode("Gold");
    EXPECT_EQ(Shown(ui->titleText), "获得金币");
    EXPECT_FALSE(IsShown(ui->describe1Text) || IsShown(ui->describe2Text) || IsShown(ui->describe3Text));
    EXPECT_FALSE(IsShown(ui->lastTimeText));
    // The slider already stood at 0: the message still changes to this mode's.
    EXPECT_EQ(Shown(ui->transformMessageText), "消耗体力0 获得金币0");
    // Five more seconds pass in gold mode, yet the hidden text must still read 4:49: the countdown
    // stands still rather than merely being out of sight.
    Frames(10);
    EXPECT_EQ(Shown(ui->lastTimeText), "4:49");

    // Any other mode only initialises.
    ui->SetMode("Shop");
    // The title of the last mode that set one stays in place.
    EXPECT_EQ(Shown(ui->titleText), "获得金币");
}

TEST_F(UITransformTest, SettingTheModeAgainReplacesEveryHandler)
{
    Hold(100, 100);
    // Returning to "Physical" after "Gold" covers both a change of mode and a mode set for the
    // second time.
    for (const char* mode : { "Physical", "Gold", "Physical" })
        ui->SetMode(mode);
    EXPECT_EQ(ui->closeButton->onClick.ListenerCount(), 1u);
    EXPECT_EQ(ui->addButton->onClick.ListenerCount(), 1u);
    EXPECT_EQ(ui->reduceButton->onClick.ListenerCount(), 1u);
    EXPECT_EQ(ui->transformButton->onClick.ListenerCount(), 1u);
    EXPECT_EQ(ui->transformSlider->onValueChanged.ListenerCount(), 1u);

    // Handlers left over from earlier modes would show here: one click would step by more than 1,
    // or one exchange would spend or announce more than once. Spending 1 gold gives 1 / 20 = 0.05
    // stamina.
    ui->addButton->onClick.Invoke();
    EXPECT_EQ(ui->CurrentNum(), 1);
    ui->transformButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(UserData().Gold.Value(), 99);
    EXPECT_FLOAT_EQ(UserData().Physical.Value(), 100.05f);
    EXPECT_EQ(exchanges, 1);
}

TEST_F(UITransformTest, EveryShowingSetsTheScreenUpFromTheHoldingsOfThatMoment)
{
    // Shown without SetMode, as any opener may show it: gold mode, live controls.
    EXPECT_EQ(Shown(ui->titleText), "获得金币");
    EXPECT_FALSE(IsShown(ui->lastTimeText));
    // No test code has set the holdings yet, so 1000 is the stamina the scene starts with.
    EXPECT_EQ(Shown(ui->maxNumText), "1000");
    ui->addButton->onClick.Invoke();
    EXPECT_EQ(Shown(ui->numText), "1");
    EXPECT_EQ(Shown(ui->transformMessageText), "消耗体力1 获得金币20");

    ui->SetMode("Physical");
    // Leaves the slider at its end before closing, so that the 0 expected after reopening can come
    // only from the new showing.
    ui->transformSlider->SetValue(1);
    ui->closeButton->onClick.Invoke();
    EXPECT_FALSE(ui->gameObject().ActiveSelf()) << "the close button closes the form";

    // A round while it was closed: shown again, it keeps its mode and reads the new holdings.
    Hold(999, 998);
    ui->gameObject().SetActive(true);
    EXPECT_EQ(Shown(ui->titleText), "获得体力");
    EXPECT_EQ(Shown(ui->maxNumText), "999");
    EXPECT_EQ(ui->CurrentNum(), 0);
    EXPECT_EQ(ui->transformSlider->Value(), 0);
    // One half-second tick has to be enough to move the text off its full value, which is written
    // "5:0" without padding.
    Frames(1);
    EXPECT_NE(Shown(ui->lastTimeText), "5:0") << "the countdown runs";
}

TEST_F(UITransformTest, TheSwitchButtonTurnsToTheOtherModeAndNamesIt)
{
    Hold(300, 40);
    ui->SetMode("Gold");
    // The label names what a press would change to, not the current mode, so it reads the opposite
    // of the title.
    auto* label = ui->switchModeButton->GetComponentInChildren<Engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "改为获得体力");

    ui->switchModeButton->onClick.Invoke();
    EXPECT_TRUE(ui->IsPhysicalMode());
    EXPECT_EQ(Shown(ui->titleText), "获得体力");
    EXPECT_EQ(Shown(ui->maxNumText), "300");
    EXPECT_EQ(label->GetText(), "改为获得金币");

    ui->switchModeButton->onClick.Invoke();
    EXPECT_FALSE(ui->IsPhysicalMode());
    EXPECT_EQ(Shown(ui->maxNumText), "40");
    // The mode is changed from within the button's own click. Two presses must still leave exactly
    // one handler, or a later press would switch there and back.
    EXPECT_EQ(ui->switchModeButton->onClick.ListenerCount(), 1u);
}

TEST_F(UITransformTest, AnExchangeNeverSpendsMoreThanIsHeldWhenItIsMade)
{
    Hold(1000, 5);
    ui->SetMode("Physical");
    ui->transformSlider->SetValue(1);
    ASSERT_EQ(ui->CurrentNum(), 1000);
    // A bet taken while the screen stood open.
    UserData().Gold.SetValue(999);
    // 1000 was chosen but 999 is held. The exchange is refused as a whole, not cut down to 999,
    // and the form starts again at 0 with the new maximum.
    ui->transformButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(UserData().Gold.Value(), 999);
    EXPECT_FLOAT_EQ(UserData().Physical.Value(), 5);
    EXPECT_EQ(exchanges, 0);
    EXPECT_EQ(Shown(ui->maxNumText), "999") << "it starts over from what is held";
    EXPECT_EQ(ui->CurrentNum(), 0);

    // After the refusal the form works on without being reopened: choosing the end again now means
    // 999.
    ui->transformSlider->SetValue(1);
    ui->transformButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(UserData().Gold.Value(), 0);
    EXPECT_EQ(exchanges, 1);
}

TEST_F(UITransformTest, HoldingsAndWhatIsReceivedReadWithAtMostTwoDecimals)
{
    struct Case {
        const char* mode;
        float gold;
        float physical;
        const char* maximum;
        const char* message;
    };
    // Texts are rounded, not cut off: 0.049987793 reads "0.05". That odd value is what a float
    // keeps of 1000.05 once 1000 has been spent. In the first row the 7 gold spent buy 7 / 20 =
    // 0.35 stamina.
    const Case cases[] = {
        { "Physical", 7.0049f, 0, "7", "消耗金币7 获得体力0.35" },
        { "Physical", 1000.05f, 0, "1000.05", "消耗金币1000 获得体力50" },
        { "Gold", 0, 0.049987793f, "0.05", "消耗体力0 获得金币0" },
        { "Gold", 0, 1023.95f, "1023.95", "消耗体力1023 获得金币20460" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Hold(c.gold, c.physical);
        ui->SetMode(c.mode);
        ui->transformSlider->SetValue(1);
        EXPECT_EQ(Shown(ui->maxNumText), c.maximum);
        EXPECT_EQ(Shown(ui->transformMessageText), c.message);
    }
}

TEST_F(UITransformTest, TheExchangeButtonIsDisabledWhileTheAmountIsZero)
{
    Hold(5, 3);
    ui->SetMode("Gold");
    EXPECT_FALSE(ui->transformButton->interactable) << "a new mode starts at 0";
    ui->addButton->onClick.Invoke();
    EXPECT_TRUE(ui->transformButton->interactable) << "amount 1";
    ui->reduceButton->onClick.Invoke();
    EXPECT_FALSE(ui->transformButton->interactable) << "back to 0";
    ui->transformSlider->SetValue(1);
    EXPECT_TRUE(ui->transformButton->interactable) << "the slider at its end";
    // 0.1 × 3 is 0.3, which rounds down to 0, so a moved slider alone does not enable the button.
    ui->transformSlider->SetValue(0.1f);
    EXPECT_FALSE(ui->transformButton->interactable) << "a tenth of 3 is still 0";
    ui->transformSlider->SetValue(1);
    ui->transformButton->onClick.Invoke();
    EXPECT_FALSE(ui->transformButton->interactable) << "the exchange starts over at 0";
    Hold(0.5f, 0);
    ui->SetMode("Physical");
    // Even at the slider's end, 0.5 gold rounds down to 0.
    ui->transformSlider->SetValue(1);
    EXPECT_FALSE(ui->transformButton->interactable) << "half a gold to spend is no whole amount";
}

TEST_F(UITransformTest, TheAmountsStepsAreDisabledAtTheEndsOfTheRange)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        bool reduce;
        bool add;
    };
    Hold(2, 3);
    ui->SetMode("Gold");
    // The order of the cases matters: each acts on the state the one before it left. The step
    // down, for example, starts from the slider's end at 3 and reaches 2, where both buttons work.
    // In the last case 0 is both ends of the range, so both are disabled.
    const Case cases[] = {
        { "a new mode starts at 0", [] {}, false, true },
        { "1 of 3", [this] { ui->addButton->onClick.Invoke(); }, true, true },
        { "the slider at its end", [this] { ui->transformSlider->SetValue(1); }, true, false },
        { "a step down from the end", [this] { ui->reduceButton->onClick.Invoke(); }, true, true },
        { "the slider back at 0", [this] { ui->transformSlider->SetValue(0); }, false, true },
        { "nothing to spend",
            [this] {
                Hold(0, 0);
                ui->SetMode("Physical");
            },
            false, false },
    };
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(ui->reduceButton->interactable, c.reduce) << c.what << ": −";
        EXPECT_EQ(ui->addButton->interactable, c.add) << c.what << ": +";
    }
}
