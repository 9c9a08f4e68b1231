/*
 * Runs the account component through start, login, logout, entry check and saving against a faked
 * platform, and judges it by what it announces, logs and allows. What() lists the announcements in
 * order, so the tests fix a sequence: the login check speaks first, the record loads next, and the
 * real-name sheet comes later. Tests about a login alone clear the announcements after
 * InitAccount, which makes some of its own. The player's answer is either queued in the script
 * before the login starts or given on the fake screens while it waits.
 */
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/JsonRecord.h"
#include "game/Account/AccountScene.h"

using Account::AccountLoginState;
using Account::Tap::TapConfigMode;
using Strings = std::vector<std::string>;

namespace {

// Notes the game time at which the platform shows its real-name sheet.
class TimedScreens : public PlatformTests::FakePlatformScreens {
public:
    void ShowRealNameSheet(const Platform::RealNameSheetRequest& request, RealNameAnswer answer) override
    {
        // The time is noted before the request is passed on, so nothing the fake does with the
        // answer can change it.
        shownAt.push_back(Engine::Time::GameTime());
        FakePlatformScreens::ShowRealNameSheet(request, std::move(answer));
    }
    std::vector<float> shownAt;
};

class AccountComponentTest : public AccountTests::AccountScene { };

}

TEST_F(AccountComponentTest, TheDefaultModeUsesThePlainLoginAndItsSceneFieldsReflect)
{
    EXPECT_EQ(account->tapConfigMode, TapConfigMode::SimpleMode);
    EXPECT_TRUE(account->isSkipLoginInEditor);
    InitAccount();
    EXPECT_TRUE(sdk->GetLoginService().IsInitialized());
    EXPECT_FALSE(sdk->GetBackendUserService().IsInitialized());
    EXPECT_EQ(
        sdk->GetAgeVerificationService().CurrentConfig().gameIdentifier, Platform::PlatformSettings::DefaultClientId);

    // The exact text also fixes the field order and the enum being written as its number, 1 for
    // SimpleMode.
    EXPECT_EQ(Engine::JsonRecord::Write(*account), R"({"tapConfigMode":1,"isSkipLoginInEditor":true})");
}

TEST_F(AccountComponentTest, AStoredLoginAtStartAnnouncesLoggedOnceThenLoadsTheRecordThenVerifiesHalfASecondLater)
{
    StoreLogin(TapConfigMode::SimpleMode, "player");
    WriteAccountFiles();
    TimedScreens timed;
    sdk->SetScreens(&timed);
    // The files are already on disk, but the record counts as present only once Init has loaded
    // it.
    EXPECT_FALSE(account->CheckGameData());
    account->Init();
    Frames(2);
    ASSERT_EQ(What(), (Strings { "Logged", "loaded" }));
    EXPECT_EQ(announcements[1].time, announcements[0].time) << "the record loads right after the announcement";
    EXPECT_TRUE(account->GetIsLogin());
    EXPECT_EQ(account->GetAccountState(), AccountLoginState::Logged);
    EXPECT_TRUE(account->CheckGameData());
    EXPECT_EQ(account->GetAccountData()->NetData->Gold, 50);

    // At 60 frames a second the two frames above and this wait come to about 0.48 s, just short of
    // the half second; the next 0.2 s goes past it.
    Seconds(0.45f);
    EXPECT_TRUE(timed.shownAt.empty()) << "not before half a second";
    Seconds(0.2f);
    ASSERT_EQ(timed.shownAt.size(), 1u);
    // The sheet can only appear on a frame, so the tolerance is one and a half frames, 0.025 s.
    EXPECT_NEAR(timed.shownAt[0] - announcements[0].time, 0.5f, 1.5f / 60);
    Seconds(1);
    EXPECT_EQ(timed.shownAt.size(), 1u);
    EXPECT_EQ(What(), (Strings { "Logged", "loaded" }));
    // The sdk belongs to the fixture and outlives this local, so it must not keep the pointer.
    sdk->SetScreens(nullptr);
}

TEST_F(AccountComponentTest, NoStoredLoginAnnouncesNotLoggedAndStillLoadsTheRecord)
{
    WriteAccountFiles();
    EXPECT_FALSE(account->CheckCanEnterGame()) << "before the first check there is no login";
    InitAccount();
    EXPECT_EQ(What(), (Strings { "NotLogged", "loaded" }));
    EXPECT_FALSE(account->GetIsLogin());
    EXPECT_TRUE(account->CheckGameData());
    // The search text has to match the log line letter for letter, and the numbers are those in
    // the files written above.
    EXPECT_EQ(CountLogLines("Glod:50,Physical:7"), 1);
}

TEST_F(AccountComponentTest, AnInteractiveLoginAnnouncesLoggedTwiceTheSecondTimeAfterTheCheck)
{
    InitAccount();
    announcements.clear();
    // Queued before Login is called; with nothing queued the login waits on the login screen.
    sdk->GetScript().QueueLoginAs("player");
    auto task = account->Login();
    Finish(std::move(task)).GetResult();
    EXPECT_EQ(What(), (Strings { "Logged", "Logged" }));
    EXPECT_TRUE(account->GetIsLogin());
    EXPECT_EQ(account->GetAccountState(), AccountLoginState::Logged);
    EXPECT_EQ(CountLogLines("已登录"), 1) << "the second announcement follows the check";
}

TEST_F(AccountComponentTest, ARefusedOrCancelledLoginAnnouncesOnlyTheCheck)
{
    InitAccount();
    announcements.clear();
    sdk->GetScript().QueueLoginCancel();
    Finish(account->Login()).GetResult();
    // A cancelled login is not announced itself; this single entry comes from the check that
    // follows it.
    EXPECT_EQ(What(), (Strings { "NotLogged" }));
    EXPECT_FALSE(account->GetIsLogin());
}

TEST_F(AccountComponentTest, LogoutAlwaysLogsOutAtThePlatformAndAnnouncesNotLoggedKeepingTheRecord)
{
    WriteAccountFiles();
    InitAccount();
    // Logged in at the platform behind the component's back: the component still believes NotLogged.
    sdk->GetScript().QueueLoginAs("player");
    Await(sdk->GetLoginService().Login());
    announcements.clear();
    account->Logout();
    EXPECT_EQ(What(), (Strings { "NotLogged" }));
    // The platform is logged out although the component holds no login, so Logout must not return
    // early on its own state.
    EXPECT_EQ(CountLogLines("Platform login: logged out"), 1);
    EXPECT_TRUE(account->CheckGameData());
    log.clear();
    EXPECT_FALSE(account->CheckCanEnterGame());
    EXPECT_EQ(MessagesShown(), (Strings { "未登录，请登录后尝试进入游戏" }));
}

TEST_F(AccountComponentTest, EntryNeedsALoginAndTheAdultAgeGroup)
{
    struct Case {
        int years;
        bool allowed;
        Strings shown;
    };
    for (auto c : { Case { 16, false, { "未成年，无法游戏。" } }, Case { 8, false, { "未成年，无法游戏。" } },
             Case { 18, true, {} } }) {
        SCOPED_TRACE(c.years);
        // Gives player16, player8 and player18, so no two ages share a stored login.
        StoreLogin(TapConfigMode::SimpleMode, "player" + std::to_string(c.years));
        sdk->GetScript().QueueVerificationAge(c.years);
        InitAccount();
        // Long enough for the age check, which starts half a second after the login is announced.
        Seconds(1);
        // With the login certain, a refusal below can only come from the age.
        ASSERT_TRUE(account->GetIsLogin());
        log.clear();
        EXPECT_EQ(account->CheckCanEnterGame(), c.allowed);
        EXPECT_EQ(account->IsOver18(), c.allowed);
        EXPECT_EQ(MessagesShown(), c.shown);
    }
}

TEST_F(AccountComponentTest, AFailedCurrentUserQueryStopsInitBeforeTheRecordLoads)
{
    WriteAccountFiles();
    // A client token of the wrong form leaves the backend service unable to answer.
    auto settings = Platform::PlatformSettings::Defaults();
    settings.clientToken = "short";
    // The old sdk is destroyed before its successor is built, so two never exist over the same
    // data folder.
    sdk.reset();
    sdk = std::make_unique<Platform::PlatformSdk>(settings, dataDirectory, [this] { return now; });
    // Install gets a raw pointer to the new object, and has to run before InitAccount puts the
    // platform to use.
    Platform::PlatformSdk::Install(sdk.get());
    log.clear();
    InitAccount(TapConfigMode::TDSUserMode);
    Seconds(1);
    // Not even NotLogged is announced, because Init stops at the query, before its login check has
    // a result.
    EXPECT_TRUE(announcements.empty());
    EXPECT_FALSE(account->CheckGameData());
    EXPECT_EQ(account->GetAccountState(), AccountLoginState::NotLogged);
    EXPECT_EQ(CountLogLines("账号数据系统初始化成功"), 0);
    EXPECT_EQ(CountLogLines("Account.AccountComponent on /AccountComponent"), 1);
}

TEST_F(AccountComponentTest, ADamagedSaveEndsInitWithOneLineNamingTheFile)
{
    WriteAccountFiles();
    // Cuts the JSON off after a key. The stream is a temporary, closed at the end of the
    // statement, so the text is on disk before InitAccount reads it.
    std::ofstream(dataDirectory / "NetAccountData.json", std::ios::trunc) << R"({"Gold":)";
    InitAccount();
    EXPECT_EQ(What(), (Strings { "NotLogged" }));
    EXPECT_FALSE(account->CheckGameData());
    EXPECT_EQ(CountLogLines((dataDirectory / "NetAccountData.json").string()), 1);
    EXPECT_EQ(CountLogLines("账号数据系统初始化成功"), 0);
}

TEST_F(AccountComponentTest, ASecondLoginWhileOneWaitsIsRefusedAndTheFirstCompletes)
{
    InitAccount();
    announcements.clear();
    auto first = account->Login();
    auto second = account->Login();
    Finish(std::move(second)).GetResult();
    EXPECT_EQ(What(), (Strings { "NotLogged" }));
    EXPECT_EQ(CountLogLines("encounter exception:80003"), 1);
    // The refused login never reached the screen; the one request is the first login's.
    ASSERT_EQ(screens.loginRequests.size(), 1u);

    EXPECT_EQ(screens.CreateAccount("player"), "");
    Finish(std::move(first)).GetResult();
    // NotLogged is still there from the refused login, as the list was not cleared in between.
    EXPECT_EQ(What(), (Strings { "NotLogged", "Logged", "Logged" }));
    EXPECT_TRUE(account->GetIsLogin());
    // The login the platform keeps is the one the player made.
    Restart();
    sdk->GetLoginService().Init(Platform::PlatformSettings::DefaultClientId);
    auto profile = Await(sdk->GetLoginService().GetStoredProfile());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->name, "player");
}

TEST_F(AccountComponentTest, AComponentDestroyedWhileItsLoginWaitsIsLeftAlone)
{
    InitAccount();
    auto pending = account->Login();
    Engine::Destroy(&account->gameObject());
    // Lets the destruction take effect. From here on account must not be used, so the checks look
    // only at the task.
    Frames();
    screens.CreateAccount("player");
    Frames(40);
    EXPECT_TRUE(pending.IsDone());
    EXPECT_NO_THROW(pending.GetResult());
}

TEST_F(AccountComponentTest, ItsPerFrameUpdateSavesADirtyRecord)
{
    InitAccount();
    account->CreateAndSaveGameData();
    auto bean = account->GetAccountData();
    bean->NetData->Gold = 75;
    // This flag is what asks the update for a save.
    bean->isDirty = true;
    Frames();
    EXPECT_FALSE(bean->isDirty);
    // A cleared flag does not promise a finished file, so the test waits for the writer before
    // reading.
    account->accountSystem.WaitForSaves();
    std::ifstream in(dataDirectory / "NetAccountData.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find(R"("Gold":75.0)"), std::string::npos) << text;
}
