/*
 * Checks when coroutine routines start, wait, resume and stop, by comparing the order of notes
 * they leave in a journal. Host offers one small routine for each kind of wait; a test starts it
 * with StartCoroutine, which runs it up to its first wait, and then advances the scene with Frames
 * or player.Tick. The expected counts rest on 60 frames a second, so 0.1 s is 6 frames and 0.5 s
 * is 30.
 */
#include "engine/Runtime/Routine.h"

#include "engine/Runtime/Task.h"
#include "engine/SceneFixture.h"

#include <ostream>
#include <stdexcept>
#include <string>

using namespace Engine;
using EngineTests::SceneFixture;

namespace {

using Journal = std::vector<std::string>;

// Hosts routines written as member functions; each notes its steps.
class Host : public Behaviour {
    ENGINE_COMPONENT(Host, "Tests.RoutineHost")
public:
    Journal* journal { nullptr };

    // The name is taken by value because the coroutine keeps its own copy across the wait. A
    // reference to the caller's temporary would dangle by the time the end is noted.
    Routine Seconds(std::string name, float seconds)
    {
        Note(name + ":begin");
        co_await WaitForSeconds(seconds);
        Note(name + ":end");
    }
    Routine Frames(std::string name, int frames)
    {
        Note(name + ":begin");
        for (int i = 0; i < frames; ++i)
            co_await NextFrame {};
        Note(name + ":end");
    }
    Routine Fixed(std::string name)
    {
        Note(name + ":begin");
        co_await WaitForFixedUpdate {};
        Note(name + ":end");
    }
    Routine Parent(std::string name, float childSeconds)
    {
        Note(name + ":begin");
        // The child's first step runs inside StartCoroutine, before the parent begins to wait, so
        // its begin note comes right after the parent's.
        co_await StartCoroutine(Seconds(name + ".child", childSeconds));
        Note(name + ":end");
    }
    Routine AwaitTask(Task<int> task)
    {
        Note("task:begin");
        int value = co_await task;
        Note("task:" + std::to_string(value));
    }
    Routine Throws()
    {
        co_await NextFrame {};
        // Thrown after a wait, so the exception comes up while a frame is resuming the routine and
        // not inside the caller's StartCoroutine.
        throw std::runtime_error("step failed");
    }
    Routine StopsItself()
    {
        Note("self:begin");
        co_await NextFrame {};
        // The call returns and the step runs on to the next co_await, where the routine stays for
        // good. Its state must therefore last until the current step is over.
        StopCoroutine(m_self);
        co_await NextFrame {};
        Note("self:after");
    }
    Routine Loop(std::string name, float seconds)
    {
        for (;;) {
            co_await WaitForSeconds(seconds);
            Note(name);
        }
    }

    Routine Rounds(int count, float seconds)
    {
        for (int i = 0; i < count; ++i) {
            // Neither child is awaited. Both begin their waits before this routine begins its own
            // of the same length, so all three fall due in one frame, and the order of their notes
            // shows the order of resuming.
            StartCoroutine(Seconds("unlock" + std::to_string(i), seconds));
            StartCoroutine(Seconds("reward" + std::to_string(i), seconds));
            co_await WaitForSeconds(seconds);
            Note("loop" + std::to_string(i));
        }
    }

    RoutineHandle m_self;

    void Note(std::string text)
    {
        if (journal)
            journal->push_back(std::move(text));
    }
};

class RoutineTest : public SceneFixture {
protected:
    RoutineTest()
    {
        host = scene.CreateGameObject("Host").AddComponent<Host>();
        host->journal = &journal;
    }

    Host* host;
};

}

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine)
{
    host->StartCoroutine(host->Seconds("a", 1));
    EXPECT_EQ(journal, (Journal { "a:begin" }));
}

TEST_F(RoutineTest, WaitForSecondsFollowsScaledTimeAndPausesAtTimeScaleZero)
{
    host->StartCoroutine(host->Seconds("a", 0.5f));
    Frames(29);
    EXPECT_EQ(journal.size(), 1u);
    // 29 frames have brought 0.483 s of game time. At scale 0 the next 100 add nothing, so a
    // single frame is still missing afterwards.
    Time::SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(journal.size(), 1u);
    Time::SetTimeScale(1);
    Frames(1); // the 30th frame of game time reaches 0.5 s exactly
    EXPECT_EQ(journal, (Journal { "a:begin", "a:end" }));
}

TEST_F(RoutineTest, ExactMultipleOfTheFrameEndsOnThatFrame)
{
    // 5.55 s at 60 frames a second is frame 333, whatever the rounding of the sum.
    host->StartCoroutine(host->Seconds("round", 5.55f));
    // 332 frames make 5.533 s. The float 5.55f lies slightly above 5.55, so comparing without any
    // tolerance could end the wait one frame late.
    Frames(332);
    EXPECT_EQ(journal.size(), 1u);
    Frames(1);
    EXPECT_EQ(journal.size(), 2u);
}

namespace {

// The owner of a routine goes away: its routine stops at once and for good,
// while another object's routine runs on.
struct OwnerGoesAway {
    const char* name;
    bool ownerHasAParent;
    // `parent` is null when the owner has none.
    void (*goAway)(Scene& scene, GameObject& owner, GameObject* parent);
    // How it comes back, if it can; the routine must not.
    void (*comeBack)(GameObject& owner, GameObject* parent);
};

const OwnerGoesAway OwnerGoesAwayCases[] = {
    { "Hidden", false, [](Scene&, GameObject& owner, GameObject*) { owner.SetActive(false); },
        [](GameObject& owner, GameObject*) { owner.SetActive(true); } },
    { "ParentHidden", true, [](Scene&, GameObject&, GameObject* parent) { parent->SetActive(false); },
        [](GameObject&, GameObject* parent) { parent->SetActive(true); } },
    { "Destroyed", false, [](Scene& scene, GameObject& owner, GameObject*) { scene.Destroy(owner); }, nullptr },
};

// GoogleTest finds this overload by the type's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const OwnerGoesAway& c, std::ostream* out)
{
    *out << c.name;
}

class RoutineOwnerTest : public RoutineTest, public testing::WithParamInterface<OwnerGoesAway> { };

}

TEST_P(RoutineOwnerTest, GoingAwayStopsItsRoutinesForGood)
{
    const OwnerGoesAway& c = GetParam();
    GameObject* parent = c.ownerHasAParent ? &scene.CreateGameObject("Parent") : nullptr;
    auto* owner = scene.CreateGameObject("Owner", parent).AddComponent<Host>();
    owner->journal = &journal;
    owner->StartCoroutine(owner->Seconds("a", 0.1f));
    host->StartCoroutine(host->Seconds("other", 0.1f));
    // Fetched while the owner surely exists. In the Destroyed case neither the component nor this
    // reference may be used after goAway, and comeBack is null there for that reason.
    GameObject& ownerObject = owner->gameObject();
    c.goAway(scene, ownerObject, parent);
    // Counted before any frame runs, so the owner's routine must stop inside goAway itself. The
    // one left is the host's.
    EXPECT_EQ(scene.Routines().RunningCount(), 1u);
    if (c.comeBack)
        c.comeBack(ownerObject, parent);
    // Far beyond the 6 frames the wait needs, so a routine revived by comeBack would have noted
    // its end.
    Frames(30);
    EXPECT_EQ(journal, (Journal { "a:begin", "other:begin", "other:end" }));
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Owner, RoutineOwnerTest, testing::ValuesIn(OwnerGoesAwayCases),
    [](const testing::TestParamInfo<OwnerGoesAway>& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StartingOnAnInactiveObjectStartsNothingAndLogsOnce)
{
    host->gameObject().SetActive(false);
    // The call to Seconds only creates the routine; its body waits for StartCoroutine to run the
    // first step. That is why not even the begin note appears when the start is refused.
    auto handle = host->StartCoroutine(host->Seconds("a", 0.1f));
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_TRUE(journal.empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("'Host' is inactive"), std::string::npos);
}

TEST_F(RoutineTest, WaitsEndingInTheSameFrameResumeInTheOrderTheyBegan)
{
    // Like automatic play: each pass starts two timed steps, then waits as long itself.
    host->StartCoroutine(host->Rounds(2, 0.5f));
    // The second pass starts within frame 30, when the first one's waits end, so its own waits end
    // in frame 60.
    Frames(30);
    Frames(30);
    EXPECT_EQ(journal,
        (Journal { "unlock0:begin", "reward0:begin", "unlock0:end", "reward0:end", "loop0", "unlock1:begin",
            "reward1:begin", "unlock1:end", "reward1:end", "loop1" }));
}

TEST_F(RoutineTest, NextFrameResumesInTheFollowingFrame)
{
    host->StartCoroutine(host->Frames("f", 2));
    Frames(1);
    EXPECT_EQ(journal.size(), 1u);
    Frames(1);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(RoutineTest, WaitForFixedUpdateResumesAfterTheNextFixedStep)
{
    host->StartCoroutine(host->Fixed("fx"));
    player.Tick(0.01); // no fixed step yet
    EXPECT_EQ(journal.size(), 1u);
    player.Tick(0.01); // 0.02: the first fixed step
    EXPECT_EQ(journal, (Journal { "fx:begin", "fx:end" }));
}

TEST_F(RoutineTest, AwaitingARoutineResumesInTheResumePhaseAfterItEnds)
{
    host->StartCoroutine(host->Parent("p", 0.1f));
    EXPECT_EQ(journal, (Journal { "p:begin", "p.child:begin" }));
    Frames(6); // the child ends at 0.1 s, in this frame's resume phase
    EXPECT_EQ(journal.back(), "p.child:end");
    Frames(1);
    EXPECT_EQ(journal.back(), "p:end");
}

TEST_F(RoutineTest, AwaitingAStoppedRoutineResumes)
{
    auto child = host->StartCoroutine(host->Seconds("child", 10));
    struct Waiter {
        // The arguments are copied into the coroutine's own state. Captures of a lambda would stay
        // in the lambda object and be lost with it.
        static Routine Wait(Host* h, RoutineHandle other)
        {
            co_await other;
            h->Note("waiter:end");
        }
    };
    host->StartCoroutine(Waiter::Wait(host, child));
    Frames(1);
    // The child never reaches its end note, yet whoever awaits it must go on: being stopped counts
    // as ended, or the waiter would hang.
    host->StopCoroutine(child);
    Frames(1);
    EXPECT_EQ(journal.back(), "waiter:end");
}

TEST_F(RoutineTest, AwaitingATaskResumesAfterItCompletesNotInsideTheCompletion)
{
    TaskCompletionSource<int> source;
    host->StartCoroutine(host->AwaitTask(source.GetTask()));
    Frames(1);
    // Completing the task must not run the routine from within SetResult. The journal is unchanged
    // until the next frame resumes it.
    source.SetResult(7);
    EXPECT_EQ(journal, (Journal { "task:begin" }));
    Frames(1);
    EXPECT_EQ(journal, (Journal { "task:begin", "task:7" }));
}

TEST_F(RoutineTest, AnAlreadyDoneOperationStillSuspendsUntilTheResumePhase)
{
    host->StartCoroutine(host->AwaitTask(Task<int>::FromResult(3)));
    EXPECT_EQ(journal, (Journal { "task:begin" }));
    Frames(1);
    EXPECT_EQ(journal.back(), "task:3");
}

TEST_F(RoutineTest, ThrowingStepIsLoggedAndEndsTheRoutine)
{
    host->StartCoroutine(host->Throws());
    // The throw comes in the first frame. The other two show that the failed routine is not
    // resumed and that the frames go on.
    Frames(3);
    EXPECT_TRUE(LogContains("step failed (Tests.RoutineHost on /Host)"));
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItselfFromInsideItsStep)
{
    // The handle is stored only once StartCoroutine has returned, after the first step. The
    // routine reads it a frame later, so it must wait once before stopping itself.
    host->m_self = host->StartCoroutine(host->StopsItself());
    Frames(2);
    EXPECT_EQ(journal, (Journal { "self:begin" }));
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineAbandonsThePendingWait)
{
    auto handle = host->StartCoroutine(host->Loop("tick", 0.1f));
    // The first tick comes in frame 6, and frame 7 falls within the second wait. Without the stop,
    // further ticks would follow from frame 12 on.
    Frames(7);
    EXPECT_TRUE(scene.Routines().IsRunning(handle));
    host->StopCoroutine(handle);
    EXPECT_FALSE(scene.Routines().IsRunning(handle));
    Frames(30);
    EXPECT_EQ(journal, (Journal { "tick" }));
}
