#include "engine/Runtime/Application.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/StoredSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using Engine::Application;
using Engine::StoredSettings;

TEST(Application, OnlyPlainHttpAndHttpsAddressesOpen)
{
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        { "https://luckyreels.example/privacy", true },
        { "http://luckyreels.example/terms?lang=zh", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "https://luckyreels.example/a b", false },
        { "https://luckyreels.example/\"; rm -rf ~", false },
        { "https://luckyreels.example/'", false },
        { "https://", false },
        { "HTTPS://luckyreels.example", false },
        { "", false },
    };
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (auto& c : cases)
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    Application::SetUrlOpener({});
    EXPECT_EQ(opened, (std::vector<std::string> { cases[0].url, cases[1].url }));
}

TEST(Application, DataDirectoryComesFromTheOptionThenXdgThenHome)
{
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(Application::ResolveDataDirectory(std::filesystem::path("/given")), "/given");
    EXPECT_EQ(Application::ResolveDataDirectory(std::nullopt), "/xdg/luckyreels");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Application::ResolveDataDirectory(std::nullopt), "/home/player/.local/share/luckyreels");
    if (!savedXdg.empty())
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

// The save log line names the data directory's full path, however it was given.
TEST(Application, ARelativeDataDirectoryIsMadeAbsoluteFromTheWorkingDirectory)
{
    auto here = std::filesystem::current_path();
    struct Case {
        const char* given;
        std::filesystem::path resolved;
    };
    const Case cases[] = {
        { "saves", here / "saves" },
        { "./saves//today", here / "saves" / "today" },
        { "/given/./saves", "/given/saves" },
        { "../saves", here / ".." / "saves" },
    };
    for (auto& c : cases) {
        auto resolved = Application::ResolveDataDirectory(std::filesystem::path(c.given));
        EXPECT_TRUE(resolved.is_absolute()) << c.given;
        EXPECT_EQ(resolved, c.resolved) << c.given;
    }
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "player", 1);
    EXPECT_EQ(Application::ResolveDataDirectory(std::nullopt), here / "player" / ".local" / "share" / "luckyreels");
    setenv("HOME", savedHome.c_str(), 1);
    if (!savedXdg.empty())
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

namespace {

std::filesystem::path FreshFolder(const char* name)
{
    auto folder = std::filesystem::temp_directory_path() / ("lr-test-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}

TEST(StoredSettings, ValuesSurviveReopeningAndEveryChangeIsOnDisk)
{
    auto folder = FreshFolder("settings");
    StoredSettings::Open(folder);
    EXPECT_FALSE(StoredSettings::HasKey("Accept"));
    StoredSettings::SetInt("Accept", 1);
    StoredSettings::SetString("name", "幸运");
    StoredSettings::SetInt("gone", 3);
    StoredSettings::DeleteKey("gone");
    StoredSettings::Open(folder);
    EXPECT_TRUE(StoredSettings::HasKey("Accept"));
    EXPECT_EQ(StoredSettings::GetInt("Accept"), 1);
    EXPECT_EQ(StoredSettings::GetString("name"), "幸运");
    EXPECT_FALSE(StoredSettings::HasKey("gone"));
    EXPECT_EQ(StoredSettings::GetInt("name", 9), 9);
    StoredSettings::Close();
}

TEST(StoredSettings, DamagedFileIsKeptAsideAndTheStoreStartsEmpty)
{
    auto folder = FreshFolder("damaged");
    std::ofstream(folder / "StoredSettings.json") << "{\"Accept\": 1";
    StoredSettings::Open(folder);
    EXPECT_FALSE(StoredSettings::HasKey("Accept"));
    EXPECT_TRUE(std::filesystem::exists(folder / "StoredSettings.json.damaged"));
    StoredSettings::Close();
}

TEST(AtomicFile, LeftoversOfInterruptedWritesAreRemovedAndNothingElse)
{
    auto folder = FreshFolder("leftovers");
    ASSERT_EQ(Engine::AtomicFile::Write(folder / "NetAccountData.json", "{}"), "");
    for (const char* name : { ".NetAccountData.json.a1B2c3", ".StoredSettings.json.XyZ123", ".hidden", "notes.json.abcdef",
             ".photo.png.abcdef" })
        std::ofstream(folder / name) << "half";
    EXPECT_EQ(Engine::AtomicFile::RemoveLeftovers(folder), 2);
    EXPECT_TRUE(std::filesystem::exists(folder / "NetAccountData.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / ".hidden"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.json.abcdef"));
    EXPECT_TRUE(std::filesystem::exists(folder / ".photo.png.abcdef"));
    EXPECT_FALSE(std::filesystem::exists(folder / ".NetAccountData.json.a1B2c3"));
}
