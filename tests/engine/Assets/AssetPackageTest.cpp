/*
 * Follows a package from its source files to loaded assets, using real temporary folders. The
 * fixture writes sources to one folder and points the global asset and package settings at that
 * folder and a second one for built packages, then undoes this after each test. A test builds the
 * package if it needs one, starts initialisation, ticks the player until the operation is done,
 * and only then expects loads to succeed. Failures are looked for in the operation's error, in
 * null assets and in the log lines that a listener collects.
 */
#include "engine/Assets/AssetPackage.h"

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetLocations.h"
#include "engine/Assets/PackageBuilder.h"
#include "engine/Assets/Packages.h"
#include "engine/Assets/Resources.h"
#include "engine/Assets/Sprite.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/SerializationFixture.h"

#include <gtest/gtest.h>

using namespace SerializationTest;

namespace {

// Holds both kinds of reference: icon names another asset by its path under the assets folder,
// while button names the child "ok" of this prefab and the component type wanted on it.
const char* FormText = R"({ "name": "StartUI", "components": [
    { "type": "Tests.Panel", "icon": "asset:DefaultPackage/Assets/Sprites/cherry.png", "button": "@ok:Tests.Clicker" } ],
    "children": [ { "name": "ok", "components": [ { "type": "Tests.Clicker" } ] } ] })";

// The folders, packages, log listeners and main database are global, so what SetUp changes
// TearDown must put back, or the next test would see this one's state.
class AssetPackageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The prefab text names Tests.Panel and Tests.Clicker, so the types must be known before
        // anything reads it.
        RegisterTestTypes();
        Engine::Time::Reset();
        assets.Write("DefaultPackage/Assets/UI/StartUI.prefab", FormText);
        assets.WritePng("DefaultPackage/Assets/Sprites/cherry.png", 8, 8);
        assets.Write("Resources/PrivacyUI.prefab", R"({ "name": "PrivacyUI" })");
        Engine::AssetLocations::SetAssetsFolder(assets.Path() / "");
        Engine::AssetLocations::SetPackagesFolder(output.Path());
        // Reset after the folders are set, so that nothing from an earlier test's database carries
        // over to these ones.
        Engine::AssetDatabase::ResetMain();
        Engine::Packages::Initialize();
        package = Engine::Packages::CreatePackage("DefaultPackage");
        // The callback writes into this fixture's log through this, so TearDown has to remove it
        // before the fixture goes.
        logId = Engine::Log::AddListener([this](std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override
    {
        Engine::Log::RemoveListener(logId);
        Engine::Packages::Shutdown();
        Engine::AssetLocations::SetAssetsFolder({});
        Engine::AssetLocations::SetPackagesFolder({});
        Engine::AssetDatabase::ResetMain();
    }

    // Builds into output/DefaultPackage, which is where the packages folder set in SetUp leads for
    // this name. It uses EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value; a test therefore goes on after a failed build.
    std::filesystem::path BuildPackage()
    {
        auto folder = output.Path() / "DefaultPackage";
        auto problems = Engine::PackageBuilder::Build(assets.Path(), "DefaultPackage", folder);
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
        return folder;
    }

    // Ticks frames until the operation is done; returns how many it took.
    int RunUntilDone(const Engine::InitializationOperation& operation)
    {
        // Ten frames at most, so an operation that never ends fails the test instead of hanging
        // it. A result of 10 can mean it is still running, so callers check the operation itself
        // afterwards.
        int frames = 0;
        while (!operation.IsDone() && frames < 10) {
            player.Tick();
            ++frames;
        }
        return frames;
    }

    // Finds the text as a part of any line collected since SetUp, or since a test last cleared the
    // log.
    bool LogMentions(const std::string& text) const
    {
        for (auto& line : log) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    TempFolder assets;
    TempFolder output { "-output" };
    Engine::Scene scene;
    // Built from scene, so it has to stay declared after it: members are initialised in the order
    // they are declared.
    Engine::Player player { scene };
    // Not freed by the fixture; TearDown shuts all packages down instead.
    Engine::AssetPackage* package { nullptr };
    std::vector<std::string> log;
    int logId { 0 };
};

}

TEST_F(AssetPackageTest, OfflineInitialisationCompletesOnALaterFrameAndThenLoads)
{
    BuildPackage();
    auto operation = package->InitializeAsync(Engine::OfflinePlayModeParameters {});
    EXPECT_FALSE(operation.IsDone()) << "never done in the frame it began";
    // A load while initialisation is running does not wait or throw: its handle simply holds a
    // null asset.
    EXPECT_FALSE(package->LoadAssetSync<Engine::Prefab>("Assets/UI/StartUI.prefab").AssetObject());
    // At least two ticks, where the simulated mode may be done after one.
    EXPECT_GE(RunUntilDone(operation), 2);
    ASSERT_TRUE(operation.Succeeded()) << operation.Error();

    auto prefab = package->LoadAssetSync<Engine::Prefab>("Assets/UI/StartUI.prefab").AssetObject<Engine::Prefab>();
    ASSERT_NE(prefab, nullptr);
    auto& form = prefab->Instantiate();
    // The 8 is the width of the picture written in SetUp, so the icon was really found and read.
    EXPECT_EQ(form.GetComponent<Panel>()->icon->Width(), 8);
    // The reference must lead to the child of this instance, not to an object of the prefab it was
    // made from.
    EXPECT_EQ(form.GetComponent<Panel>()->button.Get(), form.Find("ok")->GetComponent<Clicker>());
    EXPECT_EQ(form.GetComponent<Panel>()->awakeCalls, 1);

    auto missing = package->LoadAssetSync<Engine::Prefab>("Assets/UI/Nope.prefab");
    EXPECT_EQ(missing.AssetObject(), nullptr);
    EXPECT_TRUE(LogMentions("Assets/UI/Nope.prefab"));
}

TEST_F(AssetPackageTest, SimulationReadsTheSourcesWithoutABuild)
{
    // The output folder stays empty here; the manifest returned stands in for a build and leads
    // back to the sources.
    auto path = Engine::Packages::BuildSimulatedManifest("DefaultPackage");
    auto operation = package->InitializeAsync(Engine::EditorSimulateModeParameters { path });
    EXPECT_FALSE(operation.IsDone());
    EXPECT_GE(RunUntilDone(operation), 1);
    ASSERT_TRUE(operation.Succeeded()) << operation.Error();
    EXPECT_NE(package->LoadAssetSync<Engine::Prefab>("Assets/UI/StartUI.prefab").AssetObject(), nullptr);
    EXPECT_EQ(package->LoadAssetSync<Engine::Sprite>("Assets/UI/StartUI.prefab").AssetObject(), nullptr)
        << "a prefab is not a sprite";
}

// Each case builds a good package, spoils one thing and expects the whole package to be refused,
// with the reason both in the operation's error and in the log.
TEST_F(AssetPackageTest, OfflineRefusesEntriesThatLeaveTheFolderOrDoNotMatch)
{
    using Edit = std::function<void(const std::filesystem::path& folder, Engine::PackageManifest& manifest)>;
    // An edit may change files in the built folder, the manifest, or both. Each text in expected
    // must be found.
    struct Case {
        const char* what;
        Edit edit;
        std::vector<std::string> expected;
    };
    // Lies in the sources' folder, outside the built package; the link case points at it, so that
    // link leads to a file that exists.
    auto outsideFile = assets.Write("outside.txt", "secret");
    const Case cases[] = {
        { "parent folder",
            [](auto&, auto& m) {
                m.entries.push_back({ "../outside.txt", 6, 0 });
            },
            { "refused entry \"../outside.txt\"", "leaves the package folder" } },
        { "absolute path",
            [](auto&, auto& m) {
                m.entries.push_back({ "/etc/passwd", 6, 0 });
            },
            { "refused entry \"/etc/passwd\"" } },
        { "link out of the folder",
            [&](auto& folder, auto&) {
                // The built picture has to go first, as create_symlink fails when the name is
                // taken.
                std::filesystem::remove(folder / "Assets/Sprites/cherry.png");
                std::filesystem::create_symlink(outsideFile, folder / "Assets/Sprites/cherry.png");
            },
            { "refused Assets/Sprites/cherry.png", "outside the package folder" } },
        { "changed contents",
            [](auto& folder, auto&) {
                // Opening for both reading and writing keeps the contents, so one byte is replaced
                // and the length stays. The size still matches and only the hash can give the
                // change away.
                std::fstream file(folder / "Assets/UI/StartUI.prefab", std::ios::in | std::ios::out | std::ios::binary);
                file.seekp(3);
                file.put('X');
            },
            { "refused Assets/UI/StartUI.prefab", "hash" } },
        { "changed size",
            [](auto& folder, auto&) { std::ofstream(folder / "Assets/UI/StartUI.prefab", std::ios::app) << " "; },
            { "refused Assets/UI/StartUI.prefab", "size" } },
    };
    for (auto& c : cases) {
        // Each round relies on this build to undo the damage of the round before, such as the link
        // left in the picture's place.
        auto folder = BuildPackage();
        std::ifstream in(folder / "manifest.json");
        auto manifest
            = Engine::PackageManifest::FromJson(std::string(std::istreambuf_iterator<char>(in), {}), "built: ");
        // The manifest was read before the edit, so when only a file changes, the size and hash
        // written back are still those of the build.
        c.edit(folder, manifest);
        std::ofstream(folder / "manifest.json", std::ios::trunc) << manifest.ToJson();

        // Without this, a line from an earlier case could satisfy the checks below.
        log.clear();
        auto operation = package->InitializeAsync(Engine::OfflinePlayModeParameters {});
        RunUntilDone(operation);
        ASSERT_TRUE(operation.IsDone()) << c.what;
        EXPECT_FALSE(operation.Succeeded()) << c.what;
        for (auto& part : c.expected) {
            EXPECT_NE(operation.Error().find(part), std::string::npos) << c.what << ": " << operation.Error();
            EXPECT_TRUE(LogMentions(part)) << c.what;
        }
        // One bad entry blocks the others too: in the link case this prefab is untouched and still
        // does not load.
        EXPECT_EQ(package->LoadAssetSync<Engine::Prefab>("Assets/UI/StartUI.prefab").AssetObject(), nullptr) << c.what;
    }
}

TEST_F(AssetPackageTest, BuilderFailsOnABrokenAssetNamingTheFileAndField)
{
    assets.Write("DefaultPackage/Assets/UI/Broken.prefab",
        R"({ "name": "Broken", "components": [ { "type": "Tests.Panel", "button": "@gone:Tests.Clicker" } ] })");
    auto problems = Engine::PackageBuilder::Build(assets.Path(), "DefaultPackage", output.Path() / "DefaultPackage");
    // Only the broken prefab is reported; the good one from SetUp adds nothing.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("DefaultPackage/Assets/UI/Broken.prefab: /Broken: component Tests.Panel: field button"),
        std::string::npos)
        << problems[0];
    // A failed build leaves no manifest behind that could pass for a finished package.
    EXPECT_FALSE(std::filesystem::exists(output.Path() / "DefaultPackage" / "manifest.json"));
}

TEST_F(AssetPackageTest, ResourcesLoadFromTheAssetsFolderBeforeAnyPackage)
{
    auto prefab = Engine::Resources::Load("PrivacyUI");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->Root().Name(), "PrivacyUI");
    EXPECT_EQ(Engine::Resources::Load("PrivacyUI"), prefab) << "loaded once";
    // This path would lead back to the prefab that just loaded, so the null shows that the name is
    // refused, not that the file is absent.
    EXPECT_EQ(Engine::Resources::Load("../Resources/PrivacyUI"), nullptr);
    EXPECT_EQ(Engine::Resources::Load("Missing"), nullptr);
    EXPECT_TRUE(LogMentions("Resources/Missing.prefab"));
}

// A package that was never built: the warning names where it was looked for, so a player with a broken
// install knows which folders to check.
TEST_F(AssetPackageTest, APackageFoundNowhereNamesTheFoldersSearched)
{
    auto operation = package->InitializeAsync(Engine::OfflinePlayModeParameters {});
    RunUntilDone(operation);
    ASSERT_TRUE(operation.IsDone());
    EXPECT_FALSE(operation.Succeeded());
    EXPECT_TRUE(LogMentions("Package DefaultPackage failed to initialise"));
    EXPECT_TRUE(LogMentions("(packages looked for in " + output.Path().string() + ")"));
}

TEST_F(AssetPackageTest, WithoutItsSourcesAPackagesPicturesAreReadFromTheBuiltPackageBeforeAndAfterMounting)
{
    auto folder = BuildPackage();
    // With the sources gone and the database reset, the picture can only come from the built copy.
    std::filesystem::remove_all(assets.Path() / "DefaultPackage");
    Engine::AssetDatabase::ResetMain();
    auto& database = Engine::AssetDatabase::Main();
    auto before = database.Load<Engine::Sprite>("DefaultPackage/Assets/Sprites/cherry.png");
    EXPECT_EQ(before->FilePath(), folder / "Assets/Sprites/cherry.png");
    // Neither an unknown file in a built package nor an unknown package yields null here: the
    // database throws, unlike a package's own load.
    EXPECT_THROW(database.Load("DefaultPackage/Assets/Sprites/plum.png"), Engine::AssetError);
    EXPECT_THROW(database.Load("Elsewhere/Assets/Sprites/cherry.png"), Engine::AssetError);

    auto operation = package->InitializeAsync(Engine::OfflinePlayModeParameters {});
    RunUntilDone(operation);
    ASSERT_TRUE(operation.Succeeded()) << operation.Error();
    auto after = package->LoadAssetSync<Engine::Sprite>("Assets/Sprites/cherry.png").AssetObject<Engine::Sprite>();
    ASSERT_NE(after, nullptr);
    // One file, so the painter keeps one picture of it.
    EXPECT_EQ(after->FilePath(), before->FilePath());
}
