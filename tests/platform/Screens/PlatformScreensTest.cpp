/*
 * Plays through the login and real-name sheets as a player would: a service call opens a sheet,
 * queued clicks, text and keys act on it, and the outcome is read from the sheet, the pending
 * login or the codes given to the verification callback. Queued input has no effect until a frame
 * runs, so the helpers that queue it also run a frame. Sheets slide in and out over several
 * frames, so a test settles them before it relies on where a control is or on a sheet being gone.
 * Input state is static and shared between tests, so the fixture clears it at both ends.
 */
#include "platform/Screens/PlatformScreens.h"

#include "engine/Render/HeadlessRenderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Input.h"
#include "platform/PlatformFixture.h"
#include "platform/Screens/SheetPalette.h"

#include <cstdlib>

using namespace Platform;
using PlatformTests::PlatformFixture;

namespace {

// The real sheets over a real platform, driven by synthetic clicks and typing.
class PlatformScreensTest : public PlatformFixture {
protected:
    // The input phase handles the queued input as part of the player's frames, which is why a
    // queued click needs Frames before its effect can be checked. The sheets are handed to the
    // platform before a test asks for a login; a login with no scripted answer waits for them.
    PlatformScreensTest()
    {
        Engine::Input::Reset();
        scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
        player.SetInputPhase([this] { Engine::Input::ProcessFrame(scene); });
        sheets = PlatformScreens::Create(scene);
        Restart();
        sdk->SetScreens(sheets);
        sdk->GetLoginService().Init(sdk->Settings().clientId);
    }
    ~PlatformScreensTest() override { Engine::Input::Reset(); }

    LoginSheet& Login() { return *sheets->loginSheet; }
    RealNameSheet& RealName() { return *sheets->realNameSheet; }

    // Lets a sheet finish sliding.
    void Settle() { Frames(30); }

    // The point is computed once, from where the target is at the call, so a sheet still sliding
    // in should be settled first. The click goes to that point and not to the target itself:
    // whatever lies on top there receives it.
    void ClickOn(const Engine::Component& target)
    {
        auto centre = static_cast<Engine::RectTransform&>(target.transform()).WorldRect().Center();
        Engine::Input::QueueClick(centre.x, centre.y);
        Frames(1);
    }

    // The click gives the field the focus that the text needs. Text is added to what the field
    // already holds, so a test that wants another value has to clear the field first.
    void TypeInto(Engine::InputField& field, const std::string& text)
    {
        ClickOn(field);
        Engine::Input::QueueText(text);
        Frames(1);
    }

    // Device accounts made through scripted logins, oldest first.
    void StoreAccounts(std::initializer_list<const char*> nicknames)
    {
        // Each scripted answer serves the one login that follows it, which therefore ends without
        // a click on the sheet. Awaiting it before queueing the next keeps the accounts in the
        // order of the list.
        for (auto* nickname : nicknames) {
            sdk->GetScript().QueueLoginAs(nickname);
            Await(sdk->GetLoginService().Login());
        }
    }

    // Can be called again within a test to change whether the switch button is shown. The codes go
    // on collecting in the same list, so take them between rounds.
    void InitVerification(bool showSwitchAccount)
    {
        sdk->GetAgeVerificationService().Init(
            { sdk->Settings().clientId, showSwitchAccount }, [this](int code, std::string) { codes.push_back(code); });
    }

    // Runs two frames so that an answer under way can arrive, then empties the list. Each call
    // thus returns just the codes since the previous one, and an empty result means that nothing
    // was answered up to now.
    std::vector<int> TakeCodes()
    {
        Frames(2);
        return std::exchange(codes, {});
    }

    // Relies on the entry having a child called Nickname that carries a Text.
    static std::string NicknameOf(const Engine::Button& entry)
    {
        return entry.gameObject().transform().Find("Nickname")->gameObject().GetComponent<Engine::Text>()->GetText();
    }

    // Made by Create in the scene; the fixture only points at it and does not delete it.
    PlatformScreens* sheets { nullptr };
    std::vector<int> codes;
};

TEST_F(PlatformScreensTest, LoginSheetListsTheStoredAccountsAndPickingOneLogsItIn)
{
    StoreAccounts({ "小明", "Alice" });
    // No scripted answer is left in the queue, so this login stays open until an entry is clicked.
    auto login = sdk->GetLoginService().Login();
    Settle();
    ASSERT_TRUE(Login().IsSettled());
    EXPECT_EQ(Login().header->GetText(), "游戏平台 登录");
    auto entries = Login().AccountButtons();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(NicknameOf(*entries[0]), "小明");
    EXPECT_EQ(NicknameOf(*entries[1]), "Alice");
    // The avatar shows the first letter of the nickname: A for Alice.
    auto* initial = entries[1]->gameObject().transform().Find("Avatar/Initial");
    EXPECT_EQ(initial->gameObject().GetComponent<Engine::Text>()->GetText(), "A");
    EXPECT_FALSE(Login().emptyListNote->IsEnabled());

    ClickOn(*entries[1]);
    Await(std::move(login));
    // The profile tells which account was logged in, so it proves that the click reached the
    // second entry and not just any entry.
    EXPECT_EQ(Await(sdk->GetLoginService().FetchProfile()).name, "Alice");
    Settle();
    EXPECT_FALSE(Login().gameObject().ActiveSelf());

    // Shown again, the list is rebuilt rather than added to.
    auto again = sdk->GetLoginService().Login();
    Settle();
    EXPECT_EQ(Login().AccountButtons().size(), 2u);
    ClickOn(*Login().AccountButtons()[0]);
    Await(std::move(again));
    EXPECT_EQ(Await(sdk->GetLoginService().FetchProfile()).name, "小明");
}

TEST_F(PlatformScreensTest, CreatingAnAccountTakesTheTypedNicknameAndARefusalKeepsTheSheetOpen)
{
    // The stored name is there to be collided with further down.
    StoreAccounts({ "小明" });
    auto login = sdk->GetLoginService().Login();
    Settle();

    // Pressed with the field still empty: the sheet answers with a message and the login goes on
    // waiting.
    ClickOn(*Login().createButton);
    EXPECT_EQ(Login().message->GetText(), "请输入昵称");
    TypeInto(*Login().nicknameField, "小明");
    ClickOn(*Login().createButton);
    EXPECT_EQ(Login().message->GetText(), "此设备上已有同名账号");
    // A few more frames, so that a login wrongly ended by either refusal would have time to show.
    Frames(3);
    EXPECT_FALSE(login.IsDone());
    EXPECT_TRUE(Login().IsSettled());

    // The click leaves the caret behind the text, so Backspace takes off the last character: 小明
    // becomes 小, and the typed 红 makes it 小红. The key and the text are handled in the order they
    // were queued, within one frame. The edit also clears the message of the last refusal.
    ClickOn(*Login().nicknameField);
    Engine::Input::QueueKeyDown(Engine::Input::BackspaceKey);
    Engine::Input::QueueText("红");
    Frames(1);
    EXPECT_EQ(Login().nicknameField->GetText(), "小红");
    EXPECT_EQ(Login().message->GetText(), "");
    ClickOn(*Login().createButton);
    Await(std::move(login));
    EXPECT_EQ(Await(sdk->GetLoginService().FetchProfile()).name, "小红");

    // The next sheet starts clean and lists the new account too.
    auto again = sdk->GetLoginService().Login();
    Settle();
    EXPECT_EQ(Login().nicknameField->GetText(), "");
    EXPECT_EQ(Login().message->GetText(), "");
    EXPECT_EQ(Login().AccountButtons().size(), 2u);
}

TEST_F(PlatformScreensTest, CancelEndsTheLoginWith80002AndTheGameBelowGetsNoClick)
{
    // A game form that fills the canvas and counts its clicks, on a canvas with a high sorting
    // order of its own. Any click that the sheet lets through lands on it.
    auto& form = Engine::RectTransform::CreateObject(scene, "GameForm");
    auto* formCanvas = form.AddComponent<Engine::Canvas>();
    formCanvas->overrideSorting = true;
    formCanvas->sortingOrder = 1000;
    auto& cover = Engine::RectTransform::CreateObject(scene, "Cover", &form);
    static_cast<Engine::RectTransform&>(cover.transform()).anchorMin = { 0, 0 };
    static_cast<Engine::RectTransform&>(cover.transform()).anchorMax = { 1, 1 };
    cover.AddComponent<Engine::Image>();
    int gameClicks = 0;
    cover.AddComponent<Engine::Button>()->onClick.AddListener([&] { ++gameClicks; });

    auto login = sdk->GetLoginService().Login();
    Settle();
    EXPECT_TRUE(Login().emptyListNote->IsEnabled());
    // This point is clicked again at the end, once the sheet is gone, and then counts. That shows
    // the zero below is owed to the sheet and not to a click that missed the form.
    Engine::Input::QueueClick(540, 1800);
    Frames(1);
    ClickOn(*Login().cancelButton);
    EXPECT_EQ(ErrorCode(login), PlatformError::Cancelled);
    EXPECT_EQ(gameClicks, 0);

    // A second press while it slides away answers nothing more.
    ClickOn(*Login().cancelButton);
    Settle();
    EXPECT_FALSE(Login().gameObject().ActiveSelf());
    Engine::Input::QueueClick(540, 1800);
    Frames(1);
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(PlatformScreensTest, RealNameSheetShowsTheAnswersMessagesAndClosesOnSuccess)
{
    InitVerification(true);
    sdk->GetAgeVerificationService().StartVerification("player", AgeVerificationService::Identity::PlatformAccount);
    Settle();
    ASSERT_TRUE(RealName().IsSettled());
    EXPECT_TRUE(RealName().switchAccountButton->gameObject().ActiveSelf());

    // All fields are empty here, and the name is the one asked for first.
    ClickOn(*RealName().submitButton);
    EXPECT_EQ(RealName().message->GetText(), "请输入真实姓名");
    TypeInto(*RealName().nameField, "张三");
    // The year field keeps only the digits, so 2023年 is read as 2023. Together with month 2 and
    // day 29 it makes a date that does not exist, which is refused without a code and leaves the
    // sheet open.
    TypeInto(*RealName().yearField, "2023年");
    TypeInto(*RealName().monthField, "2");
    TypeInto(*RealName().dayField, "29");
    ClickOn(*RealName().submitButton);
    EXPECT_EQ(RealName().message->GetText(), "请输入有效的出生日期");
    EXPECT_EQ(RealName().yearField->GetText(), "2023");
    EXPECT_EQ(TakeCodes(), std::vector<int> {});
    EXPECT_TRUE(RealName().IsSettled());

    // 2000 was a leap year.
    RealName().yearField->SetText("");
    TypeInto(*RealName().yearField, "2000");
    ClickOn(*RealName().submitButton);
    EXPECT_EQ(TakeCodes(), std::vector<int> { AgeVerificationService::Passed });
    EXPECT_EQ(sdk->GetAgeVerificationService().AgeRange(), 18);
    Settle();
    EXPECT_FALSE(RealName().gameObject().ActiveSelf());
}

TEST_F(PlatformScreensTest, RealNameSheetIsFilledFromTheKeyboardAndReturnInTheDaySubmits)
{
    InitVerification(false);
    sdk->GetAgeVerificationService().StartVerification("player", AgeVerificationService::Identity::PlatformAccount);
    Settle();
    ClickOn(*RealName().nameField);
    // A pinyin composition shows in the field, underlined, but is not its text.
    Engine::Input::QueueText("张");
    Engine::Input::QueueComposition("san");
    Frames(1);
    EXPECT_EQ(RealName().nameField->GetText(), "张");
    EXPECT_EQ(RealName().nameField->textComponent->GetText(), "张san");
    EXPECT_TRUE(RealName().nameField->compositionUnderline->IsEnabled());
    // The picture is optional: without the variable no renderer is made and the test checks the
    // same things.
    if (const char* folder = std::getenv("LUCKYREELS_SHEET_SHOTS")) {
        Engine::HeadlessRenderer renderer;
        renderer.Render(scene);
        EXPECT_FALSE(renderer.SaveScreenshot(std::filesystem::path(folder) / "realname-composition.png").IsError());
    }
    // An empty composition ends the one in progress and leaves the field with 张 alone; the
    // Backspace then removes that, so the field is empty for the typing below.
    Engine::Input::QueueComposition("");
    Engine::Input::QueueKeyDown(Engine::Input::BackspaceKey);
    Frames(1);
    EXPECT_EQ(RealName().nameField->textComponent->GetText(), "");

    // Typed in one go: Tab moves on, Return moves on too, except in the last field.
    for (const char* piece : { "Test", "\t", "1990", "\r", "5", "\t", "1" }) {
        if (*piece == '\t')
            Engine::Input::QueueKeyDown(Engine::Input::TabKey);
        else if (*piece == '\r')
            Engine::Input::QueueKeyDown(Engine::Input::ReturnKey);
        else
            Engine::Input::QueueText(piece);
        Frames(1);
    }
    auto entry = RealName().Entry();
    EXPECT_EQ(entry.name, "Test");
    EXPECT_EQ(entry.year, 1990);
    EXPECT_EQ(entry.month, 5);
    EXPECT_EQ(entry.day, 1);
    EXPECT_TRUE(RealName().dayField->IsFocused());
    // Return was pressed once, in the year field, where it moves the focus and submits nothing.
    EXPECT_EQ(TakeCodes(), std::vector<int> {});

    // Shift+Tab goes back; the mended month is what Return in the day submits.
    Engine::Input::QueueKeyDown(Engine::Input::TabKey, Engine::KeyModifiers::Shift);
    Engine::Input::QueueKeyDown(Engine::Input::BackspaceKey);
    Engine::Input::QueueText("6");
    Engine::Input::QueueKeyDown(Engine::Input::TabKey);
    Engine::Input::QueueKeyDown(Engine::Input::ReturnKey);
    Frames(1);
    EXPECT_EQ(RealName().Entry().month, 6);
    EXPECT_EQ(TakeCodes(), std::vector<int> { AgeVerificationService::Passed });
    Settle();
    EXPECT_FALSE(RealName().gameObject().ActiveSelf());
}

TEST_F(PlatformScreensTest, ReturnInTheNicknameFieldCreatesTheAccountAsTheButtonDoes)
{
    auto login = sdk->GetLoginService().Login();
    Settle();
    ASSERT_TRUE(Login().IsSettled());
    // The create button is not touched in this test, so the login can only end through the Return
    // key.
    TypeInto(*Login().nicknameField, "键盘");
    Engine::Input::QueueKeyDown(Engine::Input::ReturnKey);
    Frames(1);
    Await(std::move(login));
    EXPECT_EQ(Await(sdk->GetLoginService().FetchProfile()).name, "键盘");
}

TEST_F(PlatformScreensTest, RealNameSheetButtonsGiveTheirCodes)
{
    // The button is a pointer to a member of the sheet, so one loop can press a different button
    // in each row. The switch button is only shown when asked for, which is why its own row sets
    // the flag.
    struct Case {
        bool showSwitchAccount;
        Engine::Ref<Engine::Button> RealNameSheet::*button;
        int code;
    };
    const Case cases[] = {
        { false, &RealNameSheet::closeButton, AgeVerificationService::RealNameClosed },
        { true, &RealNameSheet::switchAccountButton, AgeVerificationService::SwitchAccount },
        { false, &RealNameSheet::leaveButton, AgeVerificationService::PlayerLeft },
    };
    for (auto& c : cases) {
        // A new Init for each row, since the flag for the switch button is passed there. The sheet
        // of the row before has slid away by then.
        InitVerification(c.showSwitchAccount);
        sdk->GetAgeVerificationService().StartVerification("player", AgeVerificationService::Identity::BackendUser);
        Settle();
        EXPECT_EQ(RealName().switchAccountButton->gameObject().ActiveSelf(), c.showSwitchAccount);
        ClickOn(*(RealName().*c.button));
        EXPECT_EQ(TakeCodes(), std::vector<int> { c.code });
        Settle();
        EXPECT_FALSE(RealName().gameObject().ActiveSelf());
    }
}

// The back key (Escape, the browser's back gesture) on each sheet does what the sheet's close control does.
TEST_F(PlatformScreensTest, TheBackKeyOnASheetDoesWhatItsCloseControlDoes)
{
    // Press and release go into the same frame, so no key is left held down for the next step.
    auto back = [this] {
        Engine::Input::QueueKeyDown(Engine::Input::EscapeKey);
        Engine::Input::QueueKeyUp(Engine::Input::EscapeKey);
        Frames(1);
    };
    EXPECT_FALSE(sdk->IsSheetUp());
    auto login = sdk->GetLoginService().Login();
    Settle();
    EXPECT_TRUE(sdk->IsSheetUp());
    back();
    EXPECT_EQ(ErrorCode(login), PlatformError::Cancelled);
    // Up while it slides away, so that the game below does not take that back key too.
    EXPECT_TRUE(sdk->IsSheetUp());
    Settle();
    EXPECT_FALSE(Login().gameObject().ActiveSelf());
    EXPECT_FALSE(sdk->IsSheetUp());

    // Typing in a field does not keep the key from the sheet.
    InitVerification(true);
    // The name typed next leaves the focus in a field, which is the state in which the key could
    // be swallowed.
    sdk->GetAgeVerificationService().StartVerification("player", AgeVerificationService::Identity::BackendUser);
    Settle();
    TypeInto(*RealName().nameField, "张三");
    back();
    EXPECT_EQ(TakeCodes(), std::vector<int> { AgeVerificationService::RealNameClosed });
    Settle();
    EXPECT_FALSE(RealName().gameObject().ActiveSelf());
    // With no sheet up, the key answers nothing here.
    back();
    EXPECT_EQ(TakeCodes(), std::vector<int> {});
}

TEST_F(PlatformScreensTest, AnotherPlayersVerificationTakesOverTheOpenSheet)
{
    InitVerification(false);
    sdk->GetAgeVerificationService().StartVerification("first", AgeVerificationService::Identity::BackendUser);
    Settle();
    TypeInto(*RealName().nameField, "赵六");
    // The first verification is still unanswered. Starting one for another player empties the
    // form, so that nothing typed by the first is submitted for the second.
    sdk->GetAgeVerificationService().StartVerification("second", AgeVerificationService::Identity::BackendUser);
    Settle();
    ASSERT_TRUE(RealName().IsSettled());
    EXPECT_EQ(RealName().nameField->GetText(), "");

    TypeInto(*RealName().nameField, "钱七");
    TypeInto(*RealName().yearField, "2010");
    TypeInto(*RealName().monthField, "1");
    TypeInto(*RealName().dayField, "1");
    ClickOn(*RealName().submitButton);
    // A single code for two verifications: the one that was replaced gives none of its own.
    EXPECT_EQ(TakeCodes(), std::vector<int> { AgeVerificationService::Passed });
    // Someone born on 1 January 2010 is in group 8 from 1 January 2018 to 31 December 2025, so the
    // platform's date has to lie in that span.
    EXPECT_EQ(sdk->GetAgeVerificationService().AgeRange(), 8);
}

// Draws both sheets over a bright game form; with LUCKYREELS_SHEET_SHOTS set
// to a folder, leaves the pictures there to be looked at.
TEST_F(PlatformScreensTest, SheetsDrawAboveEveryGameForm)
{
    auto& form = Engine::RectTransform::CreateObject(scene, "GameForm");
    auto* formCanvas = form.AddComponent<Engine::Canvas>();
    formCanvas->overrideSorting = true;
    formCanvas->sortingOrder = 5000;
    auto& cover = Engine::RectTransform::CreateObject(scene, "Cover", &form);
    static_cast<Engine::RectTransform&>(cover.transform()).anchorMin = { 0, 0 };
    static_cast<Engine::RectTransform&>(cover.transform()).anchorMax = { 1, 1 };
    cover.AddComponent<Engine::Image>()->color = SheetRgb(0x3A2A6A);

    Engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.IsReady());
    const char* folder = std::getenv("LUCKYREELS_SHEET_SHOTS");
    // Draws the scene whether or not a picture is wanted, because the pixel checks read the last
    // drawing. Call it again after a change before reading pixels.
    auto shoot = [&](const char* name) {
        renderer.Render(scene);
        if (folder) {
            EXPECT_FALSE(renderer.SaveScreenshot(std::filesystem::path(folder) / name).IsError());
        }
    };
    // Packs a colour as the renderer returns it, opaque alpha on top, then red, green and blue.
    // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
    auto sheetColour = [](Engine::Color c) {
        auto byte = [](float v) { return static_cast<uint32_t>(v * 255 + 0.5f); };
        return 0xFF000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    };

    StoreAccounts({ "小明", "Alice", "王小二" });
    auto login = sdk->GetLoginService().Login();
    Settle();
    TypeInto(*Login().nicknameField, "新玩家");
    shoot("login-sheet.png");
    // The panel's own grey near the bottom edge; the veil darkens the form above it.
    EXPECT_EQ(renderer.PixelAt(20, 1900), sheetColour(SheetPalette::Sheet));
    // The lowest byte is blue, and the form's own blue is 0x6A. A smaller value means that the
    // veil lies over the form.
    uint32_t veiled = renderer.PixelAt(540, 100);
    EXPECT_LT(veiled & 0xFF, 0x6Au);
    // The login is ended before the verification starts, so the second picture shows the other
    // sheet.
    ClickOn(*Login().cancelButton);
    EXPECT_EQ(ErrorCode(std::move(login)), PlatformError::Cancelled);

    InitVerification(true);
    sdk->GetAgeVerificationService().StartVerification("player", AgeVerificationService::Identity::PlatformAccount);
    Settle();
    TypeInto(*RealName().nameField, "张三");
    TypeInto(*RealName().yearField, "1990");
    // Month and day are left empty, so the press cannot complete the form and the sheet is still
    // up for the picture.
    ClickOn(*RealName().submitButton);
    shoot("real-name-sheet.png");
    EXPECT_EQ(renderer.PixelAt(20, 1900), sheetColour(SheetPalette::Sheet));
}

}
