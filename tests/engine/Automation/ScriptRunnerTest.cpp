#include "engine/UI/UiFixture.h"

#include "engine/Automation/ScriptError.h"
#include "engine/Automation/ScriptParser.h"
#include "engine/Automation/ScriptRunner.h"
#include "engine/Render/HeadlessRenderer.h"
#include "engine/Runtime/Application.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

using namespace Engine;
using EngineTests::UiFixture;

namespace {

class ScriptRunnerTest : public UiFixture {
protected:
    ScriptRunnerTest()
    {
        auto& panel = Box("Panel", nullptr, 0, 0, 1080, 1920);
        auto& button = Box("okButton", &panel, 400, 900, 280, 120);
        button.AddComponent<Image>();
        button.AddComponent<Button>()->onClick.AddListener([this] {
            ++clicks;
            label->SetText("<color=#FF0000>点了</color>" + std::to_string(clicks) + "次");
        });
        label = Box("Label", &panel, 0, 1500, 1080, 100).AddComponent<Text>();
        label->SetText("还没点");
        Box("Hidden", &panel, 0, 0, 10, 10).SetActive(false);
        runner.AddExtension("platform", [this](const std::string& text) {
            extensionCalls.push_back(text);
            return text == "bad" ? std::string("bad platform command") : std::string();
        });
    }
    ~ScriptRunnerTest() override { Application::ResetQuit(); }

    void Play(const std::string& script)
    {
        runner.Run(ScriptParser::Parse(script, "test.txt", runner.ExtensionWords()));
    }

    std::string FailureOf(const std::string& script)
    {
        try {
            Play(script);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return {};
    }

    ScriptRunner runner { scene, player, "test.txt" };
    Text* label { nullptr };
    int clicks { 0 };
    std::vector<std::string> extensionCalls;
};

}

TEST_F(ScriptRunnerTest, ClicksGoThroughTheRealPointerAndTextsReadAsShown)
{
    Play("# a comment\n"
         "expect-text Label 还没点\n"
         "click okButton\n"
         "expect-text /UI/Panel/Label 点了1次\n"
         "click /UI/Panel/okButton\n"
         "expect-visible okButton\n"
         "expect-hidden Hidden\n"
         "platform login-as 小明\n");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(extensionCalls, (std::vector<std::string> { "login-as 小明" }));
}

TEST_F(ScriptRunnerTest, ScreenshotsShowTheSceneAsItStands)
{
    auto file = std::filesystem::temp_directory_path() / ("lr-script-shot-" + std::to_string(getpid()) + ".png");
    runner.SetScreenshot([this](const std::filesystem::path& path) {
        HeadlessRenderer renderer;
        return renderer.Render(scene) && renderer.SaveScreenshot(path);
    });
    Play("click okButton\nscreenshot " + file.string() + "\n");
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove(file);
    EXPECT_NE(FailureOf("screenshot /nonexistent-folder/shot.png\n"), "");
}

TEST_F(ScriptRunnerTest, ACoveredControlCannotBeClicked)
{
    auto& cover = ImageBox("Cover", nullptr, 0, 0, 1080, 1920);
    cover.color = { 0, 0, 0, 0 };
    Play("click okButton\n");
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndWhatWasFound)
{
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        { "frames 1\nexpect-text Label 点了\n", "test.txt:2: expect-text: expected \"点了\", found \"还没点\"" },
        { "expect-visible Hidden\n", "test.txt:1: expect-visible: 'Hidden' is hidden" },
        { "expect-hidden okButton\n", "test.txt:1: expect-hidden: 'okButton' is shown" },
        { "click Nowhere\n", "test.txt:1: click: no visible object 'Nowhere'" },
        { "expect-log never said\n", "test.txt:1: expect-log: no log line holds \"never said\"" },
        { "platform bad\n", "test.txt:1: platform: bad platform command" },
    };
    for (auto& c : cases)
        EXPECT_EQ(FailureOf(c.script), c.failure) << c.script;
}

TEST_F(ScriptRunnerTest, LinesThatCannotBeReadAreRefusedBeforeAnythingRuns)
{
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        { "click okButton\njump\n", "test.txt:2: unknown command 'jump'" },
        { "wait soon\n", "test.txt:1: 'wait' needs a number of seconds, not 'soon'" },
        { "frames 2.5\n", "test.txt:1: 'frames' needs a whole number, not '2.5'" },
        { "click\n", "test.txt:1: 'click' needs 1 argument" },
        { "expect-text Label\n", "test.txt:1: 'expect-text' needs the text to look for" },
        { "quit now\n", "test.txt:1: too many arguments for 'quit'" },
    };
    for (auto& c : cases)
        EXPECT_EQ(FailureOf(c.script), c.failure) << c.script;
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptRunnerTest, WaitRunsFramesOfGameTimeAndQuitEndsTheRun)
{
    Play("wait 0.5\nquit\nclick okButton\n");
    EXPECT_EQ(Time::FrameCount(), 30);
    EXPECT_EQ(clicks, 0);
}
