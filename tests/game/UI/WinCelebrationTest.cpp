#include "UI/WinCelebration.h"

#include "UI/AnimBlockUI.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Toggle.h"
#include "game/UI/GameScreenFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace GameScreenTests {
namespace {

class WinCelebrationTest : public GameScreenFixture {
protected:
    void TearDown() override
    {
        if (game) {
            game->onRoundPlayed.Clear();
            game->onWinCredited.Clear();
        }
        GameScreenFixture::TearDown();
    }

    UI::WinCelebration& Celebration() const { return *game->winCelebration; }
    bool WinLineLit() const { return FindInForms("Game/Reels/winLine")->ActiveSelf(); }
    void SetSkipAnim(bool skip)
    {
        FindInForms("Game/Controls/skipAnimToggle")->GetComponent<Engine::Toggle>()->SetIsOn(skip);
        Frames(1);
    }

    // What a press at each point of a grid over the screen would reach.
    std::vector<Engine::GameObject*> RaycastGrid() const
    {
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
    RunUntil(start, 5.5);
    EXPECT_FALSE(Celebration().IsPlaying()) << "nothing before the credit";
    RunUntil(start, 5.55);
    EXPECT_FLOAT_EQ(Gold(), 1004);
    EXPECT_EQ(ShownMessage(), "获得金币:5");
    EXPECT_FALSE(IsBlockShown());
    ASSERT_TRUE(Celebration().IsPlaying());
    EXPECT_FALSE(Celebration().IsBigWin());
    EXPECT_EQ(Celebration().ActiveCoins(), 0);
    EXPECT_EQ(Celebration().PlayingForm(), UI::WinCelebration::Form::Full);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game", "MessageUI" })) << "not a form";

    std::vector<float> shown;
    while (Now() < start + 5.55 + Celebration().countUpTime + 0.02) {
        shown.push_back(Celebration().ShownAmount());
        EXPECT_TRUE(WinLineLit());
        Frames(1);
    }
    EXPECT_LT(shown.front(), 5);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "it only counts up";
    EXPECT_FLOAT_EQ(shown.back(), 5);
    EXPECT_EQ(Celebration().amountText->GetText(), "5");
    EXPECT_EQ(Celebration().captionText->GetText(), "赢得");
    RunUntil(start, 5.55 + Celebration().Length(UI::WinCelebration::Form::Full) + 0.02);
    EXPECT_FALSE(Celebration().IsPlaying());
    EXPECT_FALSE(FindInForms("Game/winCelebration/content")->ActiveSelf());
    EXPECT_TRUE(WinLineLit()) << "the reels still show the win";
}

TEST_F(WinCelebrationTest, ItTakesNoInputAndTheBackKeyPassesItBy)
{
    OpenGame(Level({ 20 }));
    std::vector<Engine::GameObject*> before = RaycastGrid();
    game->DoOnce();
    double start = Now();
    RunUntil(start, 5.55);
    ASSERT_TRUE(Celebration().IsPlaying());
    ASSERT_TRUE(Celebration().IsBigWin());
    Frames(6);
    ASSERT_GT(Celebration().ActiveCoins(), 0);
    std::vector<Engine::GameObject*> during = RaycastGrid();
    Click("MessageUI/Panel/closeButton");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" }));
    std::vector<Engine::GameObject*> after = RaycastGrid();
    EXPECT_EQ(after, before) << "every control answers during the celebration as before the round";
    auto* celebration = &Celebration().transform();
    for (auto* hit : during) {
        ASSERT_TRUE(hit);
        for (auto* at = &hit->transform(); at; at = at->Parent())
            ASSERT_NE(at, celebration) << hit->Name();
    }
    ASSERT_TRUE(Celebration().IsPlaying());
    Click("Game/spinButton");
    EXPECT_FLOAT_EQ(Physical(), 998) << "a new round starts under the celebration";
    // The back key closes the block above the screen, as without a celebration.
    PressBack();
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" }));
    EXPECT_TRUE(Celebration().IsPlaying());
}

TEST_F(WinCelebrationTest, ABigWinBurstsWithCoinsAndHidingTheScreenEndsIt)
{
    // Prize 10 at X1: exactly ten times the bet.
    OpenGame(Level({ 10 }));
    game->DoOnce();
    double start = Now();
    RunUntil(start, 5.55);
    ASSERT_TRUE(Celebration().IsBigWin());
    EXPECT_EQ(Celebration().captionText->GetText(), "大奖！");
    EXPECT_TRUE(FindInForms("Game/winCelebration/flash")->ActiveSelf());
    Frames(30);
    EXPECT_EQ(Celebration().ActiveCoins(), Celebration().coinCount);
    EXPECT_FALSE(FindInForms("Game/winCelebration/flash")->ActiveSelf()) << "the flash is brief";
    Click("MessageUI/Panel/closeButton");
    Click("Game/backButton");
    EXPECT_FALSE(Celebration().IsPlaying());
    EXPECT_EQ(Celebration().ActiveCoins(), 0);
}

TEST_F(WinCelebrationTest, BelowTenTimesTheBetThereIsNoBurst)
{
    // Prize 9 at X10: just under ten times the bet.
    auto level = Level({ 0 }, 10);
    level->itemsData->Items[0].Gold = 9;
    OpenGame(level);
    game->DoOnce();
    RunUntil(Now(), 5.6);
    ASSERT_TRUE(Celebration().IsPlaying());
    EXPECT_FALSE(Celebration().IsBigWin());
    Frames(20);
    EXPECT_EQ(Celebration().ActiveCoins(), 0);
}

// The round's timeline, frame by frame: what is credited, announced and blocked, and when rounds begin.
struct TimelineEvent {
    int frame;
    std::string what;
    friend bool operator==(const TimelineEvent&, const TimelineEvent&) = default;
};

void PrintTo(const TimelineEvent& e, std::ostream* out)
{
    *out << e.frame << ":" << e.what;
}

class CelebrationTimeline : public WinCelebrationTest, public testing::WithParamInterface<bool> {
protected:
    std::vector<TimelineEvent> Record(bool withCelebration, bool automatic)
    {
        OpenGame(Level({ 20 }));
        SetSkipAnim(GetParam());
        if (!m_celebration)
            m_celebration = game->winCelebration;
        game->winCelebration = withCelebration ? m_celebration : Engine::Ref<UI::WinCelebration> {};
        std::vector<TimelineEvent> events;
        int frame = 0;
        auto roundId = game->onRoundPlayed.Add([&] { events.push_back({ frame, "round" }); });
        auto winId = game->onWinCredited.Add([&](float win) {
            events.push_back({ frame, "credit " + std::to_string(static_cast<int>(win)) });
        });
        if (automatic)
            game->AutoCount(4);
        else
            game->DoOnce();
        bool blocked = IsBlockShown();
        std::string message;
        for (frame = 1; frame < 60 * 30; ++frame) {
            Frames(1);
            if (IsBlockShown() != blocked) {
                blocked = !blocked;
                events.push_back({ frame, blocked ? "block" : "unblock" });
            }
            if (ShownMessage() != message) {
                message = ShownMessage();
                events.push_back({ frame, "message " + message });
            }
            if (!automatic && frame == 60 * 8)
                game->DoOnce();
        }
        game->onRoundPlayed.Remove(roundId);
        game->onWinCredited.Remove(winId);
        return events;
    }

    Engine::Ref<UI::WinCelebration> m_celebration;
};

TEST_P(CelebrationTimeline, ManualRoundsKeepTheirTimelineFrameForFrame)
{
    auto without = Record(false, false);
    auto with = Record(true, false);
    EXPECT_EQ(with, without);
    EXPECT_GE(with.size(), 6u);
}

TEST_P(CelebrationTimeline, AutomaticRoundsKeepTheirTimelineFrameForFrame)
{
    auto without = Record(false, true);
    auto with = Record(true, true);
    EXPECT_EQ(with, without);
    EXPECT_EQ(std::count_if(with.begin(), with.end(), [](auto& e) { return e.what == "round"; }), 4);
}

INSTANTIATE_TEST_SUITE_P(WinCelebration, CelebrationTimeline, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Skipped" : "Animated"); });

TEST_F(WinCelebrationTest, AutomaticPlayKeepsThePayLineLitWhileTheCelebrationPlaysOverTheNextSpin)
{
    OpenGame(Level({ 5 }));
    game->Auto();
    double start = Now();
    RunUntil(start, 5.55);
    ASSERT_TRUE(Celebration().IsPlaying());
    EXPECT_TRUE(game->scrollViews[0]->isAutoPlay) << "the next round already spins";
    EXPECT_TRUE(WinLineLit());
    EXPECT_EQ(game->AnimBlock()->Notice(), "获得金币:5");
    RunUntil(start, 5.55 + Celebration().Length(UI::WinCelebration::Form::Full) + 0.02);
    EXPECT_FALSE(Celebration().IsPlaying());
    EXPECT_FALSE(WinLineLit()) << "the spinning reels show no win yet";
    game->Auto();
}

TEST_F(WinCelebrationTest, ASkippedRoundPlaysTheShortFormWithinTheRound)
{
    OpenGame(Level({ 20 }));
    SetSkipAnim(true);
    game->DoOnce();
    ASSERT_TRUE(Celebration().IsPlaying());
    EXPECT_EQ(Celebration().PlayingForm(), UI::WinCelebration::Form::Short);
    EXPECT_TRUE(Celebration().IsBigWin());
    EXPECT_LE(Celebration().Length(UI::WinCelebration::Form::Short), game->intervalTime)
        << "over before the next automatic round pays";
    Frames(12);
    EXPECT_FLOAT_EQ(Celebration().ShownAmount(), 20);
    EXPECT_GT(Celebration().ActiveCoins(), 0);
    EXPECT_LT(Celebration().ActiveCoins(), Celebration().coinCount);
    RunUntil(Now(), 0.4);
    EXPECT_FALSE(Celebration().IsPlaying());
}

TEST_F(WinCelebrationTest, AFractionalWinCountsInHundredthsAndEndsOnItsExactAmount)
{
    OpenGame(Level({ 5 }, 0.5f));
    game->DoOnce();
    RunUntil(Now(), 5.55 + 0.3);
    std::string midway = Celebration().amountText->GetText();
    EXPECT_NE(midway, "2.5");
    RunUntil(Now(), 1);
    EXPECT_EQ(Celebration().amountText->GetText(), "2.5");
}

}
}
