/*
 * Opens message dialogs over the main menu and drives them with text scripts, then checks the form
 * stack and the pictures left on disk. The scripts of a test share the fixture's scene and player,
 * so each one starts from what the one before it left open.
 */
#include "UI/UIMessage.h"
#include "engine/Automation/ScriptParser.h"
#include "engine/Automation/ScriptRunner.h"
#include "engine/Render/HeadlessRenderer.h"
#include "game/UI/UiPackageFixture.h"

namespace UITests {

// The message and exit dialogs as a player meets them, scripted like the
// end-to-end runs: real clicks, the back key, texts as shown, screenshots.
class MessageDialogScriptTest : public UiPackageFixture {
protected:
    void Play(const std::string& script)
    {
        Engine::ScriptRunner runner(scene, player, "dialogs.txt");
        // A new renderer draws each picture, and the callback reports success only when both the
        // drawing and the writing worked.
        runner.SetScreenshot([this](const std::filesystem::path& file) {
            Engine::HeadlessRenderer renderer;
            return renderer.Render(scene) && !renderer.SaveScreenshot(shots.Path() / file).IsError();
        });
        runner.Run(Engine::ScriptParser::Parse(script, "dialogs.txt"));
    }

    SerializationTest::TempFolder shots { "-shots" };
};

TEST_F(MessageDialogScriptTest, MessageClosesWithItsButtonAndWithTheBackKey)
{
    Open(UI::UIConfig::MenuUI);
    manager->OpenMessageUI("未登录，请登录后尝试进入游戏");
    Play("frames 1\n"
         "expect-text m_Messeage 未登录，请登录后尝试进入游戏\n"
         "screenshot message.png\n"
         "click closeButton\n"
         "expect-hidden MessageUI\n");
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));

    manager->OpenMessageUI("体力不足");
    // The first back key closes the message; the second finds the menu on top and opens the exit
    // dialog instead.
    Play("frames 1\n"
         "expect-text m_Messeage 体力不足\n"
         "key-release 27\n"
         "expect-hidden MessageUI\n"
         "key-release 27\n"
         "expect-visible ExitUI\n"
         "screenshot exit.png\n"
         "click cancelButton\n"
         "expect-hidden ExitUI\n");
    EXPECT_TRUE(std::filesystem::exists(shots.Path() / "message.png"));
    EXPECT_TRUE(std::filesystem::exists(shots.Path() / "exit.png"));
}

}
