/*
 * Drives the game screen through a shared fixture and checks what a player would see: gold and
 * stamina taken, the moment a win is paid, the texts shown and the stack of open screens. A test
 * opens a level with chosen prizes, starts play by a click, a key or a direct call, then advances
 * to offsets from a time it noted at the start. Two subscriptions made at opening count rounds and
 * gather wins, which lets a test tell a round begun from a round paid. The last group reuses the
 * fixture for automatic play with a chosen number of rounds.
 */
#include "UI/AnimBlockUI.h"
#include "UI/TarqUI/ScrollView.h"
#include "UI/UIMagnification.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Toggle.h"
#include "game/UI/GameScreenFixture.h"

#include <algorithm>
#include <cmath>

namespace GameScreenTests {
namespace {

// Keeps its own tally of what the screen signals, beside the account values the base fixture
// reads, so a test can check that a round was started or paid exactly once and not just that the
// gold came out right.
class UIGameTest : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        roundsPlayed = 0;
        wins.clear();
    }

    // Subscribes after OpenGame because the signals belong to the screen it returns. The tallies
    // are not reset here, so they run on when a test opens the screen twice. The level may be
    // null, which opens the screen with no current level.
    UI::UIGame& Open(std::shared_ptr<Level::LevelConfig> level, float gold = 1000, float physical = 1000)
    {
        UI::UIGame& screen = OpenGame(std::move(level), gold, physical);
        // Both callbacks write to members of this fixture. The subscriptions are declared after
        // the tallies and so are destroyed before them; moving them up would let a late win reach
        // a vector that is already gone.
        m_roundPlayed = screen.onRoundPlayed.Subscribe([this] { ++roundsPlayed; });
        m_winCredited = screen.onWinCredited.Subscribe([this](float win) { wins.push_back(win); });
        return screen;
    }

    // Sets the toggle itself instead of clicking it, so it also works in the middle of a round,
    // when the animation block covers the control.
    void SetSkipAnim(bool skip)
    {
        FindInForms("Game/Controls/skipAnimToggle")->GetComponent<Engine::Toggle>()->SetIsOn(skip);
    }

    // True when the three reels have stopped and show the same index. A reel that is still
    // spinning fails at once, even if it happens to pass over that index.
    bool ReelsRestOn(int index) const
    {
        for (auto& reel : game->scrollViews) {
            auto* scroller = reel->GetScroller();
            if (reel->isAutoPlay || scroller->IsAutoScrolling())
                return false;
            // The scroller's position is brought back into the circle of totalCount before
            // comparing, since a reel that has turned several times need not rest at a position
            // below the item count. The small tolerance absorbs float rounding.
            float position = UI::Scrolling::Scroller::CircularPosition(scroller->Position(), scroller->totalCount);
            if (std::abs(position - static_cast<float>(index)) > 1e-3f)
                return false;
        }
        return true;
    }

    // The number drawn on the resource bar, not the account's gold. The two differ while a win is
    // counted up: right after a win of 200 the account holds 1190 and the label still reads 990.
    std::string GoldLabel() const
    {
        return FindInForms("Game/ResourceBar/GoldPanel/textGold")->GetComponent<Engine::Text>()->GetText();
    }

    // The text follows the state of play: 自动旋转 when idle, 自动旋转中 while automatic play runs under
    // the block, and 停止自动 when play runs with the block closed and the button can be reached
    // again.
    std::string AutoButtonText() const
    {
        return FindInForms("Game/Controls/autoButton/autoButtonText")->GetComponent<Engine::Text>()->GetText();
    }

    // Rises when a round starts, whereas wins grows when a prize is credited. With a winning
    // level, the difference between the two is the number of rounds still waiting for their pay.
    int roundsPlayed { 0 };
    std::vector<float> wins;

private:
    // Destroying the scene settles an unfinished round: these go first, with the fixture.
    Engine::Subscription m_roundPlayed;
    Engine::Subscription m_winCredited;
};

// One starting purse and what two clicks should leave of it. A click counts as refused when the
// gold stays as it was, so a case that is meant to play needs a bet other than zero.
struct RefusalCase {
    const char* name;
    float gold;
    float physical;
    float multiplier;
    bool emptyItems;
    // After the first and after the second click.
    float goldAfter[2];
    float physicalAfter[2];
    // What the refusal says; empty for none.
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure message, in place of the struct's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class RoundRefusal : public UIGameTest, public testing::WithParamInterface<RefusalCase> { };

// Clicks twice, the second time after the first round has had time to end. With 5 gold and a bet
// of 10 the first click is accepted, since having some gold is enough, and leaves -5; the second
// finds no gold left and is refused with 金币不足.
TEST_P(RoundRefusal, TakesTheBetInFullAndOneStaminaOrRefusesBeforeTakingAnything)
{
    const auto& c = GetParam();
    // A prize of 0: the gold seen right after a click is the bet alone.
    UI::UIGame& screen = Open(
        Level(c.emptyItems ? std::vector<int32_t> {} : std::vector<int32_t> { 0 }, c.multiplier), c.gold, c.physical);
    for (int click = 0; click < 2; ++click) {
        screen.DoOnce();
        EXPECT_FLOAT_EQ(Gold(), c.goldAfter[click]) << "click " << click + 1;
        EXPECT_FLOAT_EQ(Physical(), c.physicalAfter[click]) << "click " << click + 1;
        if (click == 0) {
            // The block appears when the first click was accepted, which the table tells by its
            // gold having changed.
            EXPECT_EQ(IsBlockShown(), c.goldAfter[0] != c.gold);
            // One round at a time: the second click comes once the first has ended.
            RunUntil(Now(), 6);
        }
    }
    // Each comparison adds 1 for a click that took a bet. Gold going 5, -5, -5 gives 1 + 0, one
    // round; 100, 100, 100 gives none.
    int played = (c.goldAfter[0] != c.gold) + (c.goldAfter[1] != c.goldAfter[0]);
    EXPECT_EQ(roundsPlayed, played);
    EXPECT_EQ(ShownMessage(), c.message) << "a refusal says why";
    auto stack = StackNames();
    // The first character of the message tells whether a text is expected. In the cases that
    // refuse both clicks the count must still be 1: a second refusal may not stack a second
    // dialog.
    EXPECT_EQ(std::count(stack.begin(), stack.end(), "MessageUI"), *c.message ? 1 : 0) << "said once";
    if (*c.message) {
        // The exchange screen that helps stands under the message.
        ASSERT_GE(stack.size(), 3u);
        // The message is the last entry and the exchange the one before it, with the game screen
        // beneath them; hence the check for at least three entries before indexing.
        EXPECT_EQ(stack[stack.size() - 2], "TransformUI");
        ASSERT_NE(Exchange(), nullptr);
        EXPECT_EQ(Exchange()->IsPhysicalMode(), std::string(c.message) == "体力不足") << "the mode that helps";
    }
}

// The table fixes the limits of the test for funds. Half a point of stamina still buys a round and
// leaves 0.5 - 1 = -0.5, so the rule is "above zero", not "at least one". With both at zero the
// text names gold, which shows that gold comes first. A level without items refuses silently and
// opens no exchange. The lambda supplies the test names, which GoogleTest limits to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(UIGame, RoundRefusal,
    testing::Values(RefusalCase { "BetAboveGoldLeavesGoldNegative", 5, 3, 10, false, { -5, -5 }, { 2, 2 }, "金币不足" },
        RefusalCase { "StaminaZero", 100, 0, 1, false, { 100, 100 }, { 0, 0 }, "体力不足" },
        RefusalCase { "GoldZero", 0, 5, 1, false, { 0, 0 }, { 5, 5 }, "金币不足" },
        RefusalCase { "BothZeroNamesTheGold", 0, 0, 1, false, { 0, 0 }, { 0, 0 }, "金币不足" },
        RefusalCase { "FractionalStaminaPlaysOnce", 100, 0.5f, 1, false, { 99, 99 }, { -0.5f, -0.5f }, "体力不足" },
        RefusalCase { "NoItems", 100, 5, 1, true, { 100, 100 }, { 5, 5 }, "" }),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A level with a single symbol wins whatever is drawn, so the outcome needs no seeding. At X10 the
// bet is 1 × 10 and the prize 20 × 10: 1000 goes to 990 at the click and to 1190 when paid.
TEST_F(UIGameTest, AnimatedWinPaysAndAnnouncesAtFiveAndAHalfSecondsAfterThePayLineLit)
{
    Open(Level({ 20 }));
    // X1 → X10 through the selector's own button.
    Click("Game/magnification/addButton");
    Click("Game/spinButton");
    // Read after the click, so the offsets below count from the round's start. Reading it earlier
    // would shift them against the narrow windows, such as the one between 5.5 and 5.55 s.
    double start = Now();
    EXPECT_FLOAT_EQ(Gold(), 990);
    EXPECT_FLOAT_EQ(Physical(), 999);
    EXPECT_EQ(roundsPlayed, 1);
    EXPECT_FLOAT_EQ(game->AnimTime(), 5.55f);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "AnimBlock" }));
    EXPECT_TRUE(FindInForms("AnimBlock")->GetComponent<UI::UIComponent>()->UiMaskImage()->color.a == 0)
        << "the block's mask is transparent";
    EXPECT_FALSE(game->AnimBlock()->stopButton->gameObject().ActiveSelf()) << "no stop button outside automatic play";

    // A second click lands on the block, not on the spin button.
    Click("Game/spinButton");
    EXPECT_EQ(roundsPlayed, 1);

    // The pay line must light somewhere between these two moments, after the reels have settled
    // and more than a second before the gold arrives.
    RunUntil(start, 4.3);
    EXPECT_FALSE(FindInForms("Game/Reels/winLine")->ActiveSelf());
    RunUntil(start, 4.45);
    EXPECT_TRUE(ReelsRestOn(0)) << "all three reels have settled";
    EXPECT_TRUE(FindInForms("Game/Reels/winLine")->ActiveSelf()) << "the win shows on the reels first";
    RunUntil(start, 5.5);
    EXPECT_FLOAT_EQ(Gold(), 990);
    EXPECT_EQ(ShownMessage(), "");
    EXPECT_TRUE(IsBlockShown());
    // 5.55 s is the value AnimTime gave above. Payment and the closing of the block both fall on
    // that moment, while the dialog is held back.
    RunUntil(start, 5.55);
    EXPECT_FLOAT_EQ(Gold(), 1190);
    EXPECT_FALSE(IsBlockShown());
    // The dialog waits for the celebration's count; the bar counts with it.
    EXPECT_EQ(ShownMessage(), "");
    EXPECT_TRUE(game->winCelebration->IsPlaying());
    EXPECT_EQ(GoldLabel(), "990");
    EXPECT_EQ(wins, (std::vector<float> { 200 }));
    // Half way through the count the label must lie strictly between the old and the new amount;
    // the next step, at 6.6 s, finds the count ended and the dialog open.
    RunUntil(start, 6.5);
    EXPECT_EQ(ShownMessage(), "");
    EXPECT_GT(std::stof(GoldLabel()), 990);
    EXPECT_LT(std::stof(GoldLabel()), 1190);
    RunUntil(start, 6.6);
    EXPECT_EQ(ShownMessage(), "获得金币:200");
    EXPECT_EQ(GoldLabel(), "1190");
    EXPECT_FALSE(game->winCelebration->IsPlaying()) << "no celebration over the dialog";
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "MessageUI" }));
}

// The prize of 0 keeps a win dialog out of the way, so that the block is the one thing lying over
// the screen while the rectangles are compared.
TEST_F(UIGameTest, TheBlockDimsTheControlsItCoversButLeavesTheReelsClear)
{
    Open(Level({ 0 }));
    game->DoOnce();
    ASSERT_TRUE(IsBlockShown());
    // A wrong path is reported by name and yields an empty rectangle, so the remaining controls
    // are still checked instead of the test crashing on a null object.
    auto worldRect = [this](const std::string& path) {
        auto* object = FindInForms(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? static_cast<const Engine::RectTransform&>(object->transform()).WorldRect() : Engine::Rect {};
    };
    std::vector<Engine::Rect> covers;
    for (const char* cover : { "AnimBlock/coverTop", "AnimBlock/coverBottom" }) {
        ASSERT_TRUE(FindInForms(cover)->ActiveInHierarchy()) << cover;
        EXPECT_GT(FindInForms(cover)->GetComponent<Engine::Image>()->color.a, 0.3f) << cover;
        covers.push_back(worldRect(cover));
    }
    for (const char* control : { "Game/backButton", "Game/ResourceBar/GoldPanel/goldButton",
             "Game/ResourceBar/PhysicalPanel/physicalButton", "Game/Title/promptButton", "Game/magnification/addButton",
             "Game/magnification/reduceButton", "Game/spinButton", "Game/Controls/autoButton",
             "Game/Controls/autoCountButton", "Game/Controls/skipAnimToggle" }) {
        // A control counts as dimmed when its centre lies under the top or the bottom cover. One
        // moved into the gap between them would look usable although the block swallows its
        // clicks.
        auto centre = worldRect(control).Center();
        EXPECT_TRUE(covers[0].Contains(centre) || covers[1].Contains(centre)) << control << " looks live";
    }
    for (auto& cover : covers)
        EXPECT_TRUE(cover.Intersect(worldRect("Game/Reels")).IsEmpty()) << "the reels turn in plain sight";
    RunUntil(Now(), 5.6);
    EXPECT_FALSE(IsBlockShown());
}

TEST_F(UIGameTest, SpaceSpinsAsATapDoesAndReturnConfirmsTheShownMessage)
{
    // Queues press and release together and lets one frame deliver them, so each call amounts to a
    // single tap and no key stays held for the next one.
    auto press = [this](int key, Engine::KeyModifiers modifiers = Engine::KeyModifiers::None) {
        Engine::Input::QueueKeyDown(key, modifiers);
        Engine::Input::QueueKeyUp(key);
        Frames(1);
    };
    const int Space = Engine::Input::SpaceKey;
    const int Return = Engine::Input::ReturnKey;
    Open(Level({ 20 }));
    // Return with no dialog, and Space with Ctrl held, are no taps on 旋转.
    press(Return);
    press(Space, Engine::KeyModifiers::Control);
    EXPECT_EQ(roundsPlayed, 0);
    press(Space);
    double start = Now();
    EXPECT_EQ(roundsPlayed, 1);
    EXPECT_TRUE(IsBlockShown());
    // The animation block covers the button, so Space does what a tap would: nothing.
    press(Space);
    EXPECT_EQ(roundsPlayed, 1);

    // Past the end of the round and of the win's count, when the dialog has taken the block's
    // place over the button.
    RunUntil(start, 6.6);
    EXPECT_EQ(ShownMessage(), "获得金币:20");
    // The dialog covers the button as well; Return is its confirm.
    press(Space);
    EXPECT_EQ(roundsPlayed, 1);
    press(Return);
    EXPECT_EQ(ShownMessage(), "");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" }));
    press(Space);
    EXPECT_EQ(roundsPlayed, 2);
}

// With the animation skipped, pay and bet fall in the same call: 1000 - 0.5 + 5 × 0.5 = 1002. The
// reels stand on their result at once, but the block stays until 0.5 s.
TEST_F(UIGameTest, SkippedRoundPaysAtOnceAndKeepsTheBlockHalfASecond)
{
    Open(Level({ 5 }, 0.5f));
    Frames(1);
    SetSkipAnim(true);
    double start = Now();
    game->DoOnce();
    EXPECT_FLOAT_EQ(game->AnimTime(), 0.5f);
    EXPECT_FLOAT_EQ(Gold(), 1000 - 0.5f + 2.5f);
    EXPECT_TRUE(ReelsRestOn(0));
    EXPECT_TRUE(IsBlockShown());
    // Announced once the short count has ended.
    EXPECT_EQ(ShownMessage(), "");
    // The dialog opens while the block is still up. When the block closes later, it must leave
    // from beneath and not take the dialog with it, as the stack at the end shows.
    RunUntil(start, 0.2);
    EXPECT_EQ(ShownMessage(), "获得金币:2.5");
    RunUntil(start, 0.45);
    EXPECT_TRUE(IsBlockShown());
    RunUntil(start, 0.5);
    EXPECT_FALSE(IsBlockShown());
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "MessageUI" }));
}

// AnimTime keeps the value of the round in progress. It stays at 5.55 after the switch is turned
// and drops to 0.5 once the next round starts; otherwise a running round would be paid before its
// reels stop.
TEST_F(UIGameTest, TheSkipSwitchAppliesFromTheNextRound)
{
    Open(Level({ 0 }));
    game->DoOnce();
    SetSkipAnim(true);
    EXPECT_FLOAT_EQ(game->AnimTime(), 5.55f);
    EXPECT_TRUE(game->scrollViews[0]->isAutoPlay) << "the round already started keeps spinning";
    RunUntil(Now(), 5.6);
    game->DoOnce();
    EXPECT_FLOAT_EQ(game->AnimTime(), 0.5f);
}

// The single round takes the last 10 gold and wins nothing. Play does not end at the bet but when
// the round is over, so automatic play and the block are still on at 5.5 s with the gold already
// at 0.
TEST_F(UIGameTest, AutomaticPlayOutOfGoldEndsAfterOneRoundWithTheBlockClosed)
{
    Open(Level({ 0 }, 10), 10);
    double start = Now();
    game->Auto();
    EXPECT_TRUE(game->IsAutoPlay());
    EXPECT_FLOAT_EQ(Gold(), 0);
    EXPECT_TRUE(game->AnimBlock()->stopButton->gameObject().ActiveSelf());
    EXPECT_EQ(AutoButtonText(), "自动旋转中") << "covered by the block, the button cannot stop anything";
    RunUntil(start, 5.5);
    EXPECT_TRUE(game->IsAutoPlay());
    EXPECT_TRUE(IsBlockShown());
    RunUntil(start, 5.55);
    EXPECT_FALSE(game->IsAutoPlay());
    EXPECT_FALSE(IsBlockShown());
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" })) << "a loss that empties the purse says nothing";
    EXPECT_EQ(AutoButtonText(), "自动旋转");
    // Long enough for a second round to have run as well, which proves that none was started.
    RunUntil(start, 12);
    EXPECT_EQ(roundsPlayed, 1);
}

// The credit has to come before the test for gold. In the other order the loop would see the 0
// left by the bet and stop although 200 were just won.
TEST_F(UIGameTest, TheLastWinCountsBeforeTheLoopTestsGold)
{
    // 10 gold, bet 10, prize 20 per unit: 0 after the bet, 200 once paid, so play goes on.
    Open(Level({ 20 }, 10), 10);
    double start = Now();
    game->Auto();
    RunUntil(start, 5.55);
    EXPECT_FLOAT_EQ(Gold(), 200);
    EXPECT_TRUE(game->IsAutoPlay());
    EXPECT_TRUE(IsBlockShown());
    // The next round waits for the celebration.
    EXPECT_EQ(roundsPlayed, 1);
    // The wait is taken from the celebration's own length, with a small margin for the frame that
    // starts the next round, so the test follows if that length changes.
    RunUntil(start, 5.55 + game->winCelebration->Length(UI::WinCelebration::Form::Full) + 0.05);
    EXPECT_EQ(roundsPlayed, 2);
    EXPECT_FLOAT_EQ(Gold(), 200 - 10);
}

// Stopping ends the series, not the round. The second round runs on under the block to its normal
// end, is paid in full, and is then announced by the dialog because automatic play is already off.
TEST_F(UIGameTest, StopButtonDuringTheSecondAutomaticRoundLetsItFinishAndStartsNoThird)
{
    Open(Level({ 20 }));
    Click("Game/Controls/autoButton");
    double start = Now();
    // Round one: 0 to 5.55 s, its celebration to 7.55 s; round two from then to 13.1 s.
    RunUntil(start, 6.6);
    EXPECT_EQ(roundsPlayed, 1);
    EXPECT_EQ(ShownMessage(), "") << "no dialog over the stop button";
    EXPECT_EQ(game->AnimBlock()->Notice(), "获得金币:20");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "AnimBlock" }));
    RunUntil(start, 7.65);
    EXPECT_EQ(roundsPlayed, 2);
    EXPECT_EQ(game->AnimBlock()->Notice(), "") << "the last win's notice leaves with the reels";
    Click("AnimBlock/stopButton");
    EXPECT_FALSE(game->IsAutoPlay());
    EXPECT_TRUE(IsBlockShown()) << "the round goes on under the block";
    RunUntil(start, 13.0);
    // Two bets and one prize so far: 1000 - 1 + 20 - 1 = 1018. The second prize arrives at about
    // 13.1 s and makes it 1038.
    EXPECT_FLOAT_EQ(Gold(), 1000 - 1 + 20 - 1);
    RunUntil(start, 13.2);
    EXPECT_FLOAT_EQ(Gold(), 1000 - 1 + 20 - 1 + 20);
    EXPECT_FALSE(IsBlockShown());
    RunUntil(start, 14.3);
    EXPECT_EQ(ShownMessage(), "获得金币:20") << "a round that ends after the stop is announced as a manual one";
    RunUntil(start, 20);
    EXPECT_EQ(roundsPlayed, 2);
    EXPECT_FLOAT_EQ(Physical(), 998);
    EXPECT_EQ(wins, (std::vector<float> { 20, 20 }));
}

// Lack of stamina suspends automatic play where lack of gold ends it. The block stays up, and play
// picks up by itself when stamina is there again, with no new click.
TEST_F(UIGameTest, AutomaticPlayWithoutStaminaWaitsAndResumesWhenStaminaReturns)
{
    Open(Level({ 0 }), 100, 0);
    game->Auto();
    Frames(600);
    EXPECT_TRUE(game->IsAutoPlay());
    EXPECT_EQ(roundsPlayed, 0);
    // It says so on the block, once, and opens the exchange in stamina mode above it; the stop
    // button, raised above the exchange, still answers.
    EXPECT_TRUE(IsBlockShown());
    EXPECT_TRUE(game->AnimBlock()->stopButton->gameObject().ActiveSelf());
    EXPECT_EQ(game->AnimBlock()->Notice(), "体力不足");
    EXPECT_EQ(ShownMessage(), "");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "AnimBlock", "TransformUI" }));
    ASSERT_NE(Exchange(), nullptr);
    EXPECT_TRUE(Exchange()->IsPhysicalMode());
    auto* stop = &game->AnimBlock()->stopButton->gameObject();
    // Measures the button at each call, since it is raised above the exchange and later put back;
    // a centre stored once could miss it.
    auto stopCentre
        = [stop] { return static_cast<const Engine::RectTransform&>(stop->transform()).WorldRect().Center(); };
    EXPECT_EQ(Engine::EventSystem::Current()->Raycast(stopCentre()), stop);
    // One point pays for exactly one round, so play resumes and then runs dry again. That second
    // shortage is what shows whether the exchange would be opened twice.
    main->UserData->Physical.SetValue(1);
    Frames(2);
    EXPECT_EQ(roundsPlayed, 1);
    EXPECT_FLOAT_EQ(Physical(), 0);
    EXPECT_TRUE(IsBlockShown());
    EXPECT_EQ(game->AnimBlock()->Notice(), "") << "play resumed";
    // Out of stamina again, the block stays for the next round; the exchange is not stacked twice.
    Frames(360);
    EXPECT_TRUE(IsBlockShown());
    EXPECT_EQ(game->AnimBlock()->Notice(), "体力不足");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "AnimBlock", "TransformUI" }));
    EXPECT_EQ(Engine::EventSystem::Current()->Raycast(stopCentre()), stop);
    // Clicks through the raised button. Stopping takes the block off the stack but leaves the
    // exchange, which the player may still be using.
    Click(*stop);
    EXPECT_FALSE(IsBlockShown());
    EXPECT_FALSE(game->IsAutoPlay());
    EXPECT_EQ(game->AnimBlock()->Notice(), "");
    EXPECT_EQ(AutoButtonText(), "自动旋转");
    EXPECT_FALSE(game->AnimBlock()->IsStopRaised()) << "back in its place for the next opening";
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "TransformUI" }));
}

// With no gold the first attempt is refused and play ends within the click, before the block
// opens. The reason can therefore go to a dialog, where a shortage of stamina is written on the
// block.
TEST_F(UIGameTest, AutomaticPlayWithoutGoldEndsAtOnceAndSaysWhy)
{
    Open(Level({ 0 }), 0, 100);
    Click("Game/Controls/autoButton");
    EXPECT_FALSE(game->IsAutoPlay());
    EXPECT_EQ(roundsPlayed, 0);
    EXPECT_EQ(ShownMessage(), "金币不足");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "TransformUI", "MessageUI" }));
    ASSERT_NE(Exchange(), nullptr);
    EXPECT_FALSE(Exchange()->IsPhysicalMode()) << "gold mode: stamina is traded for gold";
    EXPECT_EQ(AutoButtonText(), "自动旋转");
    // Waits far longer than a round takes, to show that the ended series does not try again by
    // itself.
    Frames(600);
    EXPECT_EQ(roundsPlayed, 0);
}

// The parameter tells whether the reel animation is skipped, so the same promises are checked for
// long and for short rounds.
class AutomaticWins : public UIGameTest, public testing::WithParamInterface<bool> { };

// Looks at the screen after every frame instead of at chosen moments, because a dialog that
// covered the stop button for a single frame would already lose a click.
TEST_P(AutomaticWins, ShowOnTheBlockWhileItsStopButtonAnswersAtEveryFrame)
{
    bool skip = GetParam();
    Open(Level({ 20 }));
    SetSkipAnim(skip);
    Frames(1);
    double start = Now();
    Click("Game/Controls/autoButton");
    ASSERT_TRUE(game->IsAutoPlay());
    auto* stop = &game->AnimBlock()->stopButton->gameObject();
    auto centre = static_cast<const Engine::RectTransform&>(stop->transform()).WorldRect().Center();
    std::vector<std::string> notices;
    // Three rounds, every one a win; an animated round's celebration plays before the next.
    float celebration = skip ? 0 : game->winCelebration->Length(UI::WinCelebration::Form::Full);
    // Animated rounds last 5.55 s plus about 2 s of celebration, so three take some 22.65 s;
    // skipped ones take 3 × 0.5 = 1.5 s. The extra 0.1 s lets the fourth round begin.
    while (Now() < start + 3 * (game->AnimTime() + celebration) + 0.1) {
        Frames(1);
        ASSERT_EQ(Engine::EventSystem::Current()->Raycast(centre), stop) << "at " << Now() - start << " s";
        ASSERT_EQ(ShownMessage(), "") << "at " << Now() - start << " s";
        ASSERT_EQ(AutoButtonText(), "自动旋转中");
        std::string notice = game->AnimBlock()->Notice();
        // Gathers the texts in order, leaving out empty moments and repeats. A single entry at the
        // end means that no other text appeared during the rounds.
        if (!notice.empty() && (notices.empty() || notices.back() != notice))
            notices.push_back(notice);
    }
    EXPECT_EQ(notices, (std::vector<std::string> { "获得金币:20" }));
    EXPECT_GE(wins.size(), 3u);
    // A skipped round is paid as it starts, so four rounds give four wins. An animated one is paid
    // at its end, so the fourth is still open: 4 - 1 = 3.
    EXPECT_EQ(static_cast<int>(wins.size()), roundsPlayed - (skip ? 0 : 1)) << "every round paid but the running one";
    Click(*stop);
    EXPECT_FALSE(game->IsAutoPlay());
    // Seven seconds cover the rest of a running round, 5.55 s at most, and the second or so in
    // which its prize is counted up.
    RunUntil(Now(), 7);
    EXPECT_FALSE(IsBlockShown());
    // With skipping, the last round was already paid and shown on the block before the stop, so no
    // dialog follows and there is nothing to close.
    if (!skip) {
        // The round running when the stop came pays after it, as a manual round does.
        EXPECT_EQ(ShownMessage(), "获得金币:20");
        Click("MessageUI/Panel/closeButton");
    }
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" }));
}

INSTANTIATE_TEST_SUITE_P(UIGame, AutomaticWins, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Skipped" : "Animated"); });

// Follows one notice through its life: absent while the win is counted, present from about 6.55 s,
// and gone once the second round starts after the celebration, at about 7.55 s.
TEST_F(UIGameTest, AnAutomaticWinShowsOnTheBlockFromTheEndOfItsCountUntilTheNextSpin)
{
    Open(Level({ 20 }));
    double start = Now();
    game->Auto();
    RunUntil(start, 6.5);
    EXPECT_EQ(game->AnimBlock()->Notice(), "") << "the plate still counts";
    RunUntil(start, 6.6);
    EXPECT_EQ(game->AnimBlock()->Notice(), "获得金币:20");
    RunUntil(start, 7.5);
    EXPECT_EQ(game->AnimBlock()->Notice(), "获得金币:20");
    RunUntil(start, 7.65);
    EXPECT_EQ(roundsPlayed, 2);
    EXPECT_EQ(game->AnimBlock()->Notice(), "");
    EXPECT_FALSE(FindInForms("AnimBlock/notice")->ActiveSelf());
}

// The back key removes the block but not automatic play. The button is then within reach and
// becomes the way to stop, which its text has to say.
TEST_F(UIGameTest, WithTheBlockClosedByTheBackKeyTheAutomaticButtonStopsAndSaysSo)
{
    Open(Level({ 0 }));
    Click("Game/Controls/autoButton");
    EXPECT_EQ(AutoButtonText(), "自动旋转中");
    PressBack();
    EXPECT_FALSE(IsBlockShown());
    EXPECT_EQ(AutoButtonText(), "停止自动");
    Click("Game/Controls/autoButton");
    EXPECT_FALSE(game->IsAutoPlay());
    EXPECT_EQ(AutoButtonText(), "自动旋转");
}

// The four arguments are the prizes, the bet, the name and the description. The dialog joins the
// last two with a line break.
TEST_F(UIGameTest, PromptShowsTheLevelNameAndDescriptionOnTwoLines)
{
    Open(Level({ 1 }, 1, "海底世界", "三个贝壳连成一线"));
    EXPECT_EQ(FindInForms("Game/Title/levelNameText")->GetComponent<Engine::Text>()->GetText(), "海底世界");
    Click("Game/Title/promptButton");
    EXPECT_EQ(ShownMessage(), "海底世界\n三个贝壳连成一线");
}

// The amounts are the level's prizes times the chosen bet: at X10 the prizes 8, 12, 16 and 24 are
// listed as 80, 120, 160 and 240.
TEST_F(UIGameTest, PromptShowsWhatThreeOfEachSymbolPayAtTheCurrentBetUntilAnotherMessageReplacesIt)
{
    Open(Level({ 8, 12, 16, 24 }, 1, "水果乐园", "鲜果满园"));
    Click("Game/magnification/addButton");
    Click("Game/Title/promptButton");
    EXPECT_EQ(ShownMessage(), "水果乐园\n鲜果满园") << "the text stays as written";
    // The dialog is kept and used again for later messages, so this pointer stays good throughout
    // the test. It is also why the paytable must be hidden for a plain text: the last prompt's
    // table would otherwise still be there.
    auto* dialog = manager->CachedForm(UI::UIConfig::UIMessage)->GetComponent<UI::UIMessage>();
    ASSERT_TRUE(dialog->paytable);
    EXPECT_TRUE(dialog->paytable->gameObject().ActiveInHierarchy());
    std::vector<std::string> pays;
    for (auto& cell : dialog->paytable->Cells())
        pays.push_back(cell->Find("Pays")->GetComponent<Engine::Text>()->GetText());
    EXPECT_EQ(pays, (std::vector<std::string> { "80金币", "120金币", "160金币", "240金币" }));

    manager->OpenMessageUI("金币不足");
    EXPECT_FALSE(dialog->paytable->gameObject().ActiveInHierarchy()) << "a plain message shows no paytable";
    Click("MessageUI/Panel/closeButton");
    Click("Game/Title/promptButton");
    EXPECT_TRUE(dialog->paytable->gameObject().ActiveInHierarchy());
    Click("MessageUI/Panel/closeButton");
    manager->OpenMessageUI("金币不足");
    EXPECT_FALSE(dialog->paytable->gameObject().ActiveInHierarchy()) << "nor after the prompt was closed";
}

// With no level chosen the rules fall back on main's itemData, so a round can still be played,
// while the prompt has no text to show and opens nothing.
TEST_F(UIGameTest, WithoutACurrentLevelTheNameAndPromptShowNothingAndRoundsUseTheSceneItems)
{
    auto items = std::make_shared<Game::ItemsData>();
    items->Items.push_back({ 1, nullptr, 3 });
    main->itemData = items;
    Open(nullptr);
    EXPECT_EQ(FindInForms("Game/Title/levelNameText")->GetComponent<Engine::Text>()->GetText(), "");
    Click("Game/Title/promptButton");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" }));
    game->DoOnce();
    EXPECT_EQ(roundsPlayed, 1);
}

// Opens the screen twice with the menu in between. What depends on the level, the items and the
// bet, must be fresh the second time; the button handlers must not be added again.
TEST_F(UIGameTest, ReopeningRenewsTheRulesAndReelsButWiresTheControlsOnce)
{
    Open(Level({ 1, 2 }));
    Click("Game/magnification/addButton");
    manager->LoadUIFormPathAsync(UI::UIConfig::MenuUI, UI::LoadMode::Single);
    Frames(1);
    Open(Level({ 4, 5, 6 }));
    EXPECT_EQ(game->scrollViews[2]->Items().size(), 3u);
    EXPECT_EQ(game->Rules()->ItemsReadOnly.size(), 3u);
    // X10 was chosen in the first level. Carrying it over would make the first spin of the new
    // level cost ten times what the player expects.
    EXPECT_FLOAT_EQ(game->magnification->magnification, 1) << "the selector starts at the level's default";
    Click("Game/Title/promptButton");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "MessageUI" })) << "one prompt handler";
}

// The first press closes the block and the second leaves the screen. Leaving in mid-round pays the
// prize at once, puts the reels on their result and ends automatic play, so nothing is lost or
// left running.
TEST_F(UIGameTest, BackKeyThenMenuDuringARoundSettlesItWithoutAMessage)
{
    Open(Level({ 20 }));
    double start = Now();
    game->Auto();
    RunUntil(start, 3);
    PressBack();
    EXPECT_FALSE(IsBlockShown()) << "the back key closes the block first";
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" }));
    PressBack();
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
    EXPECT_FLOAT_EQ(Gold(), 1000 - 1 + 20) << "credited when the screen was hidden";
    EXPECT_EQ(wins, (std::vector<float> { 20 }));
    EXPECT_EQ(manager->CachedForm(UI::UIConfig::UIMessage), nullptr) << "no dialog while the stack is cleared";
    EXPECT_TRUE(ReelsRestOn(0));
    // Runs past 5.55 s, when the round would have been paid in the normal way. The gold must stay
    // at 1019, since the early settlement takes the place of that payment.
    RunUntil(start, 12);
    EXPECT_FLOAT_EQ(Gold(), 1019) << "paid once";

    ShowGame();
    EXPECT_FALSE(game->IsAutoPlay());
    EXPECT_TRUE(ReelsRestOn(0));
    RunUntil(Now(), 10);
    EXPECT_EQ(roundsPlayed, 1);
    EXPECT_FLOAT_EQ(Gold(), 1019);
}

// The block is not what prevents a second round. The round in progress is guarded by its own
// state, which lasts from the bet until the win is announced, and the spin button shows it by its
// text and by not being interactable.
TEST_F(UIGameTest, WithTheBlockClosedEarlyNoRoundStartsUntilTheLastIsPaidAndAnnounced)
{
    auto press = [this](int key) {
        Engine::Input::QueueKeyDown(key);
        Engine::Input::QueueKeyUp(key);
        Frames(1);
    };
    auto spinText = [this] { return game->spinButtonText->GetText(); };
    Open(Level({ 20 }));
    // Taken from the screen before the first round, so the test checks that the text returns
    // without fixing its wording.
    std::string idleText = spinText();
    double start = Now();
    game->DoOnce();
    EXPECT_EQ(spinText(), UI::UIGame::SpinBusyText);
    EXPECT_FALSE(game->spinButton->interactable);
    RunUntil(start, 1);
    PressBack();
    EXPECT_FALSE(IsBlockShown());
    // Uncovered but busy: a tap, Space and the bound call all leave the round alone.
    Click("Game/spinButton");
    press(Engine::Input::SpaceKey);
    game->DoOnce();
    EXPECT_EQ(roundsPlayed, 1);
    EXPECT_FLOAT_EQ(Gold(), 999);
    EXPECT_FLOAT_EQ(Physical(), 999);
    EXPECT_EQ(spinText(), UI::UIGame::SpinBusyText);
    EXPECT_FALSE(game->spinButton->interactable);
    EXPECT_TRUE(game->IsRoundInProgress());
    // Paid at 5.55 s, announced when the count has ended: only then is the round over.
    RunUntil(start, 5.6);
    EXPECT_FLOAT_EQ(Gold(), 1019);
    // The prize is in the purse but still being counted up. A round started here would mix its bet
    // into that count, so the call has to be ignored.
    game->DoOnce();
    EXPECT_EQ(roundsPlayed, 1);
    RunUntil(start, 6.6);
    EXPECT_EQ(ShownMessage(), "获得金币:20");
    EXPECT_FALSE(game->IsRoundInProgress());
    EXPECT_TRUE(game->spinButton->interactable);
    EXPECT_EQ(spinText(), idleText);
    EXPECT_EQ(wins, (std::vector<float> { 20 }));
    // Confirms the dialog first; while it covers the spin button the click would not get through.
    press(Engine::Input::ReturnKey);
    Click("Game/spinButton");
    EXPECT_EQ(roundsPlayed, 2);
}

// The same click is made twice: during the round it lands on the block and changes nothing, after
// the round it reaches the button and the menu replaces the game screen.
TEST_F(UIGameTest, BackButtonOpensTheMenuButNotThroughTheBlock)
{
    Open(Level({ 0 }));
    game->DoOnce();
    Click("Game/backButton");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "AnimBlock" })) << "the block covers it";
    RunUntil(Now(), 5.6);
    Click("Game/backButton");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
}

}
}

namespace GameScreenTests {
namespace {

// Adds the two things a counted series brings: choosing the number in its own screen and reading
// the number still shown on the block.
class CountedAutoPlay : public UIGameTest {
protected:
    // Returns an empty text when there is no block, no counter, or a counter that is hidden, so
    // endless play can be checked by comparing with an empty string.
    std::string RoundsLeftShown() const
    {
        auto* block = game->AnimBlock();
        if (!block || !block->roundsLeft || !block->roundsLeft->ActiveInHierarchy())
            return {};
        return block->roundsLeftText->GetText();
    }
    // Needs the controls uncovered, as it really clicks them. The fatal check guards the second
    // click: if the chooser did not open, the helper returns before looking for a button inside
    // it.
    void Choose(const std::string& button)
    {
        Click("Game/Controls/autoCountButton");
        ASSERT_EQ(StackNames(), (std::vector<std::string> { "Game", "AutoCountUI" }));
        Click("AutoCountUI/Panel/" + button);
    }
};

// The number shown includes the round under way, so it starts at 10 and drops as the next round
// begins. With a prize of 0 no celebration comes between rounds: the tenth starts at 9 × 5.55 =
// 49.95 s and ends at 55.5 s.
TEST_F(CountedAutoPlay, TenChosenPlaysTenRoundsCountingDownThenEndsWithTheBlockClosed)
{
    Open(Level({ 0 }));
    Choose("autoCount10");
    double start = Now();
    EXPECT_TRUE(game->IsAutoPlay());
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "AnimBlock" })) << "the chooser closed first";
    EXPECT_EQ(roundsPlayed, 1);
    EXPECT_EQ(RoundsLeftShown(), "剩余10次") << "the running round counts among those left";
    EXPECT_TRUE(game->AnimBlock()->stopButton->gameObject().ActiveSelf());
    RunUntil(start, 5.55 + 0.01);
    EXPECT_EQ(roundsPlayed, 2);
    EXPECT_EQ(RoundsLeftShown(), "剩余9次");
    RunUntil(start, 9 * 5.55 + 0.01);
    EXPECT_EQ(roundsPlayed, 10);
    EXPECT_EQ(RoundsLeftShown(), "剩余1次");
    EXPECT_TRUE(game->IsAutoPlay());
    RunUntil(start, 10 * 5.55 - 0.02);
    EXPECT_TRUE(IsBlockShown());
    RunUntil(start, 10 * 5.55 + 0.01);
    EXPECT_FALSE(game->IsAutoPlay());
    EXPECT_FALSE(IsBlockShown());
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" }));
    EXPECT_EQ(AutoButtonText(), "自动旋转");
    // Leaves time for several further rounds. Ten bets of 1 and ten points of stamina are all that
    // may be missing.
    RunUntil(start, 80);
    EXPECT_EQ(roundsPlayed, 10);
    EXPECT_FLOAT_EQ(Physical(), 990);
    EXPECT_FLOAT_EQ(Gold(), 990);
}

class CountedAutoWins : public CountedAutoPlay, public testing::WithParamInterface<bool> { };

// The last round has no successor to wait for, so its win is no longer a notice on the block: the
// block closes as the round ends and the dialog opens after the count.
TEST_P(CountedAutoWins, TheLastRoundsWinIsAnnouncedAsAManualRoundsAndTheBlockCloses)
{
    Open(Level({ 20 }));
    SetSkipAnim(GetParam());
    Frames(1);
    game->AutoCount(10);
    double start = Now();
    // Each animated round's celebration plays before the next round; the skipped one fits the round.
    float length = game->AnimTime();
    // Stops on the frame in which the tenth round starts, after about 9 × 7.55 = 68 s when
    // animated. The limit of 120 s keeps a stalled series from hanging the test.
    while (roundsPlayed < 10 && Now() < start + 120) {
        Frames(1);
        ASSERT_EQ(ShownMessage(), "") << "wins before the last show on the block";
    }
    double last = Now();
    RunUntil(last, length + 0.01);
    EXPECT_FALSE(IsBlockShown());
    // Announced when its count has ended.
    RunUntil(last, length + (GetParam() ? 0.2 : 1.05));
    EXPECT_EQ(roundsPlayed, 10);
    EXPECT_EQ(wins.size(), 10u);
    EXPECT_FALSE(IsBlockShown());
    EXPECT_FALSE(game->IsAutoPlay());
    EXPECT_EQ(ShownMessage(), "获得金币:20");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "MessageUI" }));
    EXPECT_FLOAT_EQ(Physical(), 990);
    Click("MessageUI/Panel/closeButton");
    RunUntil(Now(), 12);
    EXPECT_EQ(roundsPlayed, 10);
}

INSTANTIATE_TEST_SUITE_P(UIGame, CountedAutoWins, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Skipped" : "Animated"); });

// The count falls with rounds played, not with attempts. Two of five are played and three remain
// however long play waits; after the refill those three cost 10 - 3 = 7 stamina left.
TEST_F(CountedAutoPlay, RefusedRoundsDoNotCount)
{
    // Stamina for two rounds: the third waits, and three more come back later.
    Open(Level({ 0 }), 1000, 2);
    SetSkipAnim(true);
    Frames(1);
    game->AutoCount(5);
    Frames(200);
    EXPECT_EQ(roundsPlayed, 2);
    EXPECT_TRUE(game->IsAutoPlay());
    EXPECT_EQ(RoundsLeftShown(), "剩余3次");
    EXPECT_EQ(game->AnimBlock()->Notice(), "体力不足");
    main->UserData->Physical.SetValue(10);
    Frames(200);
    EXPECT_EQ(roundsPlayed, 5);
    EXPECT_FALSE(game->IsAutoPlay());
    EXPECT_FALSE(IsBlockShown());
    EXPECT_FLOAT_EQ(Physical(), 7);
}

// Stopping a counted series must not leave its number behind. The endless play started afterwards
// has no limit at all, given as an empty optional rather than a zero.
TEST_F(CountedAutoPlay, TheStopButtonEndsItEarlyAndPlainAutomaticPlayStaysEndless)
{
    Open(Level({ 0 }));
    Choose("autoCount50");
    double start = Now();
    RunUntil(start, 5.6);
    EXPECT_EQ(RoundsLeftShown(), "剩余49次");
    Click("AnimBlock/stopButton");
    RunUntil(start, 12);
    EXPECT_EQ(roundsPlayed, 2);
    EXPECT_FALSE(IsBlockShown());

    Click("Game/Controls/autoButton");
    EXPECT_EQ(RoundsLeftShown(), "") << "endless play shows no count";
    EXPECT_EQ(game->AutoRoundsLeft(), std::nullopt);
    // Sixty rounds of 5.55 s, more than the largest number chosen in these tests. The purse of
    // 1000 covers the bets, so nothing but a leftover limit could end play.
    RunUntil(start, 12 + 60 * 5.55);
    EXPECT_TRUE(game->IsAutoPlay());
    EXPECT_GE(roundsPlayed, 60);
}

// While the chooser is open, clicks aimed at the game's buttons land on it instead. Closing it in
// either way is a cancellation: no round starts and automatic play stays off.
TEST_F(CountedAutoPlay, TheChooserClosesWithTheBackKeyOrItsCloseButtonAndStartsNothing)
{
    Open(Level({ 0 }));
    Click("Game/Controls/autoCountButton");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "AutoCountUI" }));
    Click("Game/backButton");
    Click("Game/Controls/autoButton");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "AutoCountUI" })) << "the chooser covers the screen";
    EXPECT_FALSE(game->IsAutoPlay());
    PressBack();
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" }));
    Click("Game/Controls/autoCountButton");
    Click("AutoCountUI/Panel/closeButton");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" }));
    Frames(10);
    EXPECT_EQ(roundsPlayed, 0);
    EXPECT_FALSE(game->IsAutoPlay());
    // Opened again, it still answers once per choice.
    Choose("autoCount100");
    // A full count of 100 with one round played shows that the choice was handled once, although
    // the chooser had been opened and closed twice before.
    EXPECT_EQ(game->AutoRoundsLeft(), 100);
    EXPECT_EQ(roundsPlayed, 1);
}

// Turns an endless series into a counted one without restarting it. The running round is the first
// of the ten, so the series ends 10 × 5.55 = 55.5 s after that round began, not after the choice.
TEST_F(CountedAutoPlay, AChoiceWhilePlayRunsCountsFromTheRoundUnderWay)
{
    Open(Level({ 0 }));
    Click("Game/Controls/autoButton");
    double start = Now();
    // The back key frees the controls while play goes on.
    PressBack();
    ASSERT_TRUE(game->IsAutoPlay());
    ASSERT_FALSE(IsBlockShown());
    Choose("autoCount10");
    EXPECT_EQ(roundsPlayed, 1) << "no second round on top of the running one";
    EXPECT_EQ(game->AutoRoundsLeft(), 10);
    RunUntil(start, 10 * 5.55 + 0.01);
    EXPECT_EQ(roundsPlayed, 10);
    EXPECT_FALSE(game->IsAutoPlay());
}

}
}
