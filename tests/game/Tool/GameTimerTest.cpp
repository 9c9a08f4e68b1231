/*
 * Checks timers that a shared manager advances once per frame, with player.Tick supplying the
 * frame steps. Each test gets a timer, lets the manager start on an empty frame, then mixes timer
 * calls with ticks and reads the total through Stop. The order of Close, Reset and the next tick
 * matters, since a closed timer leaves the manager during a frame and not at the call. The last
 * tests cover how the manager itself is created, kept single and replaced.
 */
#include "Tool/GameTimer.h"

#include "Tool/GameTimerManager.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"

#include <gtest/gtest.h>

using Tool::GameTimerManager;

namespace {

struct GameTimerTest : testing::Test {
    // The clock is static and outlives each test, so it is reset on both sides; otherwise a time
    // scale of 0 or 2 set in one test would carry over to the next.
    GameTimerTest() { Engine::Time::Reset(); }
    ~GameTimerTest() override { Engine::Time::Reset(); }

    // The manager is made on the first request and starts with the next frame.
    std::shared_ptr<Tool::GameTimer> TimerWithRunningManager()
    {
        auto timer = GameTimerManager::GetTimer();
        // A step of 0 lets the manager start without adding any time to the timer.
        player.Tick(0);
        return timer;
    }

    Engine::Scene scene;
    // The player refers to the scene, so the scene must be declared first and destroyed last.
    Engine::Player player { scene };
};

}

TEST_F(GameTimerTest, StopReturnsTheFloatSumOfTheFramesItRan)
{
    auto timer = TimerWithRunningManager();
    timer->Start();
    player.Tick(0.02);
    player.Tick(0.03);
    player.Tick(0.05);
    // Summed in float and in the same order as the frames, because the comparison is exact and
    // another order or a double sum could differ in the last bit.
    float expected = 0;
    expected += 0.02f;
    expected += 0.03f;
    expected += 0.05f;
    EXPECT_EQ(timer->Stop(), expected);
    EXPECT_EQ(timer->Stop(), expected);
}

TEST_F(GameTimerTest, AStoppedTimerHoldsItsTimeAndContinueResumesFromIt)
{
    auto timer = TimerWithRunningManager();
    timer->Start();
    player.Tick(0.25);
    EXPECT_EQ(timer->Stop(), 0.25f);
    // This half second passes while the timer is stopped and must not count: 0.25 + 0.125 = 0.375,
    // all exact in binary.
    player.Tick(0.5);
    timer->Continue();
    player.Tick(0.125);
    EXPECT_EQ(timer->Stop(), 0.375f);
}

TEST_F(GameTimerTest, AClosedTimerAdvancesOnceMoreAndIsThenDropped)
{
    auto timer = TimerWithRunningManager();
    timer->Start();
    timer->Close();
    // The first frame after Close still brings the timer to 0.25 and then drops it, so the second
    // adds nothing.
    player.Tick(0.25);
    player.Tick(0.25);
    EXPECT_EQ(timer->Stop(), 0.25f);
    // Start does not bring a dropped timer back; that takes Reset.
    timer->Start();
    player.Tick(0.25);
    EXPECT_EQ(timer->Stop(), 0.25f);
}

TEST_F(GameTimerTest, ResetAfterCloseKeepsTheTimerRegisteredOnce)
{
    auto timer = TimerWithRunningManager();
    timer->Close();
    // No frame has run since Close, so the manager still holds the timer when Reset is called.
    timer->Reset();
    player.Tick(0.25);
    timer->Start();
    player.Tick(0.25);
    // Registered twice, it would advance twice per frame.
    EXPECT_EQ(timer->Stop(), 0.25f);
}

TEST_F(GameTimerTest, ResetRegistersADroppedTimerAgainAtZero)
{
    auto timer = TimerWithRunningManager();
    timer->Start();
    timer->Close();
    player.Tick(0.25);
    // Here the frame has already dropped the timer, so Reset must register it anew as well as
    // clear its time and its closed mark.
    timer->Reset();
    EXPECT_FALSE(timer->isClose);
    EXPECT_EQ(timer->Stop(), 0.0f);
    timer->Start();
    player.Tick(0.125);
    EXPECT_EQ(timer->Stop(), 0.125f);
}

TEST_F(GameTimerTest, ResetGameTimerDoesNotRegisterATimerTwice)
{
    auto timer = TimerWithRunningManager();
    // GetTimer has registered the timer already, so both calls are repeats; one extra entry would
    // double the reading to 0.5.
    GameTimerManager::ResetGameTimer(timer);
    GameTimerManager::ResetGameTimer(timer);
    timer->Start();
    player.Tick(0.25);
    EXPECT_EQ(timer->Stop(), 0.25f);
}

TEST_F(GameTimerTest, TimersFollowTheTimeScale)
{
    auto timer = TimerWithRunningManager();
    timer->Start();
    Engine::Time::SetTimeScale(0);
    player.Tick(0.25);
    EXPECT_EQ(timer->Stop(), 0.0f);
    Engine::Time::SetTimeScale(2);
    // Stop ended the run above, so the timer has to be resumed; at scale 2 a step of 0.125 counts
    // as 0.25.
    timer->Continue();
    player.Tick(0.125);
    EXPECT_EQ(timer->Stop(), 0.25f);
}

TEST_F(GameTimerTest, UpdateAdvancesAStartedTimerByTheFrameStep)
{
    auto timer = TimerWithRunningManager();
    // Leaves 0.25 as the current frame step, which the direct Update calls below then use. The
    // timer is not started yet, so neither this tick nor the first Update adds to it.
    player.Tick(0.25);
    timer->Update();
    EXPECT_EQ(timer->Stop(), 0.0f);
    timer->Start();
    timer->Update();
    EXPECT_EQ(timer->Stop(), 0.25f);
}

TEST_F(GameTimerTest, InstanceIsMadeOnceOnAnObjectThatSurvivesSceneChanges)
{
    GameTimerManager& first = GameTimerManager::Instance();
    GameTimerManager& again = GameTimerManager::Instance();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.gameObject().Name(), "GameTimerManager");
    EXPECT_TRUE(first.gameObject().IsDontDestroyOnLoad());
    EXPECT_EQ(scene.Find("/GameTimerManager"), &first.gameObject());
}

TEST_F(GameTimerTest, ASecondManagerRemovesItselfWhenItStarts)
{
    GameTimerManager& registered = GameTimerManager::Instance();
    auto& extra = scene.CreateGameObject("Extra");
    Engine::Ref<GameTimerManager> second = extra.AddComponent<GameTimerManager>();
    // The extra manager starts in this frame, finds another one registered and destroys itself,
    // which empties the Ref.
    player.Tick(0);
    EXPECT_FALSE(second);
    EXPECT_EQ(&GameTimerManager::Instance(), &registered);
}

TEST_F(GameTimerTest, AManagerWhoseObjectWasDestroyedIsReplaced)
{
    Engine::Ref<GameTimerManager> first = &GameTimerManager::Instance();
    // No frame runs between this and the next request, so Instance has to notice the destroyed
    // manager at once and not on a later tick.
    Engine::Destroy(&first->gameObject());
    GameTimerManager& second = GameTimerManager::Instance();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second.IsAlive());
}
