/*
 * Drives UI::AutoPlay against a scripted screen and checks which rounds it plays, when it stops
 * and what it reports. AutoPlay asks FakeScreen to play a round; the screen takes the outcome from
 * its queues and writes it to a journal, where the change and ending callbacks write too, so one
 * list shows the order of everything. Seconds moves time on by ticking the player, which runs the
 * loop on the runner behaviour. Tests flip the screen's plain fields during play to hold the loop
 * back or let it go.
 */
#include "UI/AutoPlay.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"

#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

class Runner : public Engine::Behaviour {
    ENGINE_COMPONENT(Runner, "Tests.AutoPlayRunner")
};

// A screen whose rounds last one second; refusals come from a queue, and each
// round played bets 1 and wins the next of `wins` (times its bet).
class FakeScreen : public UI::AutoPlay::Host {
public:
    // A queued start is used first; with the queue empty the round is played. Only a played round
    // raises lastRound and takes a win, so a refusal leaves both the count and the `wins` queue
    // alone.
    UI::AutoPlay::RoundStart PlayAutoRound() override
    {
        auto start = UI::AutoPlay::RoundStart::Played;
        if (!refusals.empty()) {
            start = refusals.front();
            refusals.pop_front();
        }
        if (start == UI::AutoPlay::RoundStart::Played) {
            ++lastRound;
            journal.push_back("round " + std::to_string(lastRound));
            // Cleared first so that a round without a queued win counts as lost, not as a repeat
            // of the last win.
            lastWinTimes = 0;
            if (!wins.empty()) {
                lastWinTimes = wins.front();
                wins.pop_front();
            }
            // The bet of 1 is taken off the win: a win of 2 adds 1, a loss adds -1.
            net += lastWinTimes - 1;
        } else {
            journal.push_back(start == UI::AutoPlay::RoundStart::NoGold ? "no gold" : "refused");
        }
        return start;
    }
    float RoundLength() const override { return 1; }
    bool HasGold() const override { return hasGold; }
    bool IsCelebrating() const override { return celebrating; }
    uint64_t LastRound() const override { return lastRound; }
    double LastWinTimes() const override { return lastWinTimes; }
    double SessionNet() const override { return net; }
    bool IsHeld() const override { return held; }
    // Reads the state at the time of the call, so the journal also shows that IsOn has already
    // changed when this is called.
    void AutoPlayChanged() override { journal.push_back(autoPlay && autoPlay->IsOn() ? "on" : "off"); }
    void RoundsLeftChanged() override
    {
        // A dash stands for play without a count.
        auto left = autoPlay ? autoPlay->RoundsLeft() : std::nullopt;
        journal.push_back("left " + (left ? std::to_string(*left) : std::string("-")));
    }
    void AutoPlayEnded(UI::AutoPlay::End why) override
    {
        using End = UI::AutoPlay::End;
        // The last text covers whatever End value is not named above it, such as the end of
        // counted play.
        journal.push_back(why == End::OutOfGold ? "ended out of gold"
                : why == End::BigWin            ? "ended on a big win"
                : why == End::Loss              ? "ended on the loss"
                                                : "ended");
    }

    // Set by the fixture for its own screen. A screen without it, like the second one in the AnyOn
    // test, journals "off" and "left -" whatever its play does.
    const UI::AutoPlay* autoPlay { nullptr };
    std::deque<UI::AutoPlay::RoundStart> refusals;
    bool hasGold { true };
    bool celebrating { false };
    bool held { false };
    uint64_t lastRound { 0 };
    std::deque<double> wins;
    double lastWinTimes { 0 };
    double net { 0 };
    std::vector<std::string> journal;
};

class AutoPlayTest : public testing::Test {
protected:
    AutoPlayTest() { screen.autoPlay = &autoPlay; }

    // The loop's routines run on this behaviour, as on the game screen.
    Runner& MakeRunner()
    {
        // The clock is reached through static calls, so time left over from an earlier test is
        // cleared before the runner exists.
        Engine::Time::Reset();
        auto object = Engine::GameObject::Create("Screen");
        // The reference is taken before the object moves into the scene, as `object` no longer
        // holds it afterwards.
        auto& made = *object->AddComponent<Runner>();
        scene.Adopt(std::move(object));
        return made;
    }

    void Seconds(double seconds)
    {
        // Rounds to whole ticks of a tenth: 1.5 s gives 15 ticks, and 0.15 s gives 2.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i)
            player.Tick(0.1);
    }

    // The order matters: MakeRunner needs the scene, and autoPlay takes the runner and the screen.
    // Destruction runs backwards, so autoPlay goes before the things it was given.
    Engine::Scene scene;
    Engine::Player player { scene };
    Runner& runner { MakeRunner() };
    FakeScreen screen;
    UI::AutoPlay autoPlay { runner, screen };
};

TEST_F(AutoPlayTest, CountedPlayPlaysItsRoundsCountingDownAndEndsByItself)
{
    // The first round starts inside this call, before any tick, so the count can be checked
    // straight away.
    autoPlay.Start(2);
    EXPECT_TRUE(autoPlay.IsOn());
    EXPECT_EQ(autoPlay.RoundsLeft(), 2) << "the running round is counted";
    EXPECT_FALSE(autoPlay.IsFinalRound(1));
    // Half a second into round 2: round 1 ended at about 1 s.
    Seconds(1.5);
    EXPECT_TRUE(autoPlay.IsFinalRound(2)) << "known before its reward is checked";
    Seconds(1);
    EXPECT_FALSE(autoPlay.IsOn());
    EXPECT_EQ(autoPlay.RoundsLeft(), std::nullopt);
    // "left 1" appears twice because the count is reported both when a round is over (2 to 1) and
    // when the next one has started.
    EXPECT_EQ(screen.journal,
        (std::vector<std::string> {
            "on", "round 1", "left 2", "left 1", "round 2", "left 1", "left 0", "off", "ended" }));
}

TEST_F(AutoPlayTest, OutOfGoldItEndsWithinItsFirstStepAndSaysSo)
{
    screen.refusals = { UI::AutoPlay::RoundStart::NoGold };
    autoPlay.Start(std::nullopt);
    EXPECT_FALSE(autoPlay.IsOn());
    EXPECT_EQ(screen.journal, (std::vector<std::string> { "on", "no gold", "off", "ended out of gold" }));
    screen.journal.clear();
    autoPlay.Start(1);
    // Long enough for a loop surviving from the first start to add a round of its own to the
    // journal.
    Seconds(2);
    EXPECT_EQ(screen.journal, (std::vector<std::string> { "on", "round 1", "left 1", "left 0", "off", "ended" }))
        << "the earlier loop left nothing running";
}

TEST_F(AutoPlayTest, ARefusedRoundIsNotCountedAndIsTriedAgainAfterTheWait)
{
    screen.refusals = { UI::AutoPlay::RoundStart::Refused };
    autoPlay.Start(1);
    // The refused try has not used up the single round.
    EXPECT_EQ(autoPlay.RoundsLeft(), 1);
    // The second try has been made by now and its round is still under way; it ends within the
    // next second.
    Seconds(1.5);
    EXPECT_EQ(screen.lastRound, 1u);
    EXPECT_TRUE(autoPlay.IsFinalRound(1));
    Seconds(1);
    EXPECT_FALSE(autoPlay.IsOn());
    EXPECT_EQ(screen.lastRound, 1u);
}

TEST_F(AutoPlayTest, CountingWhileItRunsTakesTheRoundUnderWayAsTheFirst)
{
    autoPlay.Start(std::nullopt);
    EXPECT_EQ(autoPlay.RoundsLeft(), std::nullopt);
    Seconds(0.5);
    // Half a second into round 1 of uncounted play. That round becomes the last, so at 1.5 s play
    // is off and no second round has started.
    autoPlay.Count(1);
    EXPECT_EQ(autoPlay.RoundsLeft(), 1);
    EXPECT_TRUE(autoPlay.IsFinalRound(1));
    Seconds(1);
    EXPECT_FALSE(autoPlay.IsOn());
    EXPECT_EQ(screen.lastRound, 1u);
    autoPlay.Count(0);
    EXPECT_FALSE(autoPlay.IsOn()) << "no rounds start nothing";
}

TEST_F(AutoPlayTest, StopAfterRoundIsOffAtOnceAndTheLoopEndsAfterItsWait)
{
    autoPlay.Start(3);
    Seconds(0.5);
    // Two separate moments: "off" is journalled during the call, "ended" only when the running
    // round's second is up.
    autoPlay.StopAfterRound();
    EXPECT_FALSE(autoPlay.IsOn());
    EXPECT_FALSE(autoPlay.IsFinalRound(1));
    EXPECT_EQ(screen.journal.back(), "off");
    Seconds(1);
    EXPECT_EQ(screen.journal.back(), "ended");
    // Two more seconds would be room for rounds 2 and 3 of the three asked for.
    Seconds(2);
    EXPECT_EQ(screen.lastRound, 1u);
}

TEST_F(AutoPlayTest, StopEndsTheLoopAtOnceWithoutAnEnding)
{
    autoPlay.Start(std::nullopt);
    autoPlay.Stop();
    EXPECT_FALSE(autoPlay.IsOn());
    Seconds(3);
    // No "ended" here: Stop skips the ending callback, unlike StopAfterRound.
    EXPECT_EQ(screen.journal, (std::vector<std::string> { "on", "round 1", "left -", "off" }));
}

TEST_F(AutoPlayTest, TheNextRoundWaitsForTheCelebrationAndWithoutGoldNoneStarts)
{
    autoPlay.Start(std::nullopt);
    screen.celebrating = true;
    // Three times the round's length, so only the celebration can be holding round 2 back.
    Seconds(3);
    EXPECT_EQ(screen.lastRound, 1u);
    screen.celebrating = false;
    // Two ticks are enough; the wait is not started over once the celebration is done.
    Seconds(0.15);
    EXPECT_EQ(screen.lastRound, 2u);
    // Found out before a round is tried, this gives the plain "ended". The out-of-gold ending
    // comes from PlayAutoRound answering NoGold.
    screen.hasGold = false;
    Seconds(1.5);
    EXPECT_FALSE(autoPlay.IsOn());
    EXPECT_EQ(screen.journal.back(), "ended");
    EXPECT_EQ(screen.lastRound, 2u);
}

// The browser keeps the screen awake while any play is on: every way it ends lets go, a destroyed one too.
TEST_F(AutoPlayTest, AnyOnFollowsEveryWayPlayEnds)
{
    EXPECT_FALSE(UI::AutoPlay::AnyOn());
    autoPlay.Start(1);
    EXPECT_TRUE(UI::AutoPlay::AnyOn());
    Seconds(1.5);
    EXPECT_FALSE(UI::AutoPlay::AnyOn()) << "counted play ended by itself";
    // A second start while on must not count twice, or the single Stop would leave AnyOn true.
    autoPlay.Start(std::nullopt);
    autoPlay.Start(std::nullopt);
    autoPlay.Stop();
    EXPECT_FALSE(UI::AutoPlay::AnyOn()) << "started twice, stopped once";
    autoPlay.Start(std::nullopt);
    autoPlay.StopAfterRound();
    EXPECT_FALSE(UI::AutoPlay::AnyOn());
    autoPlay.Start(std::nullopt);
    autoPlay.Forget();
    EXPECT_FALSE(UI::AutoPlay::AnyOn());
    screen.refusals = { UI::AutoPlay::RoundStart::NoGold };
    autoPlay.Start(std::nullopt);
    EXPECT_FALSE(UI::AutoPlay::AnyOn()) << "out of gold at once";
    {
        // Declared before `second`, so it outlives it: the destructor of an AutoPlay that is still
        // on runs while its screen exists.
        FakeScreen other;
        UI::AutoPlay second { runner, other };
        second.Start(std::nullopt);
        autoPlay.Start(std::nullopt);
        EXPECT_TRUE(UI::AutoPlay::AnyOn());
        autoPlay.Stop();
        EXPECT_TRUE(UI::AutoPlay::AnyOn()) << "the other screen still plays";
        second.Stop();
        // Left on deliberately, so that leaving the block destroys it in mid-play.
        second.Start(std::nullopt);
    }
    EXPECT_FALSE(UI::AutoPlay::AnyOn()) << "destroyed while on";
}

}

TEST_F(AutoPlayTest, ThePlayersLimitsEndItAfterTheRoundThatReachesThem)
{
    using Limits = UI::AutoPlay::Limits;
    struct Case {
        const char* name;
        // The first limit is a win in times the bet, the second a loss of the session; nullopt
        // leaves one unset.
        Limits limits;
        std::deque<double> wins;
        // SessionNet before the first round. With -5 and a loss limit of 3 the limit is already
        // passed, so no round is played.
        double netBefore;
        uint64_t rounds;
        const char* end;
    };
    // Traced for "a win keeps the loss under it": three rounds winning 0, 2 and 0 bring the net to
    // -1, 0 and -1, short of -3, so the count ends play. With limits 20 and 2, two losses reach -2
    // and the queued win of 50 is not played.
    const Case cases[] = {
        { "a win of exactly the times asked", { 10, std::nullopt }, { 0, 2, 10, 0 }, 0, 3, "ended on a big win" },
        { "smaller wins do not stop it", { 10, std::nullopt }, { 9, 9, 9 }, 0, 3, "ended" },
        { "the loss reaching the limit", { std::nullopt, 3 }, { 0, 0, 0, 0 }, 0, 3, "ended on the loss" },
        { "a win keeps the loss under it", { std::nullopt, 3 }, { 0, 2, 0, 0 }, 0, 3, "ended" },
        { "the loss already past it: no round", { std::nullopt, 3 }, {}, -5, 0, "ended on the loss" },
        { "both: the first reached", { 20, 2 }, { 0, 0, 50 }, 0, 2, "ended on the loss" },
        { "none set", {}, { 100, 0, 0 }, -100, 3, "ended" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Screen and AutoPlay are shared by the cases, so journal, round number, wins and net are
        // set afresh for each.
        screen.journal.clear();
        screen.lastRound = 0;
        screen.wins = c.wins;
        screen.net = c.netBefore;
        autoPlay.SetLimits(c.limits);
        autoPlay.Start(3);
        // Longer than the three one-second rounds, so each case has come to its end.
        Seconds(4);
        EXPECT_FALSE(autoPlay.IsOn());
        EXPECT_EQ(screen.lastRound, c.rounds);
        ASSERT_FALSE(screen.journal.empty());
        EXPECT_EQ(screen.journal.back(), c.end);
    }
}

TEST_F(AutoPlayTest, HeldByADialogItPlaysNoNextRoundUntilLetGo)
{
    autoPlay.Start(std::nullopt);
    // Set while round 1 is running. Being held delays the next round but does not turn play off.
    screen.held = true;
    Seconds(3);
    EXPECT_EQ(screen.lastRound, 1u) << "the round under way ends; no other starts";
    EXPECT_TRUE(autoPlay.IsOn());
    screen.held = false;
    // Less than a round's length, so this passes only if the loop goes on from where it waited.
    Seconds(0.5);
    EXPECT_EQ(screen.lastRound, 2u) << "let go, the next round starts at once";
    autoPlay.Stop();
}
