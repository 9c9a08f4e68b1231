/*
 * Plays short scripts against a small UI scene and checks the clicks, texts, values and failure
 * messages that come out. A script's text first goes through ScriptParser, which turns each line
 * into a command or throws; the runner then carries the commands out on the fixture's scene and
 * player. Most tests do both at once through Play or FailureOf, while those about the driver call
 * Start or StartFile and then alternate Step with the player's Tick. The parser tests at TEST
 * level need no scene. Working directory, language and quit state are shared by the process, so
 * tests that touch them put them back.
 */
#include "engine/Automation/ScriptRunner.h"

#include "engine/Assets/Language.h"
#include "engine/Automation/ScriptError.h"
#include "engine/Automation/ScriptParser.h"
#include "engine/Automation/ScriptRunner.h"
#include "engine/Render/HeadlessRenderer.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/FileShapes.h"
#include "engine/Serialization/JsonExcerpt.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/UI/KeyShortcut.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/UiFixture.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Engine;
using EngineTests::UiFixture;

namespace {

// Gives each test the same scene: a panel with a button that counts its clicks, a label that
// reports them and an inactive object. Failure texts in the tests depend on these names and on the
// label's first text.
class ScriptRunnerTest : public UiFixture {
protected:
    ScriptRunnerTest()
    {
        auto& panel = Box("Panel", nullptr, 0, 0, 1080, 1920);
        auto& button = Box("okButton", &panel, 400, 900, 280, 120);
        okButton = &button;
        button.AddComponent<Image>();
        // The listener reads label when a click arrives, not when it is added, so it does not
        // matter that label is only set a few lines further down.
        button.AddComponent<Button>()->onClick.AddListener([this] {
            ++clicks;
            // The colour tags are there on purpose: scripts expect 点了1次 after the first click,
            // which matches only if the markup is left out of the text compared.
            label->SetText("<color=#FF0000>点了</color>" + std::to_string(clicks) + "次");
        });
        label = Box("Label", &panel, 0, 1500, 1080, 100).AddComponent<Text>();
        label->SetText("还没点");
        Box("Hidden", &panel, 0, 0, 10, 10).SetActive(false);
        // The handler gets the rest of the line without the word platform. For "bad" it returns an
        // error, which the runner must turn into a failure of that line; other text is recorded
        // and succeeds.
        runner.AddExtension("platform", [this](const std::string& text) {
            extensionCalls.push_back(text);
            return text == "bad" ? ErrorOr<void>(Error("bad platform command")) : ErrorOr<void>();
        });
    }
    // A script's quit sets state on Application that outlives the fixture, so it is cleared here
    // or it would still stand for the next test in the process.
    ~ScriptRunnerTest() override { Application::ResetQuit(); }

    void Play(const std::string& script)
    {
        // The runner's extension words go to the parser, since without them a platform line would
        // be an unknown command. Parsing finishes before Run is called, so a bad last line stops
        // the first one from running too.
        runner.Run(ScriptParser::Parse(script, "test.txt", runner.ExtensionWords()));
    }

    // Parse errors and failures during the run both arrive as ScriptError, so one helper serves
    // both. An empty result means the script went through, which is why tests compare with "" to
    // ask for a failure of any wording.
    std::string FailureOf(const std::string& script)
    {
        try {
            Play(script);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return {};
    }

    // The name given here prefixes failures found while running, the one given to Parse prefixes
    // those found while reading. Both are test.txt, so the expected messages look alike wherever
    // the failure arose.
    ScriptRunner runner { scene, player, "test.txt" };
    Text* label { nullptr };
    GameObject* okButton { nullptr };
    int clicks { 0 };
    std::vector<std::string> extensionCalls;
};

}

TEST_F(ScriptRunnerTest, ClicksGoThroughTheRealPointerAndTextsReadAsShown)
{
    // Objects are found by bare name and by full path from the root, and each form is used once
    // for a click and once for a text. The expectation right after a click needs no frames line
    // between them: the click is complete before the next command runs.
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

// In English a script's Chinese texts still find their labels; expect-shown and expect-no-chinese
// read only what the player sees.
TEST_F(ScriptRunnerTest, TextsReadInEitherLanguageAndChineseOnScreenIsFound)
{
    // The process id in the folder's name keeps test processes running side by side from writing
    // over each other's files.
    auto catalogues = std::filesystem::temp_directory_path() / ("lr-script-language-" + std::to_string(getpid()));
    std::filesystem::create_directories(catalogues);
    std::filesystem::copy_file(
        LR_CATALOGUE_FIXTURE, catalogues / "en.mo", std::filesystem::copy_options::overwrite_existing);
    Language::SetCataloguesFolder(catalogues);
    // Chinese again for the tests after this one, whatever fails here.
    struct BackToChinese {
        // A destructor runs on an early return and on an exception from Play as well, so a failing
        // expectation cannot leave later tests in English.
        ~BackToChinese()
        {
            Language::Reset();
            Language::SetCataloguesFolder({});
        }
    } backToChinese;
    label->SetText("开始");
    Play("expect-shown Label 开始\nexpect-text Label 开始\n");
    // The failure names the label by its full path and quotes its text, so the author of a script
    // can find what is still untranslated.
    EXPECT_NE(FailureOf("expect-no-chinese\n").find("/UI/Panel/Label: \"开始\""), std::string::npos);

    Language::Use(LanguageCode::English);
    // The label was set to 开始 and now shows Start. expect-text takes either of them, expect-shown
    // only Start, as the failure below confirms.
    Play("expect-text Label 开始\nexpect-text Label Start\nexpect-shown Label Start\nexpect-no-chinese\n");
    EXPECT_NE(FailureOf("expect-shown Label 开始\n").find("found \"Start\""), std::string::npos);
    // A hidden label is not shown.
    auto* hidden = Box("Note", nullptr, 0, 0, 100, 100).AddComponent<Text>();
    // The fixture's catalogue is expected to hold no translation for this text, so it stays
    // Chinese in English. The count of 1 also shows that Label, which now reads Start, is not
    // counted.
    hidden->SetText("还没有译文");
    EXPECT_NE(FailureOf("expect-no-chinese\n").find("1 label(s) show Chinese"), std::string::npos);
    hidden->gameObject().SetActive(false);
    Play("expect-no-chinese\n");
}

TEST_F(ScriptRunnerTest, ScreenshotsShowTheSceneAsItStands)
{
    auto file = std::filesystem::temp_directory_path() / ("lr-script-shot-" + std::to_string(getpid()) + ".png");
    // The runner does not draw by itself: it hands the path to this callback and takes false as a
    // failed command. Both a failed render and a failed save give false.
    runner.SetScreenshot([this](const std::filesystem::path& path) {
        HeadlessRenderer renderer;
        return renderer.Render(scene) && !renderer.SaveScreenshot(path).IsError();
    });
    Play("click okButton\nscreenshot " + file.string() + "\n");
    // A file of more than 1000 bytes rules out an empty one or a bare header; the picture's
    // content is not checked here.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove(file);
    // The folder does not exist, so the save fails, the callback returns false and the script has
    // to fail with some message.
    EXPECT_NE(FailureOf("screenshot /nonexistent-folder/shot.png\n"), "");
}

// `screen` lays the game out for another screen from there on; screenshots are then at its canvas size.
TEST_F(ScriptRunnerTest, ScreenChangesTheCanvasAndTheScreenshotsSize)
{
    // A bar along the canvas's top, whatever its size.
    auto& bar = Box("TopBar", nullptr, 0, 0, 0, 100);
    auto& barRect = static_cast<RectTransform&>(bar.transform());
    // Both anchors lie on the parent's top edge, from its left to its right end. With a sizeDelta
    // of 0 across, the bar is as wide as the canvas whatever that is, and with the pivot at the
    // top it hangs 100 down from the edge.
    barRect.anchorMin = { 0, 1 };
    barRect.anchorMax = { 1, 1 };
    barRect.pivot = { 0, 1 };
    barRect.anchoredPosition = { 0, 0 };
    barRect.sizeDelta = { 0, 100 };
    bar.AddComponent<Image>()->color = { 1, 0, 0, 1 };
    auto file = std::filesystem::temp_directory_path() / ("lr-script-screen-" + std::to_string(getpid()) + ".png");
    // Both pixels are read in the canvas's last column, at rows 0 and 100. A bar that kept its old
    // width after the canvas grew would miss that column.
    struct Shot {
        int width, height;
        uint32_t topLeft, belowBar;
    };
    std::vector<Shot> shots;
    // The path is ignored, so a.png, b.png and c.png are never written. The callback holds
    // references to locals of this test, so the runner must not take a screenshot once the test
    // body has ended.
    runner.SetScreenshot([&](const std::filesystem::path&) {
        HeadlessRenderer renderer;
        renderer.Render(scene);
        auto canvas = scene.CanvasSize();
        int width = static_cast<int>(canvas.x);
        shots.push_back(
            { width, static_cast<int>(canvas.y), renderer.PixelAt(width - 1, 0), renderer.PixelAt(width - 1, 100) });
        return true;
    });
    Play("screenshot a.png\nscreen 1080x2340\nscreenshot b.png\nscreen 1440x1080\nscreenshot c.png\n");
    ASSERT_EQ(shots.size(), 3u);
    // The canvas never gets smaller than 1080x1920 on either side. For 1440x1080 the height
    // decides: 1080 / 1920 = 0.5625, and 1440 / 0.5625 = 2560 wide. For 1080x2340 the width
    // decides with a factor of 1, so the extra height is simply added.
    const Vector2 expected[] = { { 1080, 1920 }, { 1080, 2340 }, { 2560, 1920 } };
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].width, static_cast<int>(expected[i].x)) << i;
        EXPECT_EQ(shots[i].height, static_cast<int>(expected[i].y)) << i;
        // The bar reaches the canvas's top right corner at every size, and not below its height.
        EXPECT_EQ(shots[i].topLeft, 0xFFFF0000u) << i;
        // The bar covers rows 0 to 99, so row 100 is the first one that must not be its opaque
        // red.
        EXPECT_NE(shots[i].belowBar, 0xFFFF0000u) << i;
    }
    // The renderer's picture is the canvas's size: the pixel past its corner is none.
    HeadlessRenderer renderer;
    // The last screen command still holds, so this picture is 2560x1920 and its last pixel is at
    // 2559, 1919.
    renderer.Render(scene);
    EXPECT_NE(renderer.PixelAt(2559, 1919), 0u);
    EXPECT_EQ(renderer.PixelAt(2560, 1919), 0u);
    ASSERT_FALSE(renderer.SaveScreenshot(file).IsError());
    std::filesystem::remove(file);
    // The same renderer follows a later change of size.
    scene.SetCanvasSize({ 1080, 2520 });
    EXPECT_TRUE(renderer.Render(scene));
    EXPECT_NE(renderer.PixelAt(1079, 2519), 0u);
    // Column 1080 lay inside the 2560 wide picture before. Reading 0 there now shows that the
    // renderer took on the narrower size instead of keeping its larger buffer in use.
    EXPECT_EQ(renderer.PixelAt(1080, 0), 0u);
}

TEST_F(ScriptRunnerTest, ACoveredControlCannotBeClicked)
{
    // The cover is added after the panel and spans the canvas, so it lies on top. Its alpha is 0,
    // yet it still takes the pointer. The click command itself does not fail, since okButton is
    // visible; the press just lands on the cover.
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
    // A failure during the run reads name:line: command: reason. The first case fails on its
    // second line, to show that the line counted is the script's own and not always the first.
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
    // These messes are the parser's, so they lack the "command:" part that failures during the run
    // have. Limits differ by command: frames goes up to the largest 64-bit integer, key-release to
    // the largest 32-bit one, and wait and press to 1000000000 seconds. A number too large for a
    // double, such as 1e999, is reported as over the limit, while -1e999 is no number of seconds
    // at all.
    const Case cases[] = {
        { "click okButton\njump\n", "test.txt:2: unknown command 'jump'" },
        { "wait soon\n", "test.txt:1: 'wait' needs a number of seconds, not 'soon'" },
        { "frames 2.5\n", "test.txt:1: 'frames' needs a whole number, not '2.5'" },
        { "click\n", "test.txt:1: 'click' needs 1 argument" },
        { "expect-text Label\n", "test.txt:1: 'expect-text' needs the text to look for" },
        { "quit now\n", "test.txt:1: too many arguments for 'quit'" },
        // Numbers the runner could not count with: they used to end the program or overflow a cast.
        { "frames 99999999999999999999\n",
            "test.txt:1: 'frames' needs a whole number up to 9223372036854775807, not '99999999999999999999'" },
        { "frames 1e5\n", "test.txt:1: 'frames' needs a whole number, not '1e5'" },
        { "frames -1\n", "test.txt:1: 'frames' needs a whole number, not '-1'" },
        { "key-release 99999999999\n",
            "test.txt:1: 'key-release' needs a whole number up to 2147483647, not '99999999999'" },
        { "wait 1e308\n", "test.txt:1: 'wait' takes at most 1000000000 seconds, not '1e308'" },
        { "wait 1e999\n", "test.txt:1: 'wait' takes at most 1000000000 seconds, not '1e999'" },
        { "wait nan\n", "test.txt:1: 'wait' needs a number of seconds, not 'nan'" },
        { "wait -1e999\n", "test.txt:1: 'wait' needs a number of seconds, not '-1e999'" },
        { "press okButton 1e300\n", "test.txt:1: 'press' takes at most 1000000000 seconds, not '1e300'" },
        { "key hyper+tab\n",
            "test.txt:1: 'key' needs a key such as tab, shift+tab, return, space, ctrl+v or a key code, not "
            "'hyper+tab'" },
        { "key shift+\n",
            "test.txt:1: 'key' needs a key such as tab, shift+tab, return, space, ctrl+v or a key code, not "
            "'shift+'" },
        { "key -5\n",
            "test.txt:1: 'key' needs a key such as tab, shift+tab, return, space, ctrl+v or a key code, not '-5'" },
        { "type\n", "test.txt:1: 'type' needs the text to type" },
        { "screen big\n",
            "test.txt:1: 'screen' needs WIDTHxHEIGHT in pixels, each 1 to 16384, such as 1080x2340, not 'big'" },
        { "screen 1080x\n",
            "test.txt:1: 'screen' needs WIDTHxHEIGHT in pixels, each 1 to 16384, such as 1080x2340, not '1080x'" },
        { "screen 0x1920\n",
            "test.txt:1: 'screen' needs WIDTHxHEIGHT in pixels, each 1 to 16384, such as 1080x2340, not '0x1920'" },
        { "screen 1080x99999\n",
            "test.txt:1: 'screen' needs WIDTHxHEIGHT in pixels, each 1 to 16384, such as 1080x2340, not "
            "'1080x99999'" },
        { "screen -1080x1920\n",
            "test.txt:1: 'screen' needs WIDTHxHEIGHT in pixels, each 1 to 16384, such as 1080x2340, not "
            "'-1080x1920'" },
        { "screen 1080x1920 wide\n", "test.txt:1: too many arguments for 'screen'" },
    };
    for (auto& c : cases)
        EXPECT_EQ(FailureOf(c.script), c.failure) << c.script;
    // The first case has a valid click before its unknown command. A count of 0 proves that the
    // click was held back until the whole script had been read.
    EXPECT_EQ(clicks, 0);
}

// A line may be most of a script file: what a failure quotes of it stays short.
TEST_F(ScriptRunnerTest, AFailureQuotesOnlyTheStartOfALongLine)
{
    std::string longWord(500000, '9');
    // The word "jump" has no space after it, so the digits become part of one huge unknown
    // command. The click line parses and fails only when it runs, so the runner's messages are
    // held to the same length as the parser's.
    for (auto* script : { "wait ", "jump", "frames ", "click " }) {
        SCOPED_TRACE(script);
        auto failure = FailureOf(std::string(script) + longWord + "\n");
        EXPECT_TRUE(failure.starts_with("test.txt:1: ")) << failure.substr(0, 200);
        EXPECT_LE(failure.size(), Engine::MaximumMessageLength + 8) << failure.substr(0, 200);
    }
}

TEST_F(ScriptRunnerTest, NumbersAtTheLimitsAreTaken)
{
    // The large values are only parsed and never played, as running that many frames would not
    // end. 1e-400 is below what a double can hold and must count as a tiny wait, not as a bad
    // number.
    auto commands = ScriptParser::Parse(
        "frames 9223372036854775807\nkey-release 2147483647\nwait 1000000000\nwait 1e-400\n", "test.txt");
    ASSERT_EQ(commands.size(), 4u);
    Play("wait 1e-400\nframes 0\n");
    // A wait that rounds to nothing and frames 0 must both finish without running a frame.
    EXPECT_EQ(Time::FrameCount(), 0);
}

TEST(ScriptKeys, NamesModifiersAndCodesReadAsTheKeysTheWindowReports)
{
    struct Case {
        const char* text;
        int key;
        KeyModifiers modifiers;
    };
    // A chord is any modifiers joined by + and then one key, given by name or as a plain number. A
    // letter counts as a key only together with a modifier, and its code is the letter itself, as
    // with ctrl+v.
    const Case cases[] = {
        { "tab", Input::TabKey, KeyModifiers::None },
        { "shift+tab", Input::TabKey, KeyModifiers::Shift },
        { "ctrl+v", 'v', KeyModifiers::Control },
        { "ctrl+shift+home", Input::HomeKey, KeyModifiers::Control | KeyModifiers::Shift },
        { "return", Input::ReturnKey, KeyModifiers::None },
        { "space", Input::SpaceKey, KeyModifiers::None },
        { "27", 27, KeyModifiers::None },
        { "alt+13", 13, KeyModifiers::Alt },
    };
    for (auto& c : cases) {
        auto chord = ScriptParser::ParseKey(c.text);
        // ParseKey returns no chord for text it cannot read, so this has to stop the test before
        // the result is used.
        ASSERT_TRUE(chord) << c.text;
        EXPECT_EQ(chord->key, c.key) << c.text;
        EXPECT_EQ(chord->modifiers, c.modifiers) << c.text;
    }
    // A bare letter would be text, which `type` sends.
    EXPECT_FALSE(ScriptParser::ParseKey("v"));
    // Key names are matched with their case: tab is a key, Tab is not.
    EXPECT_FALSE(ScriptParser::ParseKey("Tab"));
}

// The runner does what the verb says: a word given another's verb would run that command instead.
TEST(ScriptVerbs, EachWordReadsAsItsOwnVerb)
{
    struct Case {
        const char* line;
        ScriptVerb verb;
    };
    const Case cases[] = {
        { "click Start", ScriptVerb::Click },
        { "press Start 1", ScriptVerb::Press },
        { "key-release 27", ScriptVerb::KeyRelease },
        { "key tab", ScriptVerb::Key },
        { "type 小明", ScriptVerb::Type },
        { "wait 1", ScriptVerb::Wait },
        { "frames 2", ScriptVerb::Frames },
        { "expect-visible Start", ScriptVerb::ExpectVisible },
        { "expect-hidden Start", ScriptVerb::ExpectHidden },
        { "expect-text Label 还没点", ScriptVerb::ExpectText },
        { "expect-shown Label 还没点", ScriptVerb::ExpectShown },
        { "expect-no-chinese", ScriptVerb::ExpectNoChinese },
        { "expect-log started", ScriptVerb::ExpectLog },
        { "expect-value Volume 0.5", ScriptVerb::ExpectValue },
        { "expect-file Player.log started", ScriptVerb::ExpectFile },
        { "screenshot shot.png", ScriptVerb::Screenshot },
        { "screen 1080x2340", ScriptVerb::Screen },
        { "dump Start", ScriptVerb::Dump },
        { "set Start Text {}", ScriptVerb::Set },
        { "quit", ScriptVerb::Quit },
        { "platform age 16", ScriptVerb::Extension },
        // An extension's word is its own, even where the runner has a command of that name.
        { "wait for the platform", ScriptVerb::Extension },
    };
    for (auto& c : cases) {
        // Each case gets its own list, so the extension "wait" applies only to the line starting
        // with "wait for". The earlier case "wait 1" is parsed without it and must still read as
        // the runner's own command.
        std::vector<std::string> extensions { "platform" };
        if (std::string_view(c.line).starts_with("wait for"))
            extensions.push_back("wait");
        auto commands = ScriptParser::Parse(c.line, "verbs.txt", extensions);
        ASSERT_EQ(commands.size(), 1u) << c.line;
        EXPECT_EQ(commands[0].verb, c.verb) << c.line;
    }
}

TEST_F(ScriptRunnerTest, TypedTextAndKeysReachTheFieldsAndShortcuts)
{
    auto makeField = [this](const char* name, float y) -> InputField& {
        auto& object = Box(name, nullptr, 100, y, 600, 100);
        // The image gives the pointer something to hit. The text inside must not be a raycast
        // target, or it would take the click meant for the field.
        object.AddComponent<Image>();
        auto* field = object.AddComponent<InputField>();
        field->textComponent = Box("Text", &object, 100, y, 600, 100).AddComponent<Text>();
        field->textComponent->raycastTarget = false;
        return *field;
    };
    auto& name = makeField("nameField", 1700);
    auto& year = makeField("yearField", 1580);
    year.contentType = InputContentType::Digits;
    // Tab goes from name to year, and shift+tab goes back, which the script relies on to reach
    // both fields with a single click.
    InputField::ChainForTab({ &name, &year });
    // Test goes into the name, tab moves on, 1990 goes into the year and shift+tab returns. Then
    // home puts the caret before the T, so A gives ATest; without it the result would depend on
    // where the caret was left.
    Play("click nameField\n"
         "type Test\n"
         "key tab\n"
         "type 1990\n"
         "key shift+tab\n"
         "key home\n"
         "type A\n");
    EXPECT_EQ(name.GetText(), "ATest");
    EXPECT_EQ(year.GetText(), "1990");
    // While a field is active the space would be typed into it, so it is let go before the
    // shortcut is tried.
    name.DeactivateInputField();

    okButton->AddComponent<KeyShortcut>()->key = Input::SpaceKey;
    // 32 is the character code of the space, so both chords press the same key. Only the plain one
    // may click: a shortcut set without modifiers does not answer to ctrl.
    Play("key space\nkey ctrl+32\n");
    EXPECT_EQ(clicks, 1);
}

TEST(ScriptFile, AScriptIsReadOnlyFromAFile)
{
    auto folder = std::filesystem::temp_directory_path() / ("lr-script-file-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "start.txt") << "frames 1\n";
    auto read = ScriptParser::ReadFile(folder / "start.txt");
    ASSERT_FALSE(read.IsError()) << read.GetError().Message();
    EXPECT_EQ(*read, "frames 1\n");
    EXPECT_TRUE(ScriptParser::ReadFile(folder).IsError()) << "a folder is no empty script";
    EXPECT_TRUE(ScriptParser::ReadFile(folder / "missing.txt").IsError());
    // None of these may hang the start or fill the memory.
    for (auto& shape : EngineTests::UnreadableFileShapes()) {
        SCOPED_TRACE(shape.name);
        auto file = folder / "shape.txt";
        // The shapes share one path, so the previous one has to go first. remove_all also copes
        // with a shape that is a folder.
        std::filesystem::remove_all(file);
        shape.make(file);
        auto refused = ScriptParser::ReadFile(file);
        ASSERT_TRUE(refused.IsError());
        // The error carries the path that was refused, so the caller can name the file.
        EXPECT_EQ(refused.GetError().Where(), file.string());
    }
    std::filesystem::remove_all(folder);
}

// A file that cannot be read and a line that cannot be used end a run differently (exit 2 and 1).
TEST_F(ScriptRunnerTest, AStartedFileTellsAnUnreadableFileFromAWrongLine)
{
    auto folder = std::filesystem::temp_directory_path() / ("lr-script-start-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "wrong.txt") << "frames 1\nfly away\n";
    std::ofstream(folder / "good.txt") << "platform hello\nclick okButton\n";
    struct Case {
        const char* file;
        ScriptStartError::Kind kind;
        const char* message;
    };
    // The folder itself, given as ".", counts as unreadable just like a missing file. In wrong.txt
    // the first line is fine and the second is an unknown command; its message uses the runner's
    // name, test.txt, not the file's own.
    const Case cases[] = {
        { "missing.txt", ScriptStartError::Kind::Unreadable, "" },
        { ".", ScriptStartError::Kind::Unreadable, "" },
        { "wrong.txt", ScriptStartError::Kind::WrongLine, "test.txt:2: " },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto started = runner.StartFile(folder / c.file);
        ASSERT_TRUE(started.IsError());
        EXPECT_EQ(started.GetError().kind, c.kind);
        EXPECT_FALSE(started.GetError().message.empty());
        EXPECT_TRUE(started.GetError().message.starts_with(c.message)) << started.GetError().message;
    }
    // The extensions added before the start are words of the file.
    auto started = runner.StartFile(folder / "good.txt");
    ASSERT_FALSE(started.IsError()) << started.GetError().message;
    // StartFile only loads the commands. Step carries out what it can and returns true while the
    // run needs another frame, which the loop then has to supply.
    while (runner.Step())
        player.Tick(1.0 / 60);
    EXPECT_EQ(extensionCalls, std::vector<std::string> { "hello" });
    EXPECT_EQ(clicks, 1);
    std::filesystem::remove_all(folder);
}

TEST_F(ScriptRunnerTest, WaitRunsFramesOfGameTimeAndQuitEndsTheRun)
{
    // Half a second at 60 frames a second gives 30 frames. The click after quit must not happen,
    // although it was parsed along with the rest.
    Play("wait 0.5\nquit\nclick okButton\n");
    EXPECT_EQ(Time::FrameCount(), 30);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptRunnerTest, ValuesOfSlidersAndTogglesAndFilesOfTheDataDirectoryCanBeExpected)
{
    auto& sliderBox = Box("volume", nullptr, 100, 300, 800, 100);
    sliderBox.AddComponent<Image>();
    auto* slider = sliderBox.AddComponent<Slider>();
    // The slider starts at 1 so that the click in its middle has to change it; a slider that
    // ignored the click could not pass as 0.5.
    slider->SetValue(1);
    auto& toggleBox = Box("music", nullptr, 100, 100, 200, 100);
    toggleBox.AddComponent<Image>();
    toggleBox.AddComponent<Toggle>();
    auto data = std::filesystem::temp_directory_path() / ("lr-runner-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    // The data directory belongs to the whole process, so the old path is kept and put back at the
    // end.
    auto previousData = Application::PersistentDataPath();
    Application::SetPersistentDataPath(data);
    std::ofstream(data / "Save.json") << R"({"Gold":1000.0})";
    // Neither may hang the run or fill the memory.
    ::mkfifo((data / "Fifo.json").c_str(), 0600);
    // Reading /dev/zero never comes to an end, and opening a FIFO waits for a writer. The failure
    // calls this link a device, so the kind of file is judged by what the link leads to.
    std::filesystem::create_symlink("/dev/zero", data / "Zero.json");

    // A press in the middle of the slider sets it halfway; a click flips the toggle.
    Play("click volume\nclick music\nexpect-value volume 0.5\nexpect-value music off\n"
         "expect-file Save.json \"Gold\":1000.0\n");
    struct Case {
        const char* script;
        const char* failure;
    };
    // Paths that are absolute or climb out with .. are refused for their form, with a different
    // message from that for a missing file. For a slider the expected word must be a number, for a
    // toggle on or off.
    const Case cases[] = {
        { "expect-value volume 1\n", "test.txt:1: expect-value: expected 1, found 0.5" },
        { "expect-value music on\n", "test.txt:1: expect-value: expected on, found off" },
        { "expect-value music yes\n", "test.txt:1: expect-value: a toggle is \"on\" or \"off\", not 'yes'" },
        { "expect-value volume half\n", "test.txt:1: expect-value: a slider's value is a number, not 'half'" },
        { "expect-value Label 1\n", "test.txt:1: expect-value: 'Label' has no slider or toggle" },
        { "expect-file Save.json Physical\n", "test.txt:1: expect-file: 'Save.json' does not hold \"Physical\"" },
        { "expect-file Other.json x\n", "test.txt:1: expect-file: no file 'Other.json' in the data directory" },
        { "expect-file ../Save.json x\n",
            "test.txt:1: expect-file: '../Save.json' is not a path inside the data directory" },
        { "expect-file /etc/passwd root\n",
            "test.txt:1: expect-file: '/etc/passwd' is not a path inside the data directory" },
        { "expect-file Fifo.json x\n",
            "test.txt:1: expect-file: 'Fifo.json' cannot be read (a FIFO, not a regular file)" },
        { "expect-file Zero.json x\n",
            "test.txt:1: expect-file: 'Zero.json' cannot be read (a device, not a regular file)" },
    };
    for (auto& c : cases)
        EXPECT_EQ(FailureOf(c.script), c.failure) << c.script;
    Application::SetPersistentDataPath(previousData);
    std::filesystem::remove_all(data);
}

TEST_F(ScriptRunnerTest, SetReadsAComponentsFieldsAsASceneFileWritesThem)
{
    // The JSON is the rest of the line, spaces included, so it needs no quoting.
    Play("set Label Engine.Text {\"fontSize\": 20}\n");
    EXPECT_EQ(label->fontSize, 20);
    EXPECT_EQ(label->GetText(), "还没点") << "fields the JSON leaves out keep their values";

    struct Case {
        const char* script;
        const char* failure;
    };
    // The first two cases parse and fail when the object or component is looked up, hence the
    // "set:" in their messages. The third has no JSON at all and is refused by the parser.
    const Case cases[] = {
        { "set Label Engine.Button {}\n", "test.txt:1: set: 'Label' has no Engine.Button" },
        { "set Nowhere Engine.Text {}\n", "test.txt:1: set: no object 'Nowhere'" },
        { "set Label Engine.Text\n", "test.txt:1: 'set' needs the fields as JSON" },
    };
    for (auto& c : cases)
        EXPECT_EQ(FailureOf(c.script), c.failure) << c.script;
    EXPECT_NE(FailureOf("set Label Engine.Text {\"fontSize\": \"big\"}\n"), "");
}

TEST_F(ScriptRunnerTest, TheDriverRunsTheFramesAndWaitsLastRealTime)
{
    runner.Start(ScriptParser::Parse("click okButton\n"
                                     "expect-text Label 点了1次\n"
                                     "wait 0.5\n"
                                     "key-release 27\n",
        "test.txt"));
    // Frames of a slow machine: the wait is over once half a second has passed, not after 30 frames.
    int frames = 0;
    while (runner.Step()) {
        EXPECT_EQ(Time::FrameCount(), frames) << "a step never runs a frame itself";
        // Each tick stands for 0.2 seconds, so a wait counted in frames of 1/60 would take 30 of
        // them here.
        player.Tick(0.2);
        ++frames;
    }
    // The click takes 2 frames and the expectation none. The wait takes 3, as 0.4 seconds after
    // two ticks is too little and 0.6 is enough, and the key release takes 1.
    EXPECT_EQ(frames, 2 + 3 + 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(runner.Step()) << "a finished run stays finished";
}

TEST_F(ScriptRunnerTest, AFailedStepEndsTheRun)
{
    runner.Start(ScriptParser::Parse("frames 1\nexpect-text Label 不对\nclick okButton\n", "test.txt"));
    EXPECT_TRUE(runner.Step());
    player.Tick();
    // The exception comes out of Step to whoever drives the run. After it the runner counts as
    // finished, so the next Step returns false and the click on the third line never happens.
    EXPECT_THROW(runner.Step(), ScriptError);
    EXPECT_FALSE(runner.Step());
    EXPECT_EQ(clicks, 0);
}
