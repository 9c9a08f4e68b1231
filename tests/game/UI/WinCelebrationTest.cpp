/*
 * Plays rounds on the game screen and checks when the celebration of a win starts, counts up,
 * throws coins and ends. The credit starts it; in manual play the win dialog follows at the end of
 * the count and closes it, while in automatic play it runs its full length before the next round.
 * Tests build a level with a chosen prize, start a round and run the clock to just after 5.5
 * seconds, when an unskipped round pays. Two parameterized suites repeat their checks with the
 * reel animation on and skipped, one comparing recorded timelines and the other watching every
 * frame for overlaps.
 */
#include "UI/WinCelebration.h"

#include "UI/AnimBlockUI.h"
#include "UI/MotionSetting.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Toggle.h"
#include "game/UI/GameScreenFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace GameScreenTests {
namespace {

// Adds shortcuts to the celebration, the win line and the skip toggle on top of the game screen
// fixture.
class WinCelebrationTest : public GameScreenFixture {
protected:
    // Needs an opened game whose reference is set. The timeline tests clear that reference for
    // some recordings, so they go through their own m_celebration instead.
    UI::WinCelebration& Celebration() const { return *game->winCelebration; }
    bool WinLineLit() const { return FindInForms("Game/Reels/winLine")->ActiveSelf(); }
    // Call it after OpenGame and before the round; the extra frame lets the screen run once with
    // the new setting.
    void SetSkipAnim(bool skip)
    {
        FindInForms("Game/Controls/skipAnimToggle")->GetComponent<Engine::Toggle>()->SetIsOn(skip);
        Frames(1);
    }

    // What a press at each point of a grid over the screen would reach.
    std::vector<Engine::GameObject*> RaycastGrid() const
    {
        // 18 columns by 32 rows, 576 points, visited in a fixed order so that two grids can be
        // compared entry by entry.
        std::vector<Engine::GameObject*> hits;
        for (float x = 20; x < 1080; x += 60) {
            for (float y = 20; y < 1920; y += 60)
                hits.push_back(Engine::EventSystem::Current()->Raycast({ x, y }));
        }
        return hits;
    }
};

TEST_F(WinCelebrationTest, ACreditedWinCountsUpOverTheReelsForAboutASecondWithoutTouchingTheRound)
{
    // Prize 5 at X1: a win, not a big one.
    OpenGame(Level({ 5 }));
    ASSERT_TRUE(game->winCelebration);
    game->DoOnce();
    double start = Now();
    // The credit falls between 5.5 and 5.55 seconds: nothing plays at the first time, and
    // everything has begun at the second.
    RunUntil(start, 5.5);
    EXPECT_FALSE(Celebration().IsPlaying()) << "nothing before the credit";
    RunUntil(start, 5.55);
    // The balance already holds the whole prize, although the plate has only begun to count
    // towards it.
    EXPECT_FLOAT_EQ(Gold(), 1004);
    EXPECT_EQ(ShownMessage(), "") << "the dialog waits for the count";
    EXPECT_FALSE(IsBlockShown());
    ASSERT_TRUE(Celebration().IsPlaying());
    EXPECT_FALSE(Celebration().IsBigWin());
    EXPECT_EQ(Celebration().ActiveCoins(), 0);
    EXPECT_EQ(Celebration().PlayingForm(), UI::WinCelebration::Form::Full);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" })) << "not a form";

    std::vector<float> shown;
    // Samples the amount before each frame and runs slightly past the end of the count, so the
    // checks below see a finished one.
    while (Now() < start + 5.55 + Celebration().countUpTime + 0.02) {
        shown.push_back(Celebration().ShownAmount());
        EXPECT_TRUE(WinLineLit());
        Frames(1);
    }
    // The first sample must lie below the prize; a plate that showed 5 from the start would also
    // pass the sorted check.
    EXPECT_LT(shown.front(), 5);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "it only counts up";
    EXPECT_FLOAT_EQ(Celebration().ShownAmount(), 5);
    EXPECT_EQ(Celebration().amountText->GetText(), "5");
    EXPECT_EQ(Celebration().captionText->GetText(), "赢得");
    // Counted, the win is announced, and the celebration leaves the dialog alone.
    EXPECT_EQ(ShownMessage(), "获得金币:5");
    // The full form lasts longer than its count, so it is the opening dialog that ends it here.
    EXPECT_FALSE(Celebration().IsPlaying());
    EXPECT_FALSE(FindInForms("Game/winCelebration/content")->ActiveSelf());
    EXPECT_TRUE(WinLineLit()) << "the reels still show the win";
}

TEST_F(WinCelebrationTest, ItTakesNoInputAndTheBackKeyPassesItBy)
{
    OpenGame(Level({ 20 }));
    // Taken before the round as the baseline for what a press reaches.
    std::vector<Engine::GameObject*> before = RaycastGrid();
    game->DoOnce();
    double start = Now();
    RunUntil(start, 5.55);
    ASSERT_TRUE(Celebration().IsPlaying());
    ASSERT_TRUE(Celebration().IsBigWin());
    // Gives the coins a few frames to appear, so that the second grid is taken with some of them
    // on screen.
    Frames(6);
    ASSERT_GT(Celebration().ActiveCoins(), 0);
    std::vector<Engine::GameObject*> during = RaycastGrid();
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" }));
    EXPECT_EQ(during, before) << "every control answers during the celebration as before the round";
    auto* celebration = &Celebration().transform();
    for (auto* hit : during) {
        ASSERT_TRUE(hit);
        // Climbs from the hit object to the root, so a hit on any descendant of the celebration
        // fails too, not just one on the celebration itself.
        for (auto* at = &hit->transform(); at; at = at->Parent())
            ASSERT_NE(at, celebration) << hit->Name();
    }
    ASSERT_TRUE(Celebration().IsPlaying());
    // The press must not start a second round, which would lower the stamina again.
    Click("Game/spinButton");
    EXPECT_FLOAT_EQ(Physical(), 999) << "the round is not over until its win is announced";
    // The back key passes it by to the screen, which opens the menu; hiding the screen ends it, unannounced.
    PressBack();
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
    EXPECT_FALSE(Celebration().IsPlaying());
    // No cached message form means the dialog was not merely closed: the win was never announced.
    EXPECT_EQ(manager->CachedForm(UI::UIConfig::UIMessage), nullptr);
}

TEST_F(WinCelebrationTest, AFormOpenedDuringTheCountEndsTheCelebrationAndTheWinIsAnnouncedAtOnce)
{
    OpenGame(Level({ 5 }));
    game->DoOnce();
    double start = Now();
    // About a quarter of a second into a count of about a second, so the form opens while both
    // numbers are still moving.
    RunUntil(start, 5.8);
    ASSERT_TRUE(Celebration().IsPlaying());
    auto goldLabel = [this] {
        return FindInForms("Game/ResourceBar/GoldPanel/textGold")->GetComponent<Engine::Text>()->GetText();
    };
    EXPECT_NE(goldLabel(), "1004") << "the bar counts with the plate";
    // The bar's exchange button: the celebration draws above every form, so it ends as the form opens.
    Click("Game/ResourceBar/GoldPanel/goldButton");
    EXPECT_FALSE(Celebration().IsPlaying());
    EXPECT_FALSE(FindInForms("Game/winCelebration/content")->ActiveSelf());
    EXPECT_EQ(ShownMessage(), "获得金币:5");
    // The dialog lands above the exchange form that interrupted the count, so the player still
    // sees the win first.
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "TransformUI", "MessageUI" }));
    // The label jumps to the final balance instead of counting on behind the opened form.
    EXPECT_EQ(goldLabel(), "1004");
    EXPECT_FALSE(game->IsRoundInProgress());
}

TEST_F(WinCelebrationTest, ABigWinBurstsWithCoinsAndHidingTheScreenEndsIt)
{
    // Prize 10 at X1: exactly ten times the bet.
    OpenGame(Level({ 10 }));
    game->DoOnce();
    double start = Now();
    // Ten times the bet is enough for a big win; the test with 9 at X10 covers the other side of
    // the limit.
    RunUntil(start, 5.55);
    ASSERT_TRUE(Celebration().IsBigWin());
    EXPECT_EQ(Celebration().captionText->GetText(), "大奖！");
    EXPECT_TRUE(FindInForms("Game/winCelebration/flash")->ActiveSelf());
    // Half a second at 60 frames a second: by then the full number of coins is out and the flash
    // is over.
    Frames(30);
    EXPECT_EQ(Celebration().ActiveCoins(), Celebration().coinCount);
    EXPECT_FALSE(FindInForms("Game/winCelebration/flash")->ActiveSelf()) << "the flash is brief";
    Click("Game/backButton");
    EXPECT_FALSE(Celebration().IsPlaying());
    // The coins vanish with the screen instead of finishing their flight.
    EXPECT_EQ(Celebration().ActiveCoins(), 0);
}

TEST_F(WinCelebrationTest, WithLessMotionABigWinCountsUpPlainlyWithoutFlashOrCoins)
{
    UI::MotionSetting::SetReduced(true);
    for (bool skip : { false, true }) {
        SCOPED_TRACE(skip ? "a skipped round's short form" : "the full form");
        OpenGame(Level({ 10 }));
        SetSkipAnim(skip);
        game->DoOnce();
        double start = Now();
        // A skipped round celebrates almost at once, while a full one needs about 5.5 seconds. The
        // six-second limit keeps a celebration that never starts from hanging the test; the
        // assertion below then reports it.
        while (!Celebration().IsPlaying() && Now() < start + 6)
            Frames(1);
        ASSERT_TRUE(Celebration().IsPlaying());
        EXPECT_TRUE(Celebration().IsBigWin());
        EXPECT_EQ(Celebration().captionText->GetText(), "大奖！");
        auto plateSize = Celebration().plate->sizeDelta;
        std::vector<float> shown;
        // These count offending frames, so a failure tells how long the flash, the coins or the
        // movement lasted.
        int flashed = 0, withCoins = 0, plateMoved = 0;
        // Watches the celebration from its first frame to its last, because a flash lasting a
        // single frame would be missed by a spot check.
        while (Celebration().IsPlaying()) {
            shown.push_back(Celebration().ShownAmount());
            flashed += FindInForms("Game/winCelebration/flash")->ActiveSelf();
            withCoins += Celebration().ActiveCoins() > 0;
            plateMoved += Celebration().plate->sizeDelta != plateSize;
            Frames(1);
        }
        EXPECT_EQ(flashed, 0) << "frames with the flash";
        EXPECT_EQ(withCoins, 0) << "frames with coins";
        EXPECT_EQ(plateMoved, 0) << "frames in which the plate had grown or shrunk";
        ASSERT_GT(shown.size(), 2u);
        EXPECT_LT(shown.front(), 10) << "it still counts up";
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        // The amount can still be read after the celebration has ended.
        EXPECT_FLOAT_EQ(Celebration().ShownAmount(), 10) << "and ends on the whole win";
        // Puts the toggle back and closes the win dialog, so that the second pass does not start
        // with them left over.
        SetSkipAnim(false);
        if (!ShownMessage().empty())
            manager->CloseTopUI();
        Frames(1);
    }
}

TEST_F(WinCelebrationTest, BelowTenTimesTheBetThereIsNoBurst)
{
    // Prize 9 at X10: just under ten times the bet.
    auto level = Level({ 0 }, 10);
    // The prize is written straight into the level's item, replacing the 0 the level was built
    // with.
    level->itemsData->Items[0].Gold = 9;
    OpenGame(level);
    game->DoOnce();
    RunUntil(Now(), 5.6);
    ASSERT_TRUE(Celebration().IsPlaying());
    EXPECT_FALSE(Celebration().IsBigWin());
    // A big win shows coins after six frames, so twenty without any rule out a late burst.
    Frames(20);
    EXPECT_EQ(Celebration().ActiveCoins(), 0);
}

// The round's timeline, frame by frame: what is credited, announced and blocked, and when rounds begin.
struct TimelineEvent {
    // Counted from the start of the recording. Events raised inside the call that starts the round
    // get frame 0.
    int frame;
    std::string what;
    // Lets two whole timelines be compared with a single EXPECT_EQ.
    friend bool operator==(const TimelineEvent&, const TimelineEvent&) = default;
};

// Found by GoogleTest through the type's namespace, so a mismatch prints entries such as
// "330:credit 20".
void PrintTo(const TimelineEvent& e, std::ostream* out)
{
    *out << e.frame << ":" << e.what;
}

// The parameter says whether the reel animation is skipped.
class CelebrationTimeline : public WinCelebrationTest, public testing::WithParamInterface<bool> {
protected:
    // Plays the same scenario with or without the celebration and returns what happened, frame by
    // frame. Running both variants through one function lets the tests compare their timelines
    // directly.
    std::vector<TimelineEvent> Record(bool withCelebration, bool automatic)
    {
        OpenGame(Level({ 20 }));
        SetSkipAnim(GetParam());
        // The reference is saved on the first call, before it may be cleared on the next line. A
        // later call with the celebration can then put it back into the game.
        if (!m_celebration)
            m_celebration = game->winCelebration;
        game->winCelebration = withCelebration ? m_celebration : Engine::Ref<UI::WinCelebration> {};
        std::vector<TimelineEvent> events;
        int frame = 0;
        auto round = game->onRoundPlayed.Subscribe([&] { events.push_back({ frame, "round" }); });
        auto credited = game->onWinCredited.Subscribe([&](float win) {
            events.push_back({ frame, "credit " + std::to_string(static_cast<int>(win)) });
        });
        if (automatic)
            game->AutoCount(4);
        else
            game->DoOnce();
        // Read after the round has begun, so a block raised by the start itself is the initial
        // state and not an event.
        bool blocked = IsBlockShown();
        std::string message;
        // Just under thirty seconds at 60 frames a second, stepped singly so that each change is
        // stamped with its own frame.
        for (frame = 1; frame < 60 * 30; ++frame) {
            Frames(1);
            if (IsBlockShown() != blocked) {
                blocked = !blocked;
                events.push_back({ frame, blocked ? "block" : "unblock" });
            }
            // Recorded only when the text changes: a dialog that stays open gives one event, and a
            // closed one gives "message " with nothing after it.
            if (ShownMessage() != message) {
                message = ShownMessage();
                events.push_back({ frame, "message " + message });
            }
            // The second manual round starts at frame 480, eight seconds in, after the first has
            // paid and counted.
            if (!automatic && frame == 60 * 8)
                game->DoOnce();
        }
        return events;
    }

    Engine::Ref<UI::WinCelebration> m_celebration;
};

// Takes the events by value, so the caller's timeline stays whole for further checks.
std::vector<TimelineEvent> Without(std::vector<TimelineEvent> events, const std::string& prefix)
{
    std::erase_if(events, [&](const TimelineEvent& e) { return e.what.starts_with(prefix); });
    return events;
}

std::vector<int> FramesOf(const std::vector<TimelineEvent>& events, const std::string& prefix)
{
    std::vector<int> frames;
    for (auto& e : events) {
        if (e.what.starts_with(prefix))
            frames.push_back(e.frame);
    }
    return frames;
}

TEST_P(CelebrationTimeline, ManualRoundsKeepTheirTimelineButAnnounceWhenTheCountEnds)
{
    auto without = Record(false, false);
    auto with = Record(true, false);
    // With messages left out, rounds, credits and blocks must fall on the same frames: the
    // celebration may delay the announcement and nothing else.
    EXPECT_EQ(Without(with, "message"), Without(without, "message"));
    EXPECT_GE(with.size(), 6u);
    auto credits = FramesOf(with, "credit");
    // The longer prefix leaves out the "message " events of a dialog that closes.
    auto messages = FramesOf(with, "message 获得金币");
    ASSERT_EQ(messages.size(), 1u) << "the second round's count is still running at the end";
    // Turns the count's seconds into frames at 60 a second. The skipped variant uses the short
    // form's time.
    int countUp = static_cast<int>(
        std::lround(60 * (GetParam() ? m_celebration->shortCountUpTime : m_celebration->countUpTime)));
    EXPECT_GE(messages[0] - credits[0], countUp);
    // Two frames of slack cover the steps between the credit, the end of the count and the dialog.
    EXPECT_LE(messages[0] - credits[0], countUp + 2);
}

TEST_P(CelebrationTimeline, AutomaticRoundsStartTheNextOnceTheCelebrationHasEnded)
{
    auto without = Record(false, true);
    auto with = Record(true, true);
    auto rounds = FramesOf(with, "round");
    auto credits = FramesOf(with, "credit");
    ASSERT_EQ(rounds.size(), 4u);
    ASSERT_EQ(credits.size(), 4u);
    if (GetParam()) {
        // The short form fits the half second of a skipped round.
        EXPECT_EQ(Without(with, "message"), Without(without, "message"));
        return;
    }
    auto plainRounds = FramesOf(without, "round");
    auto plainCredits = FramesOf(without, "credit");
    ASSERT_EQ(plainRounds.size(), 4u);
    for (size_t i = 1; i < plainRounds.size(); ++i)
        EXPECT_EQ(plainRounds[i], plainCredits[i - 1]) << "without a celebration the next round starts as one pays";
    int length = static_cast<int>(std::lround(60 * m_celebration->Length(UI::WinCelebration::Form::Full)));
    // With the celebration, each later round waits for the full length counted from the previous
    // credit, again with up to two frames of slack.
    for (size_t i = 1; i < rounds.size(); ++i) {
        EXPECT_GE(rounds[i] - credits[i - 1], length) << "round " << i + 1;
        EXPECT_LE(rounds[i] - credits[i - 1], length + 2) << "round " << i + 1;
    }
}

// Names the variants "Animated" for false and "Skipped" for true in the test output.
INSTANTIATE_TEST_SUITE_P(WinCelebration, CelebrationTimeline, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Skipped" : "Animated"); });

TEST_F(WinCelebrationTest, AutomaticPlayStartsItsNextRoundOnceTheCelebrationHasEnded)
{
    OpenGame(Level({ 5 }));
    game->Auto();
    double start = Now();
    RunUntil(start, 5.55);
    ASSERT_TRUE(Celebration().IsPlaying());
    EXPECT_FALSE(game->scrollViews[0]->isAutoPlay) << "the reels still show this round's win";
    EXPECT_TRUE(WinLineLit());
    EXPECT_EQ(game->AnimBlock()->Notice(), "") << "the plate still counts";
    // Just past the count but not past the full form: the notice is up, and without a dialog to
    // end it the celebration plays on.
    RunUntil(start, 5.55 + Celebration().countUpTime + 0.05);
    EXPECT_EQ(game->AnimBlock()->Notice(), "获得金币:5");
    EXPECT_TRUE(Celebration().IsPlaying()) << "the block's notice is no dialog";
    // Once the full length is over, plate, win line and notice must be gone by the time the reels
    // spin.
    RunUntil(start, 5.55 + Celebration().Length(UI::WinCelebration::Form::Full) + 0.05);
    EXPECT_FALSE(Celebration().IsPlaying());
    EXPECT_TRUE(game->scrollViews[0]->isAutoPlay) << "the next round spins";
    EXPECT_FALSE(WinLineLit()) << "the spinning reels show no win yet";
    EXPECT_EQ(game->AnimBlock()->Notice(), "");
    game->Auto();
}

// One way of playing: by hand or automatic, with the reel animation shown or skipped. The name
// doubles as the test's name.
struct OwnReelsCase {
    const char* name;
    bool automatic;
    bool skip;
};

void PrintTo(const OwnReelsCase& c, std::ostream* out)
{
    *out << c.name;
}

class WinOnItsOwnReels : public WinCelebrationTest, public testing::WithParamInterface<OwnReelsCase> { };

TEST_P(WinOnItsOwnReels, AtNoFrameDoesAWinStandOverSpinningReelsOrACelebrationOverADialog)
{
    const auto& c = GetParam();
    // Every round wins, big: the plate, the coins, the lit line and the notice all play.
    OpenGame(Level({ 20 }));
    SetSkipAnim(c.skip);
    if (c.automatic)
        game->Auto();
    auto* content = FindInForms("Game/winCelebration/content");
    auto* line = FindInForms("Game/Reels/winLine");
    double start = Now();
    // Count the frames in which there was something to check. Without them the assertions inside
    // the loop could pass simply because nothing ever spun or was announced.
    int spinning = 0, celebrating = 0, messages = 0;
    // 25 seconds are long enough for several rounds, which matters because an overlap shows where
    // one round's win meets the next round's start.
    while (Now() < start + 25) {
        Frames(1);
        bool anySpins = std::any_of(
            game->scrollViews.begin(), game->scrollViews.end(), [](auto& reel) { return reel->isAutoPlay; });
        bool dialog = !ShownMessage().empty();
        double at = Now() - start;
        if (anySpins) {
            ++spinning;
            ASSERT_FALSE(content->ActiveSelf()) << "at " << at << " s";
            ASSERT_FALSE(line->ActiveSelf()) << "at " << at << " s";
            ASSERT_EQ(game->AnimBlock()->Notice(), "") << "at " << at << " s";
        }
        if (dialog) {
            ++messages;
            ASSERT_FALSE(content->ActiveSelf()) << "at " << at << " s";
        }
        celebrating += content->ActiveSelf();
        // Manual play: the next round as soon as a tap could start one.
        if (!c.automatic && dialog)
            Click("MessageUI/Panel/closeButton");
        if (!c.automatic && game->spinButton->interactable)
            Click("Game/spinButton");
    }
    EXPECT_GT(celebrating, 0);
    // Skipped rounds must never spin a reel, and automatic play must never open a dialog; the
    // opposite cases must do so at least once.
    EXPECT_EQ(spinning > 0, !c.skip);
    EXPECT_EQ(messages > 0, !c.automatic);
    if (c.automatic)
        game->Auto();
}

INSTANTIATE_TEST_SUITE_P(WinCelebration, WinOnItsOwnReels,
    testing::Values(OwnReelsCase { "ManualAnimated", false, false }, OwnReelsCase { "ManualSkipped", false, true },
        OwnReelsCase { "AutomaticAnimated", true, false }, OwnReelsCase { "AutomaticSkipped", true, true }),
    [](const testing::TestParamInfo<OwnReelsCase>& info) { return std::string(info.param.name); });

TEST_F(WinCelebrationTest, ASkippedRoundPlaysTheShortFormWithinTheRound)
{
    OpenGame(Level({ 20 }));
    SetSkipAnim(true);
    // Automatic play: a manual round's dialog would end it at its count.
    double start = Now();
    game->Auto();
    // No frame has run since Auto, so a skipped round pays and starts its celebration within that
    // call.
    ASSERT_TRUE(Celebration().IsPlaying());
    EXPECT_EQ(Celebration().PlayingForm(), UI::WinCelebration::Form::Short);
    EXPECT_TRUE(Celebration().IsBigWin());
    EXPECT_LE(Celebration().Length(UI::WinCelebration::Form::Short), game->intervalTime)
        << "over before the next automatic round pays";
    // After a fifth of a second the short form has finished its count, and it shows some coins but
    // fewer than the full number.
    Frames(12);
    EXPECT_FLOAT_EQ(Celebration().ShownAmount(), 20);
    EXPECT_GT(Celebration().ActiveCoins(), 0);
    EXPECT_LT(Celebration().ActiveCoins(), Celebration().coinCount);
    RunUntil(start, Celebration().Length(UI::WinCelebration::Form::Short) + 0.02);
    EXPECT_FALSE(Celebration().IsPlaying());
    game->Auto();
}

TEST_F(WinCelebrationTest, AFractionalWinCountsInHundredthsAndEndsOnItsExactAmount)
{
    // A prize of 5 at half the stake pays 2.5.
    OpenGame(Level({ 5 }, 0.5f));
    game->DoOnce();
    // Stops about 0.3 seconds into the count, where the plate must not yet show the final amount.
    RunUntil(Now(), 5.55 + 0.3);
    std::string midway = Celebration().amountText->GetText();
    EXPECT_NE(midway, "2.5");
    // Now() is read again here, so this runs one more second, past the end of the count.
    RunUntil(Now(), 1);
    EXPECT_EQ(Celebration().amountText->GetText(), "2.5");
}

}
}
