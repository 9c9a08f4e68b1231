/*
 * Starts sessions with different options over a temporary folder and checks what is there while
 * they run and after they end. GameSession::Start gives either an error or a session, and
 * destroying what it gave ends the session. What is checked, such as the installed platform and
 * the data path, is reached through static functions, so one session has to end before the next
 * test starts its own. That is why the tests hold sessions in inner blocks or reset them before
 * looking at what remains.
 */
#include "app/GameSession.h"

#include "app/ScratchSession.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetLocations.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/DataFolderLock.h"
#include "engine/Runtime/StoredSettings.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/TypeRegistry.h"
#include "platform/PlatformFrameDriver.h"
#include "platform/PlatformSdk.h"
#include "platform/Screens/PlatformScreens.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Gives each test an empty folder. The process id in its name keeps test programs running side by
// side apart, and the folder is cleared before the test as well as after it, in case an earlier
// process with the same id left one behind.
class GameSessionTest : public testing::Test {
protected:
    GameSessionTest()
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~GameSessionTest() override { std::filesystem::remove_all(folder); }

    // A file that is missing reads as empty text, so a search in it fails the expectation instead
    // of throwing.
    std::string Read(const char* name) const
    {
        std::ifstream file(folder / name);
        return { std::istreambuf_iterator<char>(file), {} };
    }

    std::filesystem::path folder { std::filesystem::temp_directory_path()
        / ("lr-session-" + std::to_string(getpid())) };
};

TEST_F(GameSessionTest, TheGameStartsOverItsFolderAndItsEndUndoesTheStart)
{
    // Starts as true so that the check below also fails if the hook is never called.
    bool platformBeforeGame = true;
    auto started = GameSession::Start({
        .dataDirectory = folder,
        .platformScreens = false,
        .oneOfMany = true,
        .beforeGame =
            [&] {
                platformBeforeGame = Platform::PlatformSdk::IsInstalled();
                // Stored from within the hook, this value is looked for in the file once the
                // session has ended.
                Engine::StoredSettings::SetInt("Accept", 1);
            },
    });
    ASSERT_FALSE(started.IsError()) << started.GetError().message;
    auto session = started.ReleaseValue();
    EXPECT_FALSE(platformBeforeGame) << "the stored settings are open before the platform starts";
    EXPECT_EQ(Engine::Application::PersistentDataPath(), folder);
    EXPECT_EQ(session->DataDirectory(), folder);
    ASSERT_TRUE(Platform::PlatformSdk::IsInstalled());
    EXPECT_EQ(&Platform::PlatformSdk::Instance(), &session->GetPlatform());
    // The driver is in the scene even though the sheets were turned off: the two do not depend on
    // each other.
    EXPECT_NE(session->GetScene().FindObjectOfType<Platform::PlatformFrameDriver>(), nullptr);
    EXPECT_EQ(session->GetScene().FindObjectOfType<Platform::PlatformScreens>(), nullptr);

    // Ends the session here rather than at the end of the test, so that the platform's removal and
    // the written settings can be checked.
    session.reset();
    EXPECT_FALSE(Platform::PlatformSdk::IsInstalled()) << "an uninstalled platform outlived by nothing";
    // The settings reached the disk before the session ended.
    EXPECT_NE(Read(Engine::StoredSettings::FileName).find("\"Accept\""), std::string::npos);
}

// What the programs ask for beside what the tests do: their own log, one copy a folder, the leftovers of a
// crash gone, the platform's sheets over the game.
TEST_F(GameSessionTest, AProgramsSessionKeepsALogAndTheFolderAndShowsThePlatformsSheets)
{
    struct Case {
        const char* name;
        bool program;
    };
    // One body serves both rounds: what must be there for a program must be absent for a test, so
    // most checks compare with `program` itself.
    for (auto [name, program] : { Case { "program", true }, Case { "test", false } }) {
        SCOPED_TRACE(name);
        // Without emptying the folder again, the log left by the first round would be found in the
        // second, which expects none.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Stands for a file whose writing was cut short. The stream is a temporary, so the file is
        // written and closed before the session starts.
        std::ofstream(folder / ".NetAccountData.json.a1b2c3") << "{ half";
        {
            auto started = GameSession::Start({
                .dataDirectory = folder,
                .lockDataFolder = program,
                .logFile = program,
                .platformScreens = program,
                .oneOfMany = true,
            });
            ASSERT_FALSE(started.IsError()) << started.GetError().message;
            auto session = started.ReleaseValue();
            EXPECT_EQ(std::filesystem::exists(folder / "Player.log"), program);
            EXPECT_EQ(std::filesystem::exists(folder / Engine::DataFolderLock::FileName), program);
            // Turned round from the checks above: the leftover must be gone for a program and
            // still be there for a test.
            EXPECT_NE(std::filesystem::exists(folder / ".NetAccountData.json.a1b2c3"), program);
            EXPECT_EQ(session->GetScene().FindObjectOfType<Platform::PlatformScreens>() != nullptr, program);
        }
        EXPECT_FALSE(Platform::PlatformSdk::IsInstalled());
    }
}

// A scene that cannot be loaded leaves the session as far as it started with the caller, who says why
// before it ends; then nothing of it stays.
TEST_F(GameSessionTest, ASceneThatCannotBeLoadedEndsTheSessionAfterTheCallerSaidWhy)
{
    // An empty folder takes the place of both the assets and the packages, so the main scene has
    // nothing to be loaded from.
    auto noAssets = folder / "no-assets";
    std::filesystem::create_directories(noAssets);
    Engine::AssetLocations::SetAssetsFolder(noAssets);
    Engine::AssetLocations::SetPackagesFolder(noAssets);
    Engine::AssetDatabase::ResetMain();
    {
        // The main scene is not turned off here, so Start tries to load it and fails.
        auto started = GameSession::Start({ .dataDirectory = folder, .oneOfMany = true });
        ASSERT_TRUE(started.IsError());
        EXPECT_EQ(started.GetError().kind, GameSession::StartError::Kind::SceneNotLoaded);
        EXPECT_FALSE(started.GetError().message.empty());
        // `started` still holds what had been started; it goes at the end of this block, and the
        // platform with it.
        EXPECT_TRUE(Platform::PlatformSdk::IsInstalled()) << "still there while the error is looked at";
    }
    EXPECT_FALSE(Platform::PlatformSdk::IsInstalled());
    // These locations are static and outlive the test, so they are set back for the tests that
    // follow in the same process.
    Engine::AssetLocations::SetAssetsFolder({});
    Engine::AssetLocations::SetPackagesFolder({});
    Engine::AssetDatabase::ResetMain();
}

// A benchmark or a test that builds its own part of the game: the start and the end as the game's, the scene
// empty for it, the platform there but not driven.
TEST_F(GameSessionTest, WithoutMainSceneTheSceneStartsEmptyBesideAnInstalledPlatform)
{
    {
        auto started = GameSession::Start({
            .dataDirectory = folder,
            .platformScreens = false,
            .mainScene = false,
            .oneOfMany = true,
        });
        ASSERT_FALSE(started.IsError()) << started.GetError().message;
        auto session = started.ReleaseValue();
        EXPECT_EQ(session->GetScene().RootCount(), 0u);
        EXPECT_EQ(&Platform::PlatformSdk::Instance(), &session->GetPlatform());
        EXPECT_EQ(Engine::Application::PersistentDataPath(), folder);
        // The game's types are registered even without its main scene, so a test can build objects
        // of them in the empty scene.
        EXPECT_NE(Engine::TypeRegistry::Find("Main"), nullptr);
    }
    EXPECT_FALSE(Platform::PlatformSdk::IsInstalled());
}

TEST_F(GameSessionTest, TheFolderAloneOpensTheStoredSettingsWithoutThePlatform)
{
    {
        // With `game` off, Start still sets the data path and opens the stored settings, but
        // installs no platform.
        auto session = GameSession::Start({ .dataDirectory = folder, .game = false, .oneOfMany = true }).ReleaseValue();
        EXPECT_FALSE(Platform::PlatformSdk::IsInstalled());
        EXPECT_EQ(Engine::Application::PersistentDataPath(), folder);
        Engine::StoredSettings::SetString("Tool.Key", "kept");
    }
    // Read after the block, because the end of the session is what must have brought the value to
    // the disk.
    EXPECT_NE(Read(Engine::StoredSettings::FileName).find("kept"), std::string::npos);
}

}

namespace {

// The benchmarks' and the tests' start: never the player's folder, and nothing of it left afterwards.
TEST(ScratchSessionTest, EachOpensAFreshFolderOfItsOwnThatGoesWithIt)
{
    // Declared outside the block so that the path can still be checked after the session and its
    // folder are gone.
    std::filesystem::path first;
    {
        ScratchSession session(ScratchSession::Start::FolderAlone);
        first = session.DataFolder();
        EXPECT_EQ(first.parent_path(), std::filesystem::temp_directory_path());
        EXPECT_EQ(Engine::Application::PersistentDataPath(), first);
        EXPECT_FALSE(Platform::PlatformSdk::IsInstalled());
        Engine::StoredSettings::SetInt("Scratch.Key", 1);
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    // Started in the default way, this one has a scene. Its folder differs from the first although
    // that one is already deleted, so names are not used again.
    ScratchSession second;
    EXPECT_NE(second.DataFolder(), first);
    EXPECT_EQ(second.Scene().RootCount(), 0u);
}

}
