/*
 * Feeds prefab and scene JSON to the reader and checks the object trees, field values and resolved
 * references that come out, and the errors for bad input. Texts are parsed from memory, while the
 * assets they refer to are real files in a temporary folder served by one database per test. Files
 * therefore have to be written before the text that names them is read. The error tests look for
 * fragments of the message, so its exact wording can change around them.
 */
#include "engine/Serialization/PrefabReader.h"

#include "engine/Assets/AssetDatabase.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/JsonExcerpt.h"
#include "engine/Serialization/SerializationFixture.h"
#include "engine/UI/RectTransform.h"

#include <gtest/gtest.h>

using namespace SerializationTest;

namespace {

class PrefabReaderTest : public testing::Test {
protected:
    // Components are looked up by the type name in the JSON, so the test types have to be
    // registered before anything is read.
    void SetUp() override { RegisterTestTypes(); }

    // Passes the same file name for every text, which is why the error tests expect messages to
    // start with "Form.prefab" though no such file is written.
    std::unique_ptr<Engine::GameObject> Read(const std::string& text)
    {
        return Engine::PrefabReader::ReadPrefab(text, "Form.prefab", &database);
    }

    // Must stay declared before database, whose initializer calls folder.Path(); members are
    // initialized in declaration order and destroyed in reverse.
    TempFolder folder;
    Engine::AssetDatabase database { folder.Path() };
};

// The references run both ways: the panel on the root names objects that come later in the text,
// and the nested "ok" button names a component back on the root. Resolving them while reading
// straight through would miss the forward ones.
const char* FormText = R"({
  "name": "Form",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
  "components": [
    { "type": "Tests.Panel", "button": "@Buttons/ok:Tests.Clicker", "target": "@Buttons", "speed": 0.25,
      "rewards": [ { "gold": 5, "label": "五" }, { "gold": 7 } ] } ],
  "children": [
    { "name": "Buttons", "active": false, "children": [
      { "name": "ok", "rect": { "sizeDelta": [600, 140] },
        "components": [ { "type": "Tests.Clicker", "onClick": [ { "target": "@:Tests.Panel", "method": "Hit" } ] } ] } ] } ] })";

}

TEST_F(PrefabReaderTest, BuildsNestedChildrenWithTheirTransformsAndFlags)
{
    auto root = Read(FormText);
    ASSERT_EQ(root->Name(), "Form");
    // The cast tells the two kinds of transform apart: an object with a "rect" member gets a
    // RectTransform, one without it a plain Transform, as checked for Buttons below.
    auto* rect = dynamic_cast<Engine::RectTransform*>(&root->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMax, (Engine::Vector2 { 1, 1 }));
    EXPECT_EQ(rect->pivot, (Engine::Vector2 { 0.5f, 0.5f })) << "missing members keep their defaults";

    auto* buttons = root->Find("Buttons");
    ASSERT_NE(buttons, nullptr);
    EXPECT_FALSE(buttons->ActiveSelf());
    EXPECT_EQ(dynamic_cast<Engine::RectTransform*>(&buttons->transform()), nullptr) << "no rect, plain Transform";
    auto* ok = root->Find("Buttons/ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(static_cast<Engine::RectTransform&>(ok->transform()).sizeDelta, (Engine::Vector2 { 600, 140 }));

    auto* panel = root->GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->speed, 0.25f);
    ASSERT_EQ(panel->rewards.size(), 2u);
    EXPECT_EQ(panel->rewards[0].label, "五");
    EXPECT_EQ(panel->rewards[1].gold, 7);
    EXPECT_EQ(panel->awakeCalls, 0) << "a detached tree runs no hooks";
}

TEST_F(PrefabReaderTest, ResolvesReferencesByPathTypeAndRoot)
{
    auto root = Read(FormText);
    auto* panel = root->GetComponent<Panel>();
    auto* ok = root->Find("Buttons/ok");
    // A reference reads "@path:Type". The path starts below the root, so
    // "@Buttons/ok:Tests.Clicker" gives that object's Clicker, "@Buttons" without a type gives the
    // object itself, and "@:Tests.Panel" with an empty path means the root's own Panel.
    EXPECT_EQ(panel->button.Get(), ok->GetComponent<Clicker>());
    EXPECT_EQ(panel->target.Get(), root->Find("Buttons"));

    auto& calls = ok->GetComponent<Clicker>()->onClick.calls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target.Get(), panel);
    // Runs the binding that was read as a method name, so the hit count proves that "Hit" was
    // matched to the real method and not just stored.
    ok->GetComponent<Clicker>()->onClick.Invoke();
    EXPECT_EQ(panel->hits, 1);
}

TEST_F(PrefabReaderTest, ResolvesAssetReferencesThroughTheDatabaseOnce)
{
    // Width and height differ, so swapped dimensions would fail the checks below.
    folder.WritePng("Sprites/cherry.png", 64, 32);
    folder.Write(
        "Data/Config.asset", R"({ "type": "Tests.Config", "level": 3, "picture": "asset:Sprites/cherry.png" })");
    folder.Write("Popup.prefab", R"({ "name": "Popup" })");
    auto root = Read(R"({ "name": "Form", "components": [
        { "type": "Tests.Panel", "icon": "asset:Sprites/cherry.png", "popup": "asset:Popup.prefab" } ] })");
    auto* panel = root->GetComponent<Panel>();
    ASSERT_NE(panel->icon, nullptr);
    EXPECT_EQ(panel->icon->Width(), 64);
    EXPECT_EQ(panel->icon->Height(), 32);
    ASSERT_NE(panel->popup, nullptr);
    EXPECT_EQ(panel->popup->Root().Name(), "Popup");

    // Loads the config after the form, so its picture has to come from what the database already
    // holds for the same path; the comparison below is of identity, not of content.
    auto config = database.Load<Config>("Data/Config.asset");
    EXPECT_EQ(config->level, 3);
    EXPECT_EQ(config->picture, panel->icon) << "each asset is loaded once";
}

TEST_F(PrefabReaderTest, ReadsSceneRootsAndReferencesAcrossThem)
{
    // In a scene the first part of a path names a root, so "@UI/Form" crosses from Main into UI,
    // which is read after it. Find on a root starts below that root, hence plain "Form" in the
    // check.
    auto roots = Engine::PrefabReader::ReadScene(R"({ "roots": [
        { "name": "Main", "components": [ { "type": "Tests.Panel", "target": "@UI/Form" } ] },
        { "name": "UI", "children": [ { "name": "Form" } ] } ] })",
        "Main.scene", &database);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->GetComponent<Panel>()->target.Get(), roots[1]->Find("Form"));
}

TEST_F(PrefabReaderTest, ErrorsNameTheFileTheObjectAndTheField)
{
    // Exists but holds no PNG data, which separates the "not a PNG file" case from the "no such
    // asset" one.
    folder.Write("Broken.png", "not a picture");
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    };
    // Every fragment listed for a case must occur in its message. Together they pin down the place
    // as well as the cause: "/F/A" is the object's path from the root, and "rewards[1].gols"
    // counts list entries from zero, so it means the second reward.
    const Case cases[] = {
        { "unknown type",
            R"({ "name": "F", "children": [ { "name": "A", "components": [ { "type": "Tests.Nope" } ] } ] })",
            { "Form.prefab: /F/A: ", "unknown component type Tests.Nope" } },
        { "unknown field", R"({ "name": "F", "components": [ { "type": "Tests.Panel", "sped": 2 } ] })",
            { "Form.prefab: /F: component Tests.Panel: ", "unknown field sped" } },
        { "unknown field in a record",
            R"({ "name": "F", "components": [ { "type": "Tests.Panel", "rewards": [ { "gold": 1 }, { "gols": 2 } ] } ] })",
            { "/F: component Tests.Panel: ", "rewards[1].gols" } },
        { "dangling reference",
            R"({ "name": "F", "components": [ { "type": "Tests.Panel", "button": "@Missing/ok:Tests.Clicker" } ] })",
            { "Form.prefab: /F: component Tests.Panel: field button: ", "@Missing/ok:Tests.Clicker", "no object" } },
        { "component missing on the object",
            R"({ "name": "F", "components": [ { "type": "Tests.Panel", "button": "@:Tests.Clicker" } ] })",
            { "field button: ", "no Tests.Clicker" } },
        { "reference of the wrong kind",
            R"({ "name": "F", "components": [ { "type": "Tests.Panel", "button": "@:Tests.Panel" } ] })",
            { "field button: ", "cannot hold" } },
        { "unknown method", R"({ "name": "F", "components": [ { "type": "Tests.Panel" },
              { "type": "Tests.Clicker", "onClick": [ { "target": "@:Tests.Panel", "method": "Miss" } ] } ] })",
            { "/F: component Tests.Clicker: field onClick: binding 0: ", "unknown method Miss on Tests.Panel" } },
        { "wrong kind of value", R"({ "name": "F", "components": [ { "type": "Tests.Panel", "speed": "fast" } ] })",
            { "field speed: expected a number" } },
        { "missing asset",
            R"({ "name": "F", "components": [ { "type": "Tests.Panel", "icon": "asset:Sprites/none.png" } ] })",
            { "field icon: ", "Sprites/none.png: no such asset" } },
        { "asset that is not a PNG",
            R"({ "name": "F", "components": [ { "type": "Tests.Panel", "icon": "asset:Broken.png" } ] })",
            { "field icon: ", "Broken.png: not a PNG file" } },
        { "asset path leaving the folder",
            R"({ "name": "F", "components": [ { "type": "Tests.Panel", "icon": "asset:../x.png" } ] })",
            { "field icon: ", "refused" } },
        { "bad JSON", R"({ "name": "F", )", { "Form.prefab: not valid JSON" } },
        { "unknown object member", R"({ "name": "F", "colour": 1 })", { "Form.prefab: /F: unknown member colour" } },
    };
    for (auto& c : cases) {
        try {
            Read(c.text);
            // Reached when the bad text was accepted. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Engine::AssetError& e) {
            for (auto& part : c.expected)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// What a file names is quoted by its start: a long name or value never makes the message a copy of the file.
TEST_F(PrefabReaderTest, ErrorsQuoteOnlyTheStartOfLongNamesAndValues)
{
    // Far longer than any message may be, so quoting it whole even once would break the length
    // limit checked below.
    std::string longText(200000, 'q');
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    // The raw strings are closed and reopened around longText, which puts it in turn in the place
    // of a type, a field, a reference, a member and an object name. The last text stops inside its
    // string, so there the parser's own complaint must be kept short too.
    const Case cases[] = {
        { "unknown type", R"({ "name": "F", "components": [ { "type": ")" + longText + R"(" } ] })",
            "unknown component type qqq" },
        { "unknown field", R"({ "name": "F", "components": [ { "type": "Tests.Panel", ")" + longText + R"(": 2 } ] })",
            "unknown field qqq" },
        { "dangling reference",
            R"({ "name": "F", "components": [ { "type": "Tests.Panel", "button": "@)" + longText + R"(" } ] })",
            "field button: " },
        { "bad reference",
            R"({ "name": "F", "components": [ { "type": "Tests.Panel", "button": ")" + longText + R"(" } ] })",
            "field button: " },
        { "unknown object member", R"({ "name": "F", ")" + longText + R"(": 1 })", "unknown member qqq" },
        { "long object name", R"({ "name": ")" + longText + R"(", "colour": 1 })", "Form.prefab: /qqq" },
        { "member twice", R"({ "name": "F", ")" + longText + R"(": 1, ")" + longText + R"(": 1 })", "Form.prefab" },
        { "bad JSON in a long text", R"({ "name": ")" + longText, "not valid JSON" },
    };
    for (auto& c : cases) {
        try {
            Read(c.text);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Engine::AssetError& e) {
            std::string message = e.what();
            // The failure output is cut to 300 characters as well, or one failing case could print
            // the whole 200000.
            EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message.substr(0, 300);
            // The limit applies to the finished message, with file name, object path and cause
            // together, not just to the quoted part.
            EXPECT_LE(message.size(), Engine::MaximumMessageLength + 8) << c.what << ": " << message.substr(0, 300);
        }
    }
}

TEST_F(PrefabReaderTest, RefusesTreesTooDeepAndAssetsThatReferToThemselves)
{
    // Builds a single chain: the root plus MaximumObjectDepth + 1 nested objects. With a maximum
    // of 3 that would be 1 + 4 = 5 objects in a line. The second loop closes as many levels as the
    // first opened, so the JSON is well formed and depth is what gets it refused.
    std::string deep = R"({ "name": "A")";
    for (int i = 0; i < Engine::PrefabReader::MaximumObjectDepth + 1; ++i)
        deep += R"(, "children": [ { "name": "A")";
    for (int i = 0; i < Engine::PrefabReader::MaximumObjectDepth + 1; ++i)
        deep += " } ]";
    deep += " }";
    EXPECT_THROW(Read(deep), Engine::AssetError);

    // The panel's popup names the very file it is in, so loading the prefab asks for the same
    // prefab again before the first load is finished.
    folder.Write("Loop.prefab",
        R"({ "name": "Loop", "components": [ { "type": "Tests.Panel", "popup": "asset:Loop.prefab" } ] })");
    try {
        // Starts from the database and not from Read, so that the outer load and the nested one
        // concern the same asset path.
        database.Load("Loop.prefab");
        ADD_FAILURE() << "a prefab that contains itself loaded";
    } catch (const Engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("cycle"), std::string::npos) << e.what();
    }
}
