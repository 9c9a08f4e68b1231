/*
 * Checks how a scene finds, moves and destroys its objects, and how Ref handles follow them.
 * Destroying takes effect at once for lookups and references, while the memory is held until the
 * frame ends, so tests look both before and after Frames(1). The reparenting test reads the
 * fixture's journal to see which hooks a move sets off.
 */
#include "engine/Scene/Ref.h"
#include "engine/SceneFixture.h"

using namespace Engine;
using EngineTests::Recorder;
using EngineTests::SceneFixture;

namespace {

class Marker : public Behaviour {
    ENGINE_COMPONENT(Marker, "Tests.Marker")
public:
    int id { 0 };
};

class SceneTest : public SceneFixture { };

}

TEST_F(SceneTest, RefReadsNullFromDestroyOnAndMemoryGoesAtTheEndOfTheFrame)
{
    auto& object = scene.CreateGameObject("Target");
    auto* marker = object.AddComponent<Marker>();
    Ref<GameObject> objectRef(&object);
    Ref<Marker> markerRef(marker);
    // A Ref converts to one of a base type and goes null together with it.
    Ref<Behaviour> baseRef = markerRef;
    scene.Destroy(object);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(markerRef);
    EXPECT_FALSE(baseRef);
    // The object is now out of reach but still in memory, waiting for the end of the frame.
    EXPECT_EQ(scene.PendingDestroyCount(), 1u);
    EXPECT_EQ(scene.Find("/Target"), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
    Frames(1);
    EXPECT_EQ(scene.PendingDestroyCount(), 0u);
    // A new object in the freed slot is not mistaken for the old one.
    auto& other = scene.CreateGameObject("Other");
    other.AddComponent<Marker>();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(markerRef);
}

TEST_F(SceneTest, DestroyingAComponentLeavesItsObject)
{
    auto& object = scene.CreateGameObject("Target");
    Ref<Marker> marker(object.AddComponent<Marker>());
    // Only the component goes; GetComponent stops finding it before the frame runs.
    scene.Destroy(*marker);
    EXPECT_FALSE(marker);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    Frames(1);
    EXPECT_EQ(scene.Find("/Target"), &object);
}

TEST_F(SceneTest, FindObjectOfTypeTakesTheFirstActiveInSceneOrder)
{
    auto& hidden = scene.CreateGameObject("Hidden");
    hidden.AddComponent<Marker>()->id = 1;
    hidden.SetActive(false);
    auto& parent = scene.CreateGameObject("Parent");
    // Scene order goes through a parent's children before the next root, so Deep with id 2 comes
    // ahead of Later with id 3.
    scene.CreateGameObject("Deep", &parent).AddComponent<Marker>()->id = 2;
    scene.CreateGameObject("Later").AddComponent<Marker>()->id = 3;
    ASSERT_NE(scene.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Marker>()->id, 2);
    // Hiding the parent rules out Deep as well, although its own flag was not touched.
    parent.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Marker>()->id, 3);
}

TEST_F(SceneTest, AbsoluteFindSeesActiveObjectsAndRelativeFindSeesHiddenOnesToo)
{
    auto& ui = scene.CreateGameObject("UI");
    auto& start = scene.CreateGameObject("StartUI", &ui);
    auto& buttons = scene.CreateGameObject("Buttons", &start);
    auto& login = scene.CreateGameObject("login", &buttons);
    EXPECT_EQ(scene.Find("/UI"), &ui);
    EXPECT_EQ(scene.Find("/UI/StartUI/Buttons/login"), &login);
    // Without the leading slash the scene finds nothing, even for a root.
    EXPECT_EQ(scene.Find("UI"), nullptr);
    EXPECT_EQ(scene.Find("/UI/Missing"), nullptr);
    buttons.SetActive(false);
    EXPECT_EQ(scene.Find("/UI/StartUI/Buttons/login"), nullptr);
    // The path starts below the object it is called on, so "StartUI" is not part of it.
    EXPECT_EQ(start.transform().Find("Buttons/login"), &login.transform());
    EXPECT_EQ(login.Path(), "/UI/StartUI/Buttons/login");
}

TEST_F(SceneTest, ReparentingUnderAHiddenObjectHidesAndBackShows)
{
    auto& hidden = scene.CreateGameObject("Hidden");
    hidden.SetActive(false);
    auto& object = scene.CreateGameObject("Moving");
    object.AddComponent<Recorder>(&journal, "M");
    journal.clear();
    // Moving under a hidden parent disables the object, and moving back to the root enables it
    // again; neither move repeats Awake.
    object.transform().SetParent(&hidden.transform());
    object.transform().SetParent(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string> { "M:OnDisable", "M:OnEnable" }));
    // Back among the roots, it stands after Hidden, which has index 0.
    EXPECT_EQ(object.transform().GetSiblingIndex(), 1u);
    object.transform().SetAsFirstSibling();
    EXPECT_EQ(&scene.GetRoot(0), &object);
}

TEST_F(SceneTest, DestroyInsideOnDisableOfTheSameObjectIsHarmless)
{
    class SelfDestroyer : public Behaviour {
        ENGINE_COMPONENT(SelfDestroyer, "Tests.SelfDestroyer")
    protected:
        // Runs while SetActive(false) is still working on this object, so the destroy must leave
        // the memory in place until the frame ends.
        void OnDisable() override { Engine::Destroy(&gameObject()); }
    };
    auto& object = scene.CreateGameObject("Self");
    object.AddComponent<SelfDestroyer>();
    Ref<GameObject> ref(&object);
    object.SetActive(false);
    EXPECT_FALSE(ref);
    // Releases the object; the test passes if this frame runs through normally.
    Frames(1);
}
