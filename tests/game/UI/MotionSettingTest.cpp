/*
 * Launches the whole game with chosen stored settings, opens the settings form and checks that the
 * switch, UI::MotionSetting and StoredSettings.json agree. A stored choice wins over the system's
 * wish, and without one the wish decides. The wish is a static override, so it outlives a game and
 * has to be cleared between tests.
 */
#include "UI/MotionSetting.h"

#include "engine/Runtime/SystemPreferences.h"
#include "engine/UI/Toggle.h"
#include "game/GameHarness.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

using GameTests::GameHarness;

namespace {

// Reads the file as raw bytes. One that cannot be opened gives an empty string, so a search for a
// key in it finds nothing.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real settings form over the start screen, with the system's wish for less motion set as each test
// says (the browser's prefers-reduced-motion; a desktop has none).
class MotionSettingTest : public testing::Test {
protected:
    // The override would outlast the test; nullopt takes it off, also after a failed assertion.
    ~MotionSettingTest() override { Engine::SystemPreferences::OverrideReducedMotion(std::nullopt); }

    // The settings file is handed over before the game is built, so the game starts with it. With
    // nullopt no such file is passed. The script ends with the settings form open, as the tests
    // expect.
    static std::unique_ptr<GameHarness> Launch(std::optional<std::string> storedSettings)
    {
        GameHarness::Options options;
        if (storedSettings)
            options.files.push_back({ "StoredSettings.json", *storedSettings });
        auto game = std::make_unique<GameHarness>(options);
        game->Run("frames 5\nclick settingButton\nframes 1\nexpect-visible reduceMotionToggle");
        return game;
    }
};

}

TEST_F(MotionSettingTest, UntilThePlayerChoosesItFollowsTheSystemAndAfterwardsTheChoice)
{
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        bool systemWish;
        bool reduced;
    };
    const Case cases[] = {
        { "nothing stored, no wish", std::nullopt, false, false },
        { "nothing stored, the browser asks for less motion", std::nullopt, true, true },
        { "chosen off, whatever the browser asks", R"({"Accept":1,"ReduceMotion":0})", true, false },
        { "chosen on", R"({"Accept":1,"ReduceMotion":1})", false, true },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.what);
        Engine::SystemPreferences::OverrideReducedMotion(test.systemWish);
        auto game = Launch(test.stored);
        EXPECT_EQ(UI::MotionSetting::IsReduced(), test.reduced);
        game->Run(std::string("expect-value reduceMotionToggle ") + (test.reduced ? "on" : "off"));
        // Checked both ways: the two cases with a stored choice keep the key, and the two without
        // one do not gain it, even where the switch shows on.
        EXPECT_EQ(ReadFile(game->DataFolder() / "StoredSettings.json").find("ReduceMotion") != std::string::npos,
            test.stored.has_value())
            << "showing the switch stores nothing";
    }
}

TEST_F(MotionSettingTest, TheSwitchIsKeptInTheStoredSettingsAcrossALaunch)
{
    // Carries the file's text out of the inner scope, whose end destroys the first game before the
    // second starts.
    std::string stored;
    {
        auto game = Launch(std::nullopt);
        game->Run("click reduceMotionToggle\nexpect-value reduceMotionToggle on");
        EXPECT_TRUE(UI::MotionSetting::IsReduced());
        stored = ReadFile(game->DataFolder() / "StoredSettings.json");
        EXPECT_NE(stored.find(R"("ReduceMotion":1)"), std::string::npos) << stored;
        EXPECT_NE(stored.find(R"("Accept":1)"), std::string::npos) << "the other members stay";
        EXPECT_FALSE(std::filesystem::exists(game->DataFolder() / "LocalAccountData.json"))
            << "the sound settings' file is not touched";
    }
    // The next launch finds it, even where the browser asks for the opposite.
    Engine::SystemPreferences::OverrideReducedMotion(false);
    // With the wish overridden to false, the switch can show on only because of the stored 1.
    auto game = Launch(stored);
    game->Run("expect-value reduceMotionToggle on\nclick reduceMotionToggle\nexpect-value reduceMotionToggle off");
    EXPECT_FALSE(UI::MotionSetting::IsReduced());
    // Switching off writes an explicit 0 instead of dropping the key, so the choice still counts
    // against a system that asks for less motion.
    EXPECT_NE(ReadFile(game->DataFolder() / "StoredSettings.json").find(R"("ReduceMotion":0)"), std::string::npos);
}
