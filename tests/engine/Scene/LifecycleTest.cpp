/*
 * Pins down the order in which component hooks run, from waking through updates to teardown. Tests
 * build object trees whose Recorder components write "tag:hook" lines into a shared journal, drive
 * them with fixed-length frames, and compare the journal with the expected sequence. "--" entries
 * separate what a step does at once from what waits for a frame. Time is static and outlives each
 * World, so every test or table case resets it before building one.
 */
#include "engine/SceneFixture.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace Engine;
using EngineTests::Recorder;

namespace {

using Journal = std::vector<std::string>;

// Members are destroyed in reverse order: the player goes before the scene it refers to, and the
// scene before the journal.
struct World {
    // First, so the scene's teardown hooks can still write to it.
    Journal journal;
    Scene scene;
    Player player { scene };

    // Frames of 0.01 s: the first frame runs no fixed step.
    void Tick() { player.Tick(0.01); }

    // A detached tree: Root (A) with Child (B).
    std::unique_ptr<GameObject> MakeTree(bool rootActive = true, bool childActive = true)
    {
        auto root = GameObject::Create("Root");
        root->AddComponent<Recorder>(&journal, "A");
        auto child = GameObject::Create("Child");
        child->AddComponent<Recorder>(&journal, "B");
        // Set while the tree is still detached, so no hook runs until the scene adopts it.
        child->SetActive(childActive);
        root->AddChild(std::move(child));
        root->SetActive(rootActive);
        return root;
    }
};

// One row of the table: the steps run on a fresh World, and the journal they leave must equal
// `expected`.
struct LifecycleCase {
    const char* name;
    std::function<void(World&)> steps;
    Journal expected;
};

}

TEST(Lifecycle, HooksRunInTheDocumentedOrder)
{
    const LifecycleCase cases[] = {
        { "active at load",
            [](World& w) {
                // Adopting wakes the tree at once, and each object gets both Awake and OnEnable
                // before its child gets either. Start waits for the tick.
                w.scene.Adopt(w.MakeTree());
                w.journal.push_back("--");
                w.Tick();
            },
            { "A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "--", "A:Start", "B:Start", "A:Update", "B:Update" } },
        { "inactive at load, activated later",
            [](World& w) {
                auto& root = w.scene.Adopt(w.MakeTree(false));
                // Writes nothing, since no hook runs on a tree that was never active.
                w.Tick();
                w.journal.push_back("--");
                root.SetActive(true);
                w.journal.push_back("--");
                w.Tick();
            },
            { "--", "A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "--", "A:Start", "B:Start", "A:Update",
                "B:Update" } },
        { "hidden child stays asleep until shown",
            [](World& w) {
                auto& root = w.scene.Adopt(w.MakeTree(true, false));
                w.Tick();
                w.journal.push_back("--");
                // Only B wakes here. In the following frame B:Start still comes ahead of A:Update,
                // because starts are done for the whole scene before updates.
                root.GetChild(0).SetActive(true);
                w.Tick();
            },
            { "A:Awake", "A:OnEnable", "A:Start", "A:Update", "--", "B:Awake", "B:OnEnable", "B:Start", "A:Update",
                "B:Update" } },
        { "hidden and shown again",
            [](World& w) {
                auto& root = w.scene.Adopt(w.MakeTree());
                w.Tick();
                w.journal.clear();
                root.SetActive(false);
                w.Tick();
                w.journal.push_back("--");
                // Awake and Start are not repeated when an object is shown again; it only gets
                // OnEnable.
                root.SetActive(true);
                w.Tick();
            },
            { "A:OnDisable", "B:OnDisable", "--", "A:OnEnable", "B:OnEnable", "A:Update", "B:Update" } },
        { "hidden before its first frame starts when shown",
            [](World& w) {
                auto& root = w.scene.Adopt(w.MakeTree());
                // Awake and OnEnable have already run, but Start has not. It stays owed through
                // the hidden frame and runs in the first frame after the object is shown.
                root.SetActive(false);
                w.Tick();
                w.journal.push_back("--");
                root.SetActive(true);
                w.Tick();
            },
            { "A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "A:OnDisable", "B:OnDisable", "--", "A:OnEnable",
                "B:OnEnable", "A:Start", "B:Start", "A:Update", "B:Update" } },
        { "destroyed",
            [](World& w) {
                auto& root = w.scene.Adopt(w.MakeTree());
                w.Tick();
                w.journal.clear();
                // OnDisable goes through the whole tree before the first OnDestroy. The tick
                // afterwards shows that no Update follows.
                w.scene.Destroy(root);
                w.Tick();
            },
            { "A:OnDisable", "B:OnDisable", "A:OnDestroy", "B:OnDestroy" } },
        { "destroyed while its child was never active",
            [](World& w) {
                auto& root = w.scene.Adopt(w.MakeTree(true, false));
                w.Tick();
                w.journal.clear();
                // B never woke, so it gets neither OnDisable nor OnDestroy.
                w.scene.Destroy(root);
            },
            { "A:OnDisable", "A:OnDestroy" } },
        { "instantiated during a frame starts next frame",
            [](World& w) {
                w.Tick();
                w.scene.Adopt(w.MakeTree());
                w.journal.push_back("--");
                w.Tick();
            },
            { "A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "--", "A:Start", "B:Start", "A:Update", "B:Update" } },
        { "a component added to an active object wakes at once",
            [](World& w) {
                auto& object = w.scene.CreateGameObject("Plain");
                object.AddComponent<Recorder>(&w.journal, "C");
                w.Tick();
            },
            { "C:Awake", "C:OnEnable", "C:Start", "C:Update" } },
        { "a disabled behaviour wakes but is not enabled",
            [](World& w) {
                auto tree = GameObject::Create("Plain");
                // Disabled before adoption, so Awake runs without OnEnable, and Start is held back
                // until the behaviour is enabled.
                tree->AddComponent<Recorder>(&w.journal, "C")->SetEnabled(false);
                auto& object = w.scene.Adopt(std::move(tree));
                w.Tick();
                w.journal.push_back("--");
                object.GetComponent<Recorder>()->SetEnabled(true);
                w.Tick();
            },
            { "C:Awake", "--", "C:OnEnable", "C:Start", "C:Update" } },
    };
    for (auto& c : cases) {
        Time::Reset();
        World world;
        c.steps(world);
        // A second frame of 0.01 s reaches the 0.02 s step and adds FixedUpdate entries. They are
        // dropped here because the rows are about the other hooks.
        std::erase_if(world.journal, [](auto& entry) { return entry.ends_with(":FixedUpdate"); });
        EXPECT_EQ(world.journal, c.expected) << c.name;
    }
}

namespace {

// Shows another object from inside Update, once: the target is cleared afterwards.
class Activator : public Behaviour {
    ENGINE_COMPONENT(Activator, "Tests.Activator")
public:
    GameObject* target { nullptr };

protected:
    void Update() override
    {
        if (target)
            target->SetActive(true);
        target = nullptr;
    }
};

class Early : public Recorder {
    ENGINE_COMPONENT(Early, "Tests.Early")
public:
    // Below the order of a plain Recorder, so this one runs first even when it was created later.
    static constexpr int ExecutionOrder = -10;
    using Recorder::Recorder;
};

class Thrower : public Behaviour {
    ENGINE_COMPONENT(Thrower, "Tests.Thrower")
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

}

TEST(Lifecycle, ObjectShownDuringUpdateStartsNextFrameBeforeItsFirstUpdate)
{
    Time::Reset();
    World world;
    auto& later = world.scene.Adopt(world.MakeTree(false));
    auto& host = world.scene.CreateGameObject("Host");
    host.AddComponent<Activator>()->target = &later;
    world.Tick();
    // Showing the tree runs Awake and OnEnable inside the Activator's Update. Start and Update are
    // left for the next frame.
    EXPECT_EQ(world.journal, (Journal { "A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable" }));
    world.journal.clear();
    world.Tick();
    // Game time reaches 0.02 s in this frame, which brings one fixed step; Start precedes even
    // that.
    EXPECT_EQ(
        world.journal, (Journal { "A:Start", "B:Start", "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update" }));
}

TEST(Lifecycle, ExecutionOrderRunsLowerFirstThenSceneOrder)
{
    Time::Reset();
    World world;
    world.scene.CreateGameObject("First").AddComponent<Recorder>(&world.journal, "first");
    world.scene.CreateGameObject("Second").AddComponent<Early>(&world.journal, "early");
    // Drops the Awake and OnEnable entries, which adding the components wrote immediately.
    world.journal.clear();
    world.Tick();
    // Both walks, Start's and the update's, honour the execution order.
    EXPECT_EQ(world.journal, (Journal { "early:Start", "first:Start", "early:Update", "first:Update" }));
}

TEST(Lifecycle, FixedStepsRunBeforeUpdateAndFollowGameTime)
{
    Time::Reset();
    World world;
    world.scene.CreateGameObject("Host").AddComponent<Recorder>(&world.journal, "R");
    world.journal.clear();
    world.player.Tick(0.05); // two fixed steps of 0.02, 0.01 carried over
    EXPECT_EQ(world.journal, (Journal { "R:Start", "R:FixedUpdate", "R:FixedUpdate", "R:Update" }));
    world.journal.clear();
    world.player.Tick(0.01); // 0.06 reached: one more
    EXPECT_EQ(world.journal, (Journal { "R:FixedUpdate", "R:Update" }));
    world.journal.clear();
    // At scale 0 game time stands still, so half a second brings no fixed step, yet Update still
    // runs.
    Time::SetTimeScale(0);
    world.player.Tick(0.5);
    EXPECT_EQ(world.journal, (Journal { "R:Update" }));
}

TEST(Lifecycle, LongFrameSimulatesAtMostAThirdOfASecond)
{
    Time::Reset();
    World world;
    world.player.Tick(5.0);
    // Only game time is cut to 0.3333 s; unscaled and real time keep the full 5 seconds.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.3333f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
    EXPECT_NEAR(Time::RealtimeSinceStartupAsDouble(), 5.0, 1e-9);
    EXPECT_NEAR(Time::GameTimeAsDouble(), 0.3333, 1e-6);
}

// The cap applies after scaling. 1 s at scale 0.5 gives 0.5 s and is cut to 0.3333, while 0.1 s at
// scale 2 gives 0.2 s and passes whole.
TEST(Lifecycle, TheFrameCapAppliesToGameTime)
{
    // With steps of 0.02 s, `fixedSteps` is the whole number of steps in `gameSeconds`: 0.3333 /
    // 0.02 = 16.7 gives 16, and 0.125 / 0.02 = 6.25 gives 6.
    struct CapCase {
        double frameSeconds;
        float timeScale;
        double gameSeconds;
        size_t fixedSteps;
    };
    const CapCase cases[] = {
        { 5.0, 1.0f, 0.3333, 16 },
        { 1.0, 2.0f, 0.3333, 16 },
        { 0.1, 2.0f, 0.2, 10 },
        { 1.0, 0.5f, 0.3333, 16 },
        { 0.5, 0.25f, 0.125, 6 },
        { 1.0, 0.0f, 0.0, 0 },
    };
    for (auto& c : cases) {
        Time::Reset();
        World world;
        world.scene.CreateGameObject("Host").AddComponent<Recorder>(&world.journal, "R");
        Time::SetTimeScale(c.timeScale);
        world.player.Tick(c.frameSeconds);
        auto label = testing::Message() << c.frameSeconds << " s at scale " << c.timeScale;
        EXPECT_NEAR(Time::DeltaTime(), c.gameSeconds, 1e-6) << label;
        EXPECT_NEAR(Time::GameTimeAsDouble(), c.gameSeconds, 1e-6) << label;
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), static_cast<float>(c.frameSeconds)) << label;
        auto steps = static_cast<size_t>(std::count(world.journal.begin(), world.journal.end(), "R:FixedUpdate"));
        EXPECT_EQ(steps, c.fixedSteps) << label;
    }
}

TEST(Lifecycle, ThrowingHookIsLoggedWithTypeAndPathAndTheFrameGoesOn)
{
    Time::Reset();
    World world;
    std::vector<std::string> log;
    // The callback holds a reference to `log`, so it must be removed before that vector goes out
    // of scope.
    int listener = Log::AddListener([&](std::string_view line) { log.emplace_back(line); });
    auto& parent = world.scene.CreateGameObject("UI");
    world.scene.CreateGameObject("Bad", &parent).AddComponent<Thrower>();
    world.scene.CreateGameObject("Good").AddComponent<Recorder>(&world.journal, "good");
    world.Tick();
    world.Tick();
    Log::RemoveListener(listener);
    // One line per frame: after throwing, the component is still updated in the second frame and
    // throws again.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "boom (Tests.Thrower on /UI/Bad)");
    EXPECT_EQ(world.journal.back(), "good:Update");
}

TEST(Lifecycle, ObjectShownByInputStartsBeforeItsFirstUpdateInThatFrame)
{
    Time::Reset();
    World world;
    auto& later = world.scene.Adopt(world.MakeTree(false));
    // The input phase comes before the starts of the same frame, so an object shown here gets
    // Start and Update in that frame. One shown during Update has to wait for the next.
    world.player.SetInputPhase([&] {
        later.SetActive(true);
        world.journal.push_back("input");
    });
    world.Tick();
    EXPECT_EQ(world.journal,
        (Journal {
            "A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "input", "A:Start", "B:Start", "A:Update", "B:Update" }));
}

TEST(Lifecycle, LoadedSceneWakesOnlyOnceEveryRootIsInPlace)
{
    Time::Reset();
    World world;
    std::vector<std::unique_ptr<GameObject>> roots;
    class Finder : public Behaviour {
        ENGINE_COMPONENT(Finder, "Tests.Finder")
    public:
        bool sawSecond { false };

    protected:
        // Find sees active objects only, so this succeeds just when the second root is already in
        // the scene.
        void Awake() override { sawSecond = gameObject().GetScene()->Find("/Second") != nullptr; }
    };
    auto first = world.MakeTree();
    // Sits on the first root, which wakes before the second. Waking each root as it was added
    // would leave `sawSecond` false. The pointer survives the moves below, as they only pass on
    // ownership.
    auto* finder = first->AddComponent<Finder>();
    roots.push_back(std::move(first));
    auto second = GameObject::Create("Second");
    second->AddComponent<Recorder>(&world.journal, "C");
    roots.push_back(std::move(second));
    world.scene.Load(std::move(roots));
    EXPECT_EQ(world.scene.RootCount(), 2u);
    EXPECT_TRUE(finder->sawSecond);
    EXPECT_EQ(world.journal, (Journal { "A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "C:Awake", "C:OnEnable" }));
}

namespace {

// A Recorder that acts from inside its teardown hooks, as a screen closing a
// sibling or starting a farewell routine would.
class Scripted : public Recorder {
    ENGINE_COMPONENT(Scripted, "Tests.Scripted")
public:
    using Recorder::Recorder;

    // Both callbacks are optional; calling an empty std::function would throw, hence the checks in
    // the hooks.
    std::function<void(Scripted&)> onDisable;
    std::function<void(Scripted&)> onDestroy;

    // Writes the outcome under this component's own tag, such as "A:routine refused".
    void TryRoutine() { Note(StartCoroutine(Forever()) ? "routine started" : "routine refused"); }

protected:
    void OnDisable() override
    {
        // The base notes the hook first, so whatever the callback causes appears after it in the
        // journal.
        Recorder::OnDisable();
        if (onDisable)
            onDisable(*this);
    }
    void OnDestroy() override
    {
        Recorder::OnDestroy();
        if (onDestroy)
            onDestroy(*this);
    }

private:
    // Never finishes, so a routine that was started is still counted as running after the later
    // frames.
    Routine Forever()
    {
        for (;;)
            co_await NextFrame {};
    }
};

// Root holds A and B; its child holds C.
struct Family {
    GameObject* root;
    GameObject* child;
    Scripted* a;
    Scripted* b;
    Scripted* c;
};

struct TeardownCase {
    const char* name;
    std::function<void(World&, Family&)> steps;
    Journal expected;
};

}

// Each row destroys something and lets a hook destroy more, or start a routine, in the middle of
// it. However the calls nest, a component gets OnDisable and OnDestroy once.
TEST(Lifecycle, DestroyFromInsideHooksRunsOnDestroyOncePerAwakenedComponent)
{
    const TeardownCase cases[] = {
        { "a component destroying itself from OnDestroy",
            [](World& w, Family& f) {
                // The component is already being destroyed, so the second request adds nothing.
                f.a->onDestroy = [](Scripted& self) { Engine::Destroy(&self); };
                w.scene.Destroy(*f.a);
            },
            { "A:OnDisable", "A:OnDestroy" } },
        { "a component destroying itself from OnDestroy while its object goes",
            [](World& w, Family& f) {
                f.a->onDestroy = [](Scripted& self) { Engine::Destroy(&self); };
                w.scene.Destroy(*f.root);
            },
            { "A:OnDisable", "B:OnDisable", "C:OnDisable", "A:OnDestroy", "B:OnDestroy", "C:OnDestroy" } },
        { "a component whose OnDestroy destroys its own object",
            [](World& w, Family& f) {
                // Only A is destroyed at first. Its OnDestroy then takes the whole Root, which
                // tears down B and C without visiting A again.
                f.a->onDestroy = [](Scripted& self) { Engine::Destroy(&self.gameObject()); };
                w.scene.Destroy(*f.a);
            },
            { "A:OnDisable", "A:OnDestroy", "B:OnDisable", "C:OnDisable", "B:OnDestroy", "C:OnDestroy" } },
        { "a sibling destroyed from OnDisable while its object goes",
            [](World& w, Family& f) {
                // B is disabled once and keeps its place in the order: its OnDestroy still waits
                // until the whole tree is disabled and A's has run.
                f.a->onDisable = [b = f.b](Scripted&) { Engine::Destroy(b); };
                w.scene.Destroy(*f.root);
            },
            { "A:OnDisable", "B:OnDisable", "C:OnDisable", "A:OnDestroy", "B:OnDestroy", "C:OnDestroy" } },
        { "a child whose OnDestroy destroys its parent",
            [](World& w, Family& f) {
                // The teardown climbs from the child to its parent. C has had its hooks, so only A
                // and B follow.
                f.c->onDestroy = [root = f.root](Scripted&) { Engine::Destroy(root); };
                w.scene.Destroy(*f.child);
            },
            { "C:OnDisable", "C:OnDestroy", "A:OnDisable", "B:OnDisable", "A:OnDestroy", "B:OnDestroy" } },
        { "a parent whose OnDestroy destroys a child's component",
            [](World& w, Family& f) {
                f.a->onDestroy = [c = f.c](Scripted&) { Engine::Destroy(c); };
                w.scene.Destroy(*f.root);
            },
            { "A:OnDisable", "B:OnDisable", "C:OnDisable", "A:OnDestroy", "B:OnDestroy", "C:OnDestroy" } },
        { "a routine started from OnDestroy of a destroyed component",
            [](World& w, Family& f) {
                // A component on its way out can't start a routine, even though Root itself stays.
                f.a->onDestroy = [](Scripted& self) { self.TryRoutine(); };
                w.scene.Destroy(*f.a);
            },
            { "A:OnDisable", "A:OnDestroy", "A:routine refused" } },
        { "a routine started from OnDisable of a destroyed component",
            [](World& w, Family& f) {
                f.a->onDisable = [](Scripted& self) { self.TryRoutine(); };
                w.scene.Destroy(*f.a);
            },
            { "A:OnDisable", "A:routine refused", "A:OnDestroy" } },
        { "a routine started from OnDestroy while its object goes",
            [](World& w, Family& f) {
                f.a->onDestroy = [](Scripted& self) { self.TryRoutine(); };
                w.scene.Destroy(*f.root);
            },
            { "A:OnDisable", "B:OnDisable", "C:OnDisable", "A:OnDestroy", "A:routine refused", "B:OnDestroy",
                "C:OnDestroy" } },
        { "a sibling that stays may still start a routine",
            [](World& w, Family& f) {
                // B is not being destroyed, so it may start a routine although the call comes from
                // A's OnDestroy.
                f.a->onDestroy = [b = f.b](Scripted&) { b->TryRoutine(); };
                w.scene.Destroy(*f.a);
            },
            { "A:OnDisable", "A:OnDestroy", "B:routine started" } },
    };
    const std::string refusal = "Coroutine couldn't be started because the game object 'Root' is inactive!";
    for (auto& c : cases) {
        Time::Reset();
        std::vector<std::string> log;
        int listener = Log::AddListener([&](std::string_view line) { log.emplace_back(line); });
        {
            World world;
            Family family {};
            family.root = &world.scene.CreateGameObject("Root");
            family.a = family.root->AddComponent<Scripted>(&world.journal, "A");
            family.b = family.root->AddComponent<Scripted>(&world.journal, "B");
            family.child = &world.scene.CreateGameObject("Child", family.root);
            family.c = family.child->AddComponent<Scripted>(&world.journal, "C");
            // Gets Start out of the way, so that after the clear only teardown entries and updates
            // can follow.
            world.Tick();
            world.journal.clear();
            c.steps(world, family);
            // Two more frames would reveal a hook that ran late or twice.
            world.Tick();
            world.Tick();
            // The suffix matches both "Update" and "FixedUpdate".
            std::erase_if(world.journal, [](auto& entry) { return entry.ends_with("Update"); });
            EXPECT_EQ(world.journal, c.expected) << c.name;
            // The expected journal also gives the number of running routines: 1 in the last row, 0
            // in the others.
            auto started = std::count(c.expected.begin(), c.expected.end(), "B:routine started");
            EXPECT_EQ(world.scene.Routines().RunningCount(), static_cast<size_t>(started)) << c.name;
            auto refusals = std::count(c.expected.begin(), c.expected.end(), "A:routine refused");
            // Parentheses build `refusals` copies of the message, so a row without a refusal
            // expects an empty log.
            EXPECT_EQ(log, std::vector<std::string>(refusals, refusal)) << c.name;
        }
        Log::RemoveListener(listener);
    }
}
