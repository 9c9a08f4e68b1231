// The layout check: every screen and dialog the player meets, brought up headless in the real game at each
// canvas size, measured for a fingertip's controls and readable text (tests/game/UI/LayoutProbe.h has the
// rules). A failure names the screen, the object's path, its rectangle and the rule it breaks.
//
// A new screen is checked by adding a row to Screens(): a name, how the player reaches it (script lines, or
// code where a script cannot), and the object that is the top screen there. Every control of that object
// is a neighbour of every other. The columns are the screens of Canvases(): a 9:16 phone (the 1080x1920
// reference), 9:19.5, 9:21 and a 4:3 landscape tablet, each in the canvas CanvasSizeFor gives it.
//
// Each screen is checked in both languages: Chinese as written, and English (its cases end in "_en").
// A row's `mark` says how it stands at 1080x1920, its `otherSizes` at the other columns, `english` for
// every English case; each is `Checked` unless the row says otherwise. A place marked `KnownToFail` (a
// form being reworked) still runs and lists what it finds, then skips; a case that has nothing to report
// passes whatever its mark. Once the form is fixed, drop the mark. LR_LAYOUT_STRICT=1 fails the marked cases too. One
// screen at one size:
//   build/game_tests --gtest_filter='Screens/LayoutCheckTest.Screen/MainMenu_1080x2340'
// and every screen at every size, with its list of violations:
//   LR_LAYOUT_STRICT=1 build/game_tests --gtest_filter='Screens/LayoutCheckTest.*'
// LR_UI_SCREENSHOTS=FOLDER keeps a picture of each screen at each size there.

#include "Main.h"
#include "UI/MotionSetting.h"
#include "UI/WinCelebration.h"
#include "engine/Assets/Language.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Rect.h"
#include "engine/UI/RectTransform.h"
#include "game/GameHarness.h"
#include "game/UI/LayoutProbe.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace UITests {
namespace {

enum class Mark { Checked, KnownToFail };

struct ScreenRow {
    std::string name;
    // Before the game starts: the privacy terms accepted, files of an earlier run.
    GameTests::GameHarness::Options options {};
    // Script lines that bring the screen up, then code for what a script cannot reach.
    std::string script;
    std::function<void(GameTests::GameHarness&)> then {};
    // The top screen: the object whose controls and texts are measured.
    std::string screen;
    // At 1080x1920, and at the other sizes.
    Mark mark { Mark::Checked };
    Mark otherSizes { Mark::Checked };
    Mark english { Mark::Checked };
};

const char* const LogIn = "frames 5\nplatform login-as 小明\nplatform age 30\nclick loginAccountButton\nwait 1\n";
const char* const EnterGame = "frames 5\nplatform login-as 小明\nplatform age 30\nclick loginAccountButton\nwait 1\n"
                              "click newGameButton\nframes 3\nexpect-visible /UI/Main\n";
const char* const OpenLevel = "click levelGameObject\nframes 2\nexpect-visible /UI/Game\n";

GameTests::GameHarness::Options FirstLaunch()
{
    return { .privacyAccepted = false };
}
GameTests::GameHarness::Options WithSheets()
{
    return { .platformScreens = true };
}
GameTests::GameHarness::Options SavedGame()
{
    return { .files = {
                 { "NetAccountData.json", R"({"Gold":1200.0,"Physical":1000.0,"AchieveDatas":[]})" },
                 { "LocalAccountData.json", R"({"SoundVolume":1.0})" },
             } };
}

GameTests::GameHarness::Options RewardWaiting()
{
    return { .files = {
                 { "NetAccountData.json",
                     R"({"Gold":1200.0,"Physical":1000.0,"AchieveDatas":[{"id":1,"isGetReward":false,)"
                     R"("progress":[{"Name":"Spin","MaxValue":10,"CurrentValue":10}]}]})" },
                 { "LocalAccountData.json", R"({"SoundVolume":1.0})" },
             } };
}

// A big win's celebration in the middle of its flash and coin burst.
void PlayBigWin(GameTests::GameHarness& game)
{
    auto* celebration = game.Get<UI::WinCelebration>("/UI/Game/winCelebration");
    ASSERT_NE(celebration, nullptr);
    // Credited first, as a round does, so that the bar counts with the plate.
    auto& gold = Main::Instance()->UserData->Gold;
    gold.SetValue(gold.Value() + 5000);
    celebration->Play(5000, 10, UI::WinCelebration::Form::Full);
    game.Wait(0.3);
}

std::vector<ScreenRow> Screens()
{
    return {
        { .name = "PrivacyConsent", .options = FirstLaunch(), .script = "frames 3\n", .screen = "/UI/PrivacyUI" },
        { .name = "StartScreen", .script = "frames 5\n", .screen = "/UI/StartUI" },
        { .name = "StartScreenLoggedIn", .script = LogIn, .screen = "/UI/StartUI" },
        { .name = "LoginSheet",
            .options = WithSheets(),
            .script = "frames 5\nclick loginAccountButton\nwait 1\nexpect-visible LoginSheet\n",
            .screen = "/PlatformSheets/LoginSheet" },
        { .name = "RealNameSheet",
            .options = WithSheets(),
            .script = "frames 5\nplatform login-as 小林\nclick loginAccountButton\nwait 1\n"
                      "expect-visible RealNameSheet\n",
            .screen = "/PlatformSheets/RealNameSheet" },
        { .name = "SettingsFromStart",
            .script = "frames 5\nclick settingButton\nframes 2\n",
            .screen = "/UI/UISetting" },
        { .name = "NewGameConfirmation",
            .options = SavedGame(),
            .script = std::string(LogIn) + "click newGameButton\nframes 2\nexpect-visible ConfirmUI\n",
            .screen = "/UI/ConfirmUI" },
        { .name = "MainMenu", .script = std::string(EnterGame) + "wait 0.5\n", .screen = "/UI/Main" },
        { .name = "DailyReward",
            .script = std::string(EnterGame) + "click dailyRewardButton\nframes 2\nexpect-visible MessageUI\n",
            .screen = "/UI/MessageUI" },
        { .name = "SettingsFromMenu",
            .script = std::string(EnterGame) + "click settingButton\nframes 2\n",
            .screen = "/UI/UISetting" },
        { .name = "Achievements",
            .script = std::string(EnterGame) + "click achieveButton\nframes 2\n",
            .screen = "/UI/AchieveUI" },
        // A saved record whose first achievement is done: its reward waits behind 领取奖励.
        { .name = "AchievementReward",
            .options = RewardWaiting(),
            .script = std::string(LogIn) + "click continueButton\nframes 3\nexpect-visible /UI/Main\n"
                + "click achieveButton\nframes 2\nexpect-visible claimButton\n",
            .screen = "/UI/AchieveUI" },
        { .name = "Statistics",
            .script = std::string(EnterGame) + "click statsButton\nframes 2\nexpect-visible StatsUI\n",
            .screen = "/UI/StatsUI" },
        { .name = "ExitDialog",
            .script = std::string(EnterGame) + "key escape\nframes 2\nexpect-visible ExitUI\n",
            .screen = "/UI/ExitUI" },
        { .name = "GameScreen", .script = std::string(EnterGame) + OpenLevel, .screen = "/UI/Game" },
        { .name = "Paytable",
            .script = std::string(EnterGame) + OpenLevel + "click promptButton\nframes 1\nexpect-visible MessageUI\n",
            .screen = "/UI/MessageUI" },
        { .name = "CountChooser",
            .script = std::string(EnterGame) + OpenLevel + "click autoCountButton\nframes 1\n",
            .screen = "/UI/AutoCountUI" },
        // Half an hour into the session, over automatic play, so its stop button shows beside 继续.
        { .name = "SessionReminder",
            .script = std::string(EnterGame) + OpenLevel + "click autoButton\nwait 1800\nexpect-visible ReminderUI\n",
            .screen = "/UI/ReminderUI" },
        { .name = "WinCelebration",
            .script = std::string(EnterGame) + OpenLevel,
            .then = PlayBigWin,
            .screen = "/UI/Game" },
        { .name = "WinCelebrationLessMotion",
            .script = std::string(EnterGame) + OpenLevel,
            .then =
                [](GameTests::GameHarness& game) {
                    UI::MotionSetting::SetReduced(true);
                    PlayBigWin(game);
                },
            .screen = "/UI/Game" },
        { .name = "AutomaticPlay",
            .script = std::string(EnterGame) + OpenLevel + "click autoButton\nframes 1\nexpect-visible stopButton\n",
            .screen = "/UI/AnimBlock" },
        { .name = "Exchange",
            .script = std::string(EnterGame) + OpenLevel + "click goldButton\nframes 2\n",
            .screen = "/UI/TransformUI" },
        // The other direction shows the recovery time and its own texts.
        { .name = "ExchangeForStamina",
            .script = std::string(EnterGame) + OpenLevel
                + "click goldButton\nframes 2\nclick switchModeButton\nframes 2\n"
                  "expect-visible lastTimeText\n",
            .screen = "/UI/TransformUI" },
    };
}

struct CanvasColumn {
    // The screen's pixels; the canvas is the size CanvasSizeFor gives them.
    std::string name;
    Engine::Vector2 screen;
    Engine::Vector2 Canvas() const { return Engine::CanvasScaler::CanvasSizeFor(screen); }
    bool IsReference() const { return Canvas() == Engine::CanvasScaler::DefaultReferenceResolution; }
};

std::vector<CanvasColumn> Canvases()
{
    return {
        { "1080x1920", { 1080, 1920 } },
        { "1080x2340", { 1080, 2340 } },
        { "1080x2520", { 1080, 2520 } },
        { "1440x1080", { 1440, 1080 } },
    };
}

struct Case {
    ScreenRow row;
    CanvasColumn canvas;
    Engine::LanguageCode language { Engine::LanguageCode::Chinese };

    std::string Name() const
    {
        return row.name + "_" + canvas.name + (language == Engine::LanguageCode::English ? "_en" : "");
    }
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (auto& row : Screens()) {
        for (auto language : { Engine::LanguageCode::Chinese, Engine::LanguageCode::English }) {
            for (auto& canvas : Canvases())
                cases.push_back({ row, canvas, language });
        }
    }
    return cases;
}

void PrintTo(const Case& test, std::ostream* out)
{
    *out << test.Name();
}

class LayoutCheckTest : public testing::TestWithParam<Case> { };

TEST_P(LayoutCheckTest, Screen)
{
    const auto& [row, canvas, language] = GetParam();
    GameTests::GameHarness game(row.options);
    // At once, as the settings switch it: every label follows.
    Engine::Language::Use(language);
    game.scene().SetCanvasSize(canvas.Canvas());
    game.Run(row.script);
    if (row.then)
        row.then(game);
    if (HasFatalFailure())
        return;
    auto* screen = game.Find(row.screen);
    ASSERT_NE(screen, nullptr) << row.name << ": " << row.screen << " is not there";
    ASSERT_TRUE(screen->ActiveInHierarchy()) << row.name << ": " << row.screen << " is not shown";

    if (const char* folder = std::getenv("LR_UI_SCREENSHOTS"))
        EXPECT_TRUE(game.SaveScreenshot(std::filesystem::path(folder) / (GetParam().Name() + ".png")));
    Engine::Vector2 size = game.scene().CanvasSize();
    ASSERT_EQ(size, canvas.Canvas()) << "the canvas kept its size";
    LayoutProbe probe({ 0, 0, size.x, size.y });
    auto violations = probe.Check(*screen);
    std::cout << GetParam().Name() << ": " << probe.ControlCount() << " controls, " << probe.TextCount() << " texts\n";
    ASSERT_GT(probe.ControlCount() + probe.TextCount(), 0u) << row.name << ": nothing of " << row.screen << " shows";
    if (violations.empty())
        return;
    std::string report = GetParam().Name() + " (canvas " + std::to_string(std::lround(size.x)) + "x"
        + std::to_string(std::lround(size.y)) + "):\n" + Describe(violations);
    const char* strict = std::getenv("LR_LAYOUT_STRICT");
    Mark mark = language == Engine::LanguageCode::English ? row.english
        : canvas.IsReference()                            ? row.mark
                                                          : row.otherSizes;
    if (mark == Mark::KnownToFail && !(strict && std::string(strict) == "1")) {
        std::cout << report;
        GTEST_SKIP() << "known to fail until the forms are resized: " << violations.size() << " violations";
    }
    ADD_FAILURE() << report;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheckTest, testing::ValuesIn(Cases()),
    [](const testing::TestParamInfo<Case>& info) { return info.param.Name(); });

}
}
