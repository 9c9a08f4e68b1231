/*
 * Copies one template tree in several ways and checks what the copy shares with it. References
 * within the tree must move over to the copy, those to the outside must stay, and hooks must run
 * only for objects that are active in the scene. The template is read from JSON before each test
 * and kept detached, so it also serves as the untouched original to compare with. The last test
 * turns a copy back into JSON and reads that again.
 */
#include "engine/Serialization/Instantiate.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/JsonDump.h"
#include "engine/Serialization/PrefabReader.h"
#include "engine/Serialization/SerializationFixture.h"
#include "engine/UI/RectTransform.h"

#include <gtest/gtest.h>

using namespace SerializationTest;

namespace {

class InstantiateTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestTypes();
        Engine::Time::Reset();
        outside = &scene.CreateGameObject("Outside");
        // The root panel points down to the button in "ok", and that button's binding points back
        // up to the panel, so a copy has references to remap in both directions. The part after
        // "@" is a path from the root, empty for the root itself, and the part after the colon is
        // the component type.
        form = Engine::PrefabReader::ReadPrefab(R"({ "name": "Form", "rect": { "sizeDelta": [10, 20] },
            "components": [ { "type": "Tests.Panel", "button": "@ok:Tests.Clicker", "speed": 0.75,
                              "rewards": [ { "gold": 9, "label": "九" } ] } ],
            "children": [ { "name": "ok", "components": [
                { "type": "Tests.Clicker", "onClick": [ { "target": "@:Tests.Panel", "method": "Hit" } ] } ] },
                          { "name": "hidden", "active": false, "components": [ { "type": "Tests.Panel" } ] } ] })",
            "Form.prefab", nullptr);
        // A reference to something outside the template stays as it is.
        form->GetComponent<Panel>()->target = outside;
    }

    Engine::Scene scene;
    Engine::Player player { scene };
    Engine::GameObject* outside { nullptr };
    // Declared last, so the template is destroyed before the scene that holds the object its
    // target points to.
    std::unique_ptr<Engine::GameObject> form;
};

}

TEST_F(InstantiateTest, RemapsReferencesInsideTheCopyAndKeepsThoseOutside)
{
    auto copy = Engine::InstantiateDetached(*form);
    auto* panel = copy->GetComponent<Panel>();
    auto* button = copy->Find("ok")->GetComponent<Clicker>();
    EXPECT_EQ(panel->button.Get(), button) << "the copy's field points at the copy's button";
    EXPECT_NE(panel->button.Get(), form->Find("ok")->GetComponent<Clicker>());
    EXPECT_EQ(panel->target.Get(), outside);

    // Invoking the copy's button shows which panel the binding reaches: the hit must be counted on
    // the copy and not on the template.
    button->onClick.Invoke();
    EXPECT_EQ(panel->hits, 1) << "the binding was retargeted to the copy";
    EXPECT_EQ(form->GetComponent<Panel>()->hits, 0);
}

TEST_F(InstantiateTest, CopiesEveryFieldTheTransformKindAndTheActiveFlags)
{
    auto copy = Engine::InstantiateDetached(*form);
    // The transform is handed out as its base type, so the cast gives null if the copy was made
    // with a plain Transform.
    auto* rect = dynamic_cast<Engine::RectTransform*>(&copy->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta, (Engine::Vector2 { 10, 20 }));
    auto* panel = copy->GetComponent<Panel>();
    EXPECT_FLOAT_EQ(panel->speed, 0.75f);
    ASSERT_EQ(panel->rewards.size(), 1u);
    EXPECT_EQ(panel->rewards[0].label, "九");
    EXPECT_FALSE(copy->Find("hidden")->ActiveSelf());
}

TEST_F(InstantiateTest, AwakeAndOnEnableRunAtOnceForWhatIsActiveInTheScene)
{
    // The parent is an active object of the scene, so both hooks have run by the time the call
    // returns, with no frame in between.
    auto& copy = Engine::Instantiate(*form, outside);
    EXPECT_EQ(copy.Parent(), outside);
    EXPECT_EQ(copy.GetComponent<Panel>()->awakeCalls, 1);
    EXPECT_EQ(copy.GetComponent<Panel>()->enableCalls, 1);
    EXPECT_EQ(copy.Find("hidden")->GetComponent<Panel>()->awakeCalls, 0) << "a hidden object waits for its first show";
    EXPECT_EQ(form->GetComponent<Panel>()->awakeCalls, 0) << "the template stays out of the scene";

    // Showing the object is enough to wake it; the count is read before the next tick.
    copy.Find("hidden")->SetActive(true);
    EXPECT_EQ(copy.Find("hidden")->GetComponent<Panel>()->awakeCalls, 1);
    player.Tick();
}

TEST_F(InstantiateTest, DumpWritesFieldsWithReferencesFromTheRootOrTheScene)
{
    auto& copy = Engine::Instantiate(*form, nullptr);
    auto text = Engine::DumpJson(copy);
    // Parts are searched for one by one, so the order of the members is left open, and the
    // sizeDelta part ends at the bracket to leave the layout of its numbers open. A target outside
    // the copy is written as a path from the scene, "/Outside", and one inside it with "@" from
    // the copy's root.
    for (const char* part : { R"("button": "@ok:Tests.Clicker")", R"("target": "/Outside")", R"("speed": 0.75)",
             R"("target": "@:Tests.Panel")", R"("method": "Hit")", R"("sizeDelta": [)", R"("label": "九")" })
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;

    // What the dump writes reads back as the same tree.
    Engine::Destroy(outside);
    // Outside was the one target beyond the copy's own tree; what is compared after reading back
    // is a reference within the tree.
    auto again = Engine::PrefabReader::ReadPrefab(Engine::DumpJson(copy), "dump", nullptr);
    EXPECT_EQ(again->GetComponent<Panel>()->button.Get(), again->Find("ok")->GetComponent<Clicker>());
}
