/*
 * Plays the login step of the real game through GameHarness, from the start screen up to the game
 * procedure. The fixture adds Main to the scene, then SetUp calls Launch, which derived fixtures
 * override to prepare the saved files or the login mode before the first frames run. Tests script
 * the platform's answers, click buttons as a player would, and then look at the procedure's
 * current state, the UI stack, the message box, the log and the files in the data folder. The
 * order of the script lines matters, since an answer has to be set before the click that asks for
 * it.
 */
#include "Procedure/LoginProcedure.h"

#include "Account/AccountComponent.h"
#include "Account/AccountSystem.h"
#include "Account/Tap/TapConfigMode.h"
#include "Core/CoreComponent.h"
#include "Core/Procedure/ProcedureComponent.h"
#include "Main.h"
#include "Procedure/GameProcedure.h"
#include "UI/UIConfig.h"
#include "UI/UIConfirm.h"
#include "UI/UIManager.h"
#include "UI/UIStart.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/GameHarness.h"

#include <fstream>
#include <sstream>

using GameTests::GameHarness;

namespace {

// The component's state machine is cast to its concrete type before the current state can be read.
// A missing component, a failed cast or no current state gives false, so a false answer alone does
// not prove that another procedure is running.
bool IsIn(GameHarness& game, Core::Fsm::StateType state)
{
    auto* host = game.scene().FindObjectOfType<Core::Procedure::ProcedureComponent>();
    auto* fsm
        = host ? dynamic_cast<const Core::Fsm::Fsm<Core::Procedure::ProcedureComponent>*>(host->GetFsm()) : nullptr;
    return fsm && fsm->CurrentState() && fsm->CurrentState()->GetStateType() == state;
}

bool InLogin(GameHarness& game)
{
    return IsIn(game, Core::Fsm::StateType::Of<Procedure::LoginProcedure>());
}
bool InGame(GameHarness& game)
{
    return IsIn(game, Core::Fsm::StateType::Of<Procedure::GameProcedure>());
}

// A file that cannot be opened reads as an empty string, so a comparison with expected contents
// fails instead of throwing.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The index of the first log line holding `text`, or -1.
int LogIndex(const GameHarness& game, std::string_view text)
{
    for (size_t i = 0; i < game.log.size(); ++i) {
        if (game.log[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    }
    // Smaller than any real index, so a test that compares the order of two lines must first make
    // sure that the earlier one was found.
    return -1;
}

// The real game past privacy and assets, at the start screen; Main stands in
// the scene as the game's own scene will hold it.
class LoginProcedureTest : public testing::Test {
protected:
    // The harness is a member, so the game has already started when this body adds Main; the
    // frames of Launch come later.
    LoginProcedureTest() { game.scene().CreateGameObject("Main").AddComponent<Main>(); }
    // Launch is called here and not in the constructor, where a virtual call would not reach a
    // derived fixture's override.
    void SetUp() override { Launch(); }

    // Until here the data folder may be filled as an earlier run left it.
    virtual void Launch() { game.Frames(5); }

    // Sets the user and the age before the click that asks for them, then waits a second, long
    // enough for the login check and the age verification that follows it. The tests use 12 for a
    // minor and 30 for an adult.
    void LogIn(int age)
    {
        game.Run("platform login-as 小明\nplatform age " + std::to_string(age) + "\nclick loginAccountButton\nwait 1");
    }
    UI::UIStart* Start() { return game.scene().FindObjectOfType<UI::UIStart>(); }
    // Takes a pointer to member so that tests can loop over buttons. Start() is dereferenced
    // unchecked, so the start screen must be showing: once it is hidden, Start() gives null.
    Engine::Button& ButtonOf(Engine::Ref<Engine::Button> UI::UIStart::*field) { return *(Start()->*field); }
    // Empty when the box is absent or inactive, so that text left in a hidden box does not count
    // as a message on screen.
    std::string Message() const
    {
        auto* text = game.Get<Engine::Text>("m_Messeage");
        return text && text->gameObject().ActiveInHierarchy() ? text->GetText() : std::string();
    }
    bool SavedGameOnDisk() const
    {
        return std::filesystem::exists(game.DataFolder() / Account::AccountSystem::NetFileName);
    }

    GameHarness game;
};

}

TEST_F(LoginProcedureTest, EnteringOpensTheStartScreenWithEveryButtonBoundOnce)
{
    ASSERT_TRUE(InLogin(game));
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(UI::UIManager::Instance()->GetTopUI(), UI::UIManager::Instance()->CachedForm(UI::UIConfig::StartUI));
    // Exactly one listener: none would leave a dead button, and two would run its action twice for
    // one click.
    for (auto field : { &UI::UIStart::loginAccountButton, &UI::UIStart::continueButton, &UI::UIStart::newGameButton,
             &UI::UIStart::exitAccountButton, &UI::UIStart::settingButton })
        EXPECT_EQ(ButtonOf(field).onClick.ListenerCount(), 1u);
    game.Run("expect-visible loginAccountButton\nexpect-visible settingButton\nexpect-hidden newGameButton\n"
             "expect-hidden continueButton\nexpect-hidden exitAccountButton");
}

TEST_F(LoginProcedureTest, EnteringWhileLoggedOutIsRefusedWithTheLoginMessage)
{
    for (auto field : { &UI::UIStart::newGameButton, &UI::UIStart::continueButton }) {
        // Invoked directly because these buttons are hidden while logged out, and a scripted click
        // goes through the raycast.
        ButtonOf(field).onClick.Invoke();
        game.Frames(2);
        EXPECT_EQ(Message(), "未登录，请登录后尝试进入游戏");
        EXPECT_TRUE(InLogin(game));
        EXPECT_FALSE(SavedGameOnDisk());
        // Closes the box so that the second button has to bring up its own message.
        game.Run("click closeButton");
    }
}

TEST_F(LoginProcedureTest, AMinorIsRefusedAndNothingIsSavedOrUnbound)
{
    LogIn(12);
    // A minor does get to see the button after logging in; the refusal comes with the tap.
    game.Run("expect-visible newGameButton\nclick newGameButton");
    EXPECT_EQ(Message(), "未成年，无法游戏。");
    game.Frames(2);
    EXPECT_TRUE(InLogin(game));
    EXPECT_FALSE(SavedGameOnDisk());
    // The refusal must not unbind the button, or a later tap on the same screen would do nothing.
    EXPECT_EQ(ButtonOf(&UI::UIStart::newGameButton).onClick.ListenerCount(), 1u);
}

TEST_F(LoginProcedureTest, LoggingOutHidesTheGameButtonsAndTheSettingsOpenOverTheScreen)
{
    LogIn(30);
    game.Run("expect-visible exitAccountButton\nclick exitAccountButton\nexpect-visible loginAccountButton\n"
             "expect-hidden newGameButton\nclick settingButton\nexpect-visible soundSlider");
    // The stack runs from bottom to top: the start screen stays at index 0 with the settings above
    // it.
    auto stack = UI::UIManager::Instance()->Stack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0]->Path(), UI::UIConfig::StartUI);
    EXPECT_EQ(stack[1]->Path(), UI::UIConfig::SettingUI);
    EXPECT_TRUE(InLogin(game));
}

TEST_F(LoginProcedureTest, AFailedLoginReachesTheLogAndChangesNothing)
{
    game.Run("platform login-error 50001 服务器繁忙\nclick loginAccountButton\nwait 1");
    EXPECT_TRUE(game.LogContains("50001"));
    EXPECT_TRUE(InLogin(game));
    game.Run("expect-visible loginAccountButton\nexpect-hidden newGameButton");
}

namespace {

// A saved game of 5 gold and 7 stamina from an earlier run.
class SavedGameTest : public LoginProcedureTest {
protected:
    // Both files are written and closed before the base class runs the first frames, so the game
    // finds them as its own. The values 5 and 7 are far from the 1000 a new game starts with, so a
    // test can tell which record is in use.
    void Launch() override
    {
        std::ofstream(game.DataFolder() / Account::AccountSystem::NetFileName)
            << R"({"Gold":5.0,"Physical":7.0,"AchieveDatas":[]})";
        std::ofstream(game.DataFolder() / Account::AccountSystem::LocalFileName) << R"({"SoundVolume":0.5})";
        LoginProcedureTest::Launch();
    }
};

}

TEST_F(SavedGameTest, NewGameAsksFirstAndChangesNothingUntilConfirmed)
{
    LogIn(30);
    const std::string saved = ReadFile(game.DataFolder() / Account::AccountSystem::NetFileName);
    // Remembered to show, after each way of closing the question, that the account still holds the
    // same record.
    auto record = Core::CoreComponent::AccountComponent()->GetAccountData();
    // The back key and the cancel button each close the question, and leave the saved game as it was.
    for (const char* close : { "key escape", "click cancelButton" }) {
        SCOPED_TRACE(close);
        // The question quotes the saved 5 and 7. ExitUI has to stay hidden as well: the back key
        // closes the dialog and must not also raise the exit question.
        game.Run("expect-visible continueButton\nclick newGameButton\nexpect-visible ConfirmUI\n"
                 "expect-text questionText 开始新游戏将清除当前进度（金币 5，体力 7）和游戏统计，确定吗？\n"
            + std::string(close)
            + "\nframes 2\nexpect-hidden ConfirmUI\nexpect-hidden ExitUI\n"
              "expect-visible continueButton");
        EXPECT_TRUE(InLogin(game));
        EXPECT_EQ(ReadFile(game.DataFolder() / Account::AccountSystem::NetFileName), saved);
        EXPECT_EQ(Core::CoreComponent::AccountComponent()->GetAccountData(), record);
        EXPECT_EQ(LogIndex(game, "Kept the replaced"), -1);
    }
    // Hidden by the back key, the dialog forgets its question: a confirm tap reaching it later does nothing.
    auto* confirm = UI::UIManager::Instance()->CachedForm(UI::UIConfig::ConfirmUI)->GetComponent<UI::UIConfirm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->IsAsking());
    // Called directly, since a hidden dialog cannot be clicked.
    confirm->Confirm();
    game.Frames(2);
    EXPECT_TRUE(InLogin(game));
}

TEST_F(SavedGameTest, NewGameReplacesItOnDiskBeforeTheGameProcedureIsEntered)
{
    LogIn(30);
    game.Run("expect-visible continueButton\nclick newGameButton\nclick confirmButton");

    EXPECT_TRUE(InGame(game));
    // The replaced game is kept beside the new one, logged before the new one is saved.
    int kept
        = LogIndex(game, "Kept the replaced " + (game.DataFolder() / Account::AccountSystem::NetFileName).string());
    ASSERT_GE(kept, 0);
    EXPECT_LT(kept, LogIndex(game, "NetAccountData.json,Account.NetAccountData"));
    // The new record is handed to the account's writer thread; the frame does not wait for the disk.
    Core::CoreComponent::AccountComponent()->accountSystem.WaitForSaves();
    // The copy's name goes on after this prefix, so the folder is searched instead of asking for
    // one fixed name.
    std::vector<std::filesystem::path> copies;
    for (auto& entry : std::filesystem::directory_iterator(game.DataFolder())) {
        if (entry.path().filename().string().starts_with("NetAccountData.json.replaced-"))
            copies.push_back(entry.path());
    }
    ASSERT_EQ(copies.size(), 1u);
    // Compared as raw text: the copy must be the old file unchanged, not the same values written
    // anew.
    EXPECT_EQ(ReadFile(copies[0]), R"({"Gold":5.0,"Physical":7.0,"AchieveDatas":[]})");
    EXPECT_NE(
        ReadFile(game.DataFolder() / Account::AccountSystem::NetFileName).find(R"("Gold":1000.0,"Physical":1000.0)"),
        std::string::npos);
    int saved = LogIndex(game, "NetAccountData.json,Account.NetAccountData");
    ASSERT_GE(saved, 0);
    auto* top = UI::UIManager::Instance()->GetTopUI();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Path(), UI::UIConfig::MenuUI) << "the game procedure opened the menu";
    EXPECT_EQ(Main::Instance()->UserData->Gold.Value(), 1000.0f);
    EXPECT_EQ(Main::Instance()->UserData->Physical.Value(), 1000.0f);
}

TEST_F(SavedGameTest, ContinuePlaysOnWithTheLoadedRecord)
{
    LogIn(30);
    // Continue goes straight in, with no question to confirm, because nothing is replaced.
    game.Run("click continueButton");
    EXPECT_TRUE(InGame(game));
    EXPECT_EQ(Main::Instance()->UserData->Gold.Value(), 5.0f);
    EXPECT_EQ(Main::Instance()->UserData->Physical.Value(), 7.0f);
}

TEST_F(LoginProcedureTest, AfterEnteringTheAccountButtonsDoNothingAndTheStartScreenIsClosed)
{
    LogIn(30);
    game.Run("click newGameButton");
    ASSERT_TRUE(InGame(game));
    auto* start = Start();
    EXPECT_EQ(start, nullptr) << "the start screen is hidden";
    // The form stays cached after it is hidden, so its buttons can still be inspected where
    // Start() gives null.
    auto* form = UI::UIManager::Instance()->CachedForm(UI::UIConfig::StartUI);
    auto* screen = form->GetComponent<UI::UIStart>();
    for (auto field : { &UI::UIStart::loginAccountButton, &UI::UIStart::continueButton, &UI::UIStart::newGameButton,
             &UI::UIStart::exitAccountButton })
        EXPECT_EQ((screen->*field)->onClick.ListenerCount(), 0u);
    // Unlike the four account buttons, the settings button keeps its listener when the login
    // procedure is left.
    EXPECT_EQ(screen->settingButton->onClick.ListenerCount(), 1u);
    EXPECT_FALSE(form->gameObject().ActiveSelf());
    auto stack = UI::UIManager::Instance()->Stack();
    // Hiding is not enough: the form must also have left the stack, or it could come up again
    // beneath the menu.
    EXPECT_EQ(std::find(stack.begin(), stack.end(), form), stack.end());
    // The menu is opened in the update that entered the game.
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack.back()->Path(), UI::UIConfig::MenuUI);
}

namespace {

// The same screen with the backend-user login, as a scene may choose it.
class BackendUserLoginTest : public LoginProcedureTest {
protected:
    // The mode is set before the base class runs the first frames, so the login that follows
    // already uses it.
    void Launch() override
    {
        game.scene().FindObjectOfType<Account::AccountComponent>()->tapConfigMode
            = Account::Tap::TapConfigMode::TDSUserMode;
        LoginProcedureTest::Launch();
    }
};

}

TEST_F(BackendUserLoginTest, AMinorLoggingInAfterAnAdultWaitsForTheirOwnAgeAndIsRefused)
{
    // Leaves a verified age of 30 behind. If the logout did not drop it, the minor's tap would be
    // let through on the adult's age.
    LogIn(30);
    game.Run("click exitAccountButton\nexpect-visible loginAccountButton");
    // Tapped before the minor's own verification has run, half a second after the login check.
    game.Run("platform login-as 小红\nplatform age 12\nclick loginAccountButton\nframes 3\n"
             "expect-visible newGameButton\nclick newGameButton");
    game.Frames(2);
    EXPECT_TRUE(InLogin(game));
    // While the age is unknown the tap is held: the button shows the waiting text, and the player
    // is neither let in nor refused.
    game.Run("expect-text newGameButton 正在验证年龄…\nexpect-hidden MessageUI");
    // One second covers the half second until the verification, which then settles the waiting tap
    // without another click.
    game.Wait(1);
    EXPECT_EQ(Message(), "未成年，无法游戏。");
    game.Run("expect-text newGameButton 新游戏");
    EXPECT_TRUE(InLogin(game));
    EXPECT_FALSE(SavedGameOnDisk());
}

TEST_F(BackendUserLoginTest, ALogoutWhileATapWaitsForgetsTheTap)
{
    // Three frames after the login click the age is still unknown, so the tap is waiting when the
    // logout comes.
    game.Run("platform login-as 小明\nplatform age 30\nclick loginAccountButton\nframes 3\n"
             "click newGameButton\nexpect-text newGameButton 正在验证年龄…\nclick exitAccountButton");
    // Runs past the moment when the age of 30 would have arrived. A tap still remembered then
    // would take a logged-out player into the game and save a new record.
    game.Wait(1);
    game.Run("expect-visible loginAccountButton\nexpect-hidden MessageUI\nexpect-text newGameButton 新游戏");
    EXPECT_TRUE(InLogin(game));
    EXPECT_FALSE(SavedGameOnDisk());
}
