/*
 * Drives the two Tap login adapters directly, through CustomTapConfig and through the account
 * component, against a platform whose answers are queued in a script. A test queues the answers
 * first, then acts, then lets frames or seconds pass so that callbacks arrive, and finally reads
 * the log, the account state or the platform's files. LogIn brings the component to a finished
 * login for the tests that start from there. The two parameterized suites run their cases once for
 * each TapConfigMode.
 */
#include "Account/Tap/CustomTapConfig.h"
#include "Account/Tap/SimpleTapLogin.h"
#include "Account/Tap/TDSUserTapLogin.h"
#include "game/Account/AccountScene.h"

#include <fstream>
#include <nlohmann/json.hpp>

using Account::AccountLoginState;
using Account::Tap::CustomTapConfig;
using Account::Tap::TapConfigMode;
using Strings = std::vector<std::string>;

namespace {

const char* ModeName(TapConfigMode mode)
{
    return mode == TapConfigMode::SimpleMode ? "Simple" : "TDSUser";
}

class TapLoginTest : public AccountTests::AccountScene {
protected:
    // Logs in through the component and lets both rounds of verification finish.
    void LogIn(TapConfigMode mode, int years = 18)
    {
        // Both answers are queued before the login starts, because the platform takes them from
        // the script once it is asked.
        sdk->GetScript().QueueLoginAs("player");
        sdk->GetScript().QueueVerificationAge(years);
        WriteAccountFiles();
        InitAccount(mode);
        Finish(account->Login()).GetResult();
        // Longer than the half second after which the plain login verifies a second time, so no
        // late result lands in a log the caller has cleared.
        Seconds(1);
        ASSERT_TRUE(account->GetIsLogin());
    }

    nlohmann::json PlatformFile(const char* name) const
    {
        // A file that cannot be opened gives the parser no input; it then throws, which fails the
        // test.
        std::ifstream in(PlatformFolder() / name);
        return nlohmann::json::parse(in);
    }
};

}

TEST_F(TapLoginTest, TheModeChoosesTheAdapterAndInitLoginHandsItTheThreeSettings)
{
    for (auto mode : { TapConfigMode::SimpleMode, TapConfigMode::TDSUserMode }) {
        SCOPED_TRACE(ModeName(mode));
        // The second pass expects the login service to be uninitialized, so the platform the first
        // pass initialized must not carry over.
        Restart();
        CustomTapConfig config;
        EXPECT_EQ(config.Mode(), TapConfigMode::SimpleMode);
        config.Init(mode);
        EXPECT_EQ(config.Mode(), mode);
        config.InitLogin();
        auto& verification = sdk->GetAgeVerificationService();
        // Both adapters have to hand the client identifier on to age verification, so this is
        // checked outside the branches.
        EXPECT_EQ(verification.CurrentConfig().gameIdentifier, Platform::PlatformSettings::DefaultClientId);
        if (mode == TapConfigMode::SimpleMode) {
            EXPECT_NE(dynamic_cast<Account::Tap::SimpleTapLogin*>(config.TapLogin()), nullptr);
            EXPECT_TRUE(sdk->GetLoginService().IsInitialized());
            EXPECT_FALSE(sdk->GetBackendUserService().IsInitialized());
            EXPECT_FALSE(verification.CurrentConfig().showSwitchAccount);
        } else {
            EXPECT_NE(dynamic_cast<Account::Tap::TDSUserTapLogin*>(config.TapLogin()), nullptr);
            // The backend refuses a configuration whose token or address is not the registered form.
            EXPECT_TRUE(sdk->GetBackendUserService().IsInitialized());
            EXPECT_FALSE(sdk->GetLoginService().IsInitialized());
            EXPECT_TRUE(verification.CurrentConfig().showSwitchAccount);
        }
    }
}

TEST_F(TapLoginTest, TheSettingsComeFromThePlatformNotFromTheGame)
{
    auto settings = Platform::PlatformSettings::Defaults();
    settings.clientId = "otherclientid00042";
    settings.platformName = "测试平台";
    // Emptied first so that the old platform is gone before the new one opens the same data
    // directory; assigning alone would construct the new one while the old still lived.
    sdk.reset();
    sdk = std::make_unique<Platform::PlatformSdk>(settings, dataDirectory, [this] { return now; });
    // Install gets a plain pointer; the fixture's sdk member stays the owner.
    Platform::PlatformSdk::Install(sdk.get());
    // The script belongs to the platform object, so the login has to be queued on the new one.
    sdk->GetScript().QueueLoginAs("player");
    CustomTapConfig config;
    config.Init(TapConfigMode::SimpleMode);
    config.InitLogin();
    EXPECT_EQ(sdk->GetAgeVerificationService().CurrentConfig().gameIdentifier, "otherclientid00042");
    EXPECT_TRUE(Await(config.Login()));
    // The profile line counted next begins with the same text, so it is one of these two.
    EXPECT_EQ(CountLogLines("测试平台 登录成功"), 2);
    EXPECT_EQ(CountLogLines("测试平台 登录成功 profile: {"), 1);
}

namespace {

// One way for the platform to turn a login down. With cancelled set, the code is not given to the
// script but is still the one the log line must carry.
struct LoginFailure {
    const char* name;
    int code;
    bool cancelled;
    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
    // bytes.
    friend void PrintTo(const LoginFailure& failure, std::ostream* out) { *out << failure.name; }
};

class TapLoginFailureTest : public TapLoginTest,
                            public testing::WithParamInterface<std::tuple<TapConfigMode, LoginFailure>> { };

}

TEST_P(TapLoginFailureTest, AFailedPlatformLoginIsLoggedAndReportedAsFalse)
{
    auto [mode, failure] = GetParam();
    if (failure.cancelled)
        sdk->GetScript().QueueLoginCancel();
    else
        sdk->GetScript().QueueLoginError(failure.code, "平台拒绝");
    CustomTapConfig config;
    config.Init(mode);
    config.InitLogin();
    // Drops what the setup logged, so log[0] is the first line of the login itself.
    log.clear();
    EXPECT_FALSE(Await(config.Login()));
    // The platform words a cancel its own way; the message is read from the line.
    ASSERT_FALSE(log.empty());
    // For code 12345 the prefix is "encounter exception:12345 message:", and the rest of the line
    // is the platform's message.
    auto prefix = "encounter exception:" + std::to_string(failure.code) + " message:";
    ASSERT_TRUE(log[0].starts_with(prefix)) << log[0];
    auto message = log[0].substr(prefix.size());
    if (!failure.cancelled) {
        EXPECT_EQ(message, "平台拒绝");
    }
    // Builds the full list in the order of logging: the exception line, a cancel line if
    // cancelled, then the bare message from the backend adapter. A cancel in TDSUserMode gives
    // three lines, a refusal in SimpleMode only the first.
    Strings expected { log[0] };
    if (failure.cancelled)
        expected.push_back("登录取消");
    if (mode == TapConfigMode::TDSUserMode)
        expected.push_back(message);
    EXPECT_EQ(log, expected);
}

// Two modes times three failures make six tests, named like "SimpleCancelled". Test names must be
// unique and free of spaces, which the case names have to respect.
INSTANTIATE_TEST_SUITE_P(Adapters, TapLoginFailureTest,
    testing::Combine(testing::Values(TapConfigMode::SimpleMode, TapConfigMode::TDSUserMode),
        testing::Values(LoginFailure { "Cancelled", 80002, true }, LoginFailure { "Refused", 80001, false },
            LoginFailure { "OtherCode", 12345, false })),
    [](const auto& info) { return std::string(ModeName(std::get<0>(info.param))) + std::get<1>(info.param).name; });

TEST_F(TapLoginTest, AStoredTokenWithoutAStoredProfileIsNoLogin)
{
    StoreLogin(TapConfigMode::SimpleMode, "player");
    // The device no longer knows the platform account the stored login belongs to.
    std::filesystem::remove(PlatformFolder() / "accounts.json");
    Restart();
    Account::Tap::SimpleTapLogin login;
    login.Init(Platform::PlatformSettings::DefaultClientId, {}, {});
    log.clear();
    EXPECT_FALSE(Await(login.CheckLogin()));
    // The stored token is found first and logged as 已登录; the missing profile then turns the result
    // into 当前未登录 and false.
    EXPECT_EQ(log, (Strings { "已登录", "当前未登录" }));
    EXPECT_FALSE(login.Profile());
}

TEST_F(TapLoginTest, ThePlainLoginVerifiesAtTheEndOfLoginAndAgainAfterTheCheck)
{
    sdk->GetScript().QueueLoginAs("player");
    // Two answers, because this login asks for verification twice.
    sdk->GetScript().QueueVerificationAge(18);
    sdk->GetScript().QueueVerificationAge(18);
    InitAccount();
    log.clear();
    Finish(account->Login()).GetResult();
    Frames();
    EXPECT_EQ(CountLogLines("code: 500"), 1) << "started by the login itself";
    // The steps of 0.4 and 0.2 seconds bracket the half-second delay: one result so far at the
    // first, two after the second.
    Seconds(0.4f);
    EXPECT_EQ(CountLogLines("code: 500"), 1);
    Seconds(0.2f);
    EXPECT_EQ(CountLogLines("code: 500"), 2) << "and again half a second after the check";
}

TEST_F(TapLoginTest, ThePlainLoginKeepsTheProfileAfterLogout)
{
    sdk->GetScript().QueueLoginAs("player");
    sdk->GetScript().QueueVerificationAge(18);
    Account::Tap::SimpleTapLogin login;
    login.Init(Platform::PlatformSettings::DefaultClientId, {}, {});
    ASSERT_TRUE(Await(login.Login()));
    // Lets the verification started by the login use up the queued age, so that the leave queued
    // below answers the later one.
    Frames();
    login.Logout();
    ASSERT_TRUE(login.Profile());
    sdk->GetScript().QueueVerificationLeave();
    log.clear();
    // Verification needs to know the player, and after the logout only the kept profile can tell
    // it; the logged result 1000 shows that it still ran.
    login.StartupAntiAddictionUI();
    Frames();
    EXPECT_EQ(log, (Strings { "code: 1000 error Message: 退出游戏" }));
}

TEST_F(TapLoginTest, TheBackendLoginLogsTheUserWithoutKeepingItAndTheCheckKeepsIt)
{
    sdk->GetScript().QueueLoginAs("player");
    Account::Tap::TDSUserTapLogin login;
    auto settings = Platform::PlatformSettings::Defaults();
    login.Init(settings.clientId, settings.clientToken, settings.serverUrl);
    log.clear();
    ASSERT_TRUE(Await(login.Login()));
    // Login alone leaves the user empty; callers have to run CheckLogin before they read it.
    EXPECT_FALSE(login.TDSUser());
    ASSERT_EQ(CountLogLines("login success:{"), 1);
    EXPECT_TRUE(Await(login.CheckLogin()));
    ASSERT_TRUE(login.TDSUser());
    EXPECT_EQ(CountLogLines("已登录"), 1);
    EXPECT_EQ(CountLogLines(login.TDSUser()->ObjectId()), 3) << "platform line, login line, check line";
    login.Logout();
    EXPECT_TRUE(login.TDSUser()) << "logout keeps the user";
    // With the platform logged out, the check fails and drops the user that Logout had left in
    // place.
    EXPECT_FALSE(Await(login.CheckLogin()));
    EXPECT_FALSE(login.TDSUser());
    EXPECT_EQ(log.back(), "当前未登录");
}

namespace {

// One verification result and what should follow from it. The age matters for code 500: at 16 the
// backend adapter shows the minor message, at 18 it shows nothing.
struct VerificationCase {
    const char* name;
    int code;
    int years;
    // What the backend-user adapter writes after the "code: ..." line; {id} is the user's object identifier.
    Strings backendLines;
    // Counts in TDSUserMode only; the plain adapter stays logged in on each of these results.
    bool backendLogsOut;
    friend void PrintTo(const VerificationCase& c, std::ostream* out) { *out << c.name; }
};

class VerificationCallbackTest : public TapLoginTest,
                                 public testing::WithParamInterface<std::tuple<TapConfigMode, VerificationCase>> { };

}

TEST_P(VerificationCallbackTest, EachResultIsLoggedAndOnlyTheBackendAdapterActsOnIt)
{
    auto [mode, c] = GetParam();
    LogIn(mode, c.years);
    std::string id;
    if (mode == TapConfigMode::TDSUserMode) {
        // Searched from the end to get the latest verification start; the user's identifier is
        // whatever follows the prefix.
        auto line = std::find_if(log.rbegin(), log.rend(), [](auto& l) { return l.starts_with("开始防沉迷认证,id:"); });
        ASSERT_NE(line, log.rend());
        id = line->substr(std::string("开始防沉迷认证,id:").size());
        ASSERT_FALSE(id.empty());
    }
    // Clears the traces of the login, so that the exact comparisons below see only what the
    // callback caused.
    log.clear();
    announcements.clear();

    sdk->GetScript().QueueCallback(c.code, "结果");
    // RealNameClosed needs time beyond its own callback: verification starts again, and the 500 it
    // ends with has to arrive within these frames too.
    Frames(3);

    Strings expected { "code: " + std::to_string(c.code) + " error Message: 结果" };
    if (mode == TapConfigMode::TDSUserMode) {
        // Taken by value, since the placeholder is replaced in the copy and the parameter stays as
        // it was.
        for (auto line : c.backendLines) {
            if (auto at = line.find("{id}"); at != std::string::npos)
                line.replace(at, 4, id);
            expected.push_back(line);
        }
    }
    EXPECT_EQ(log, expected);
    bool loggedOut = mode == TapConfigMode::TDSUserMode && c.backendLogsOut;
    EXPECT_EQ(account->GetAccountState(), loggedOut ? AccountLoginState::NotLogged : AccountLoginState::Logged);
    EXPECT_EQ(What(), loggedOut ? Strings { "NotLogged" } : Strings {});
    EXPECT_TRUE(account->CheckGameData()) << "the record stays loaded";
}

// Two modes times eight results make sixteen tests. SwitchAccount is the one result that logs the
// backend user out. RealNameClosed expects three lines in TDSUserMode: its own code, a new
// verification start with the identifier, and the 500 of that second run.
INSTANTIATE_TEST_SUITE_P(Adapters, VerificationCallbackTest,
    testing::Combine(testing::Values(TapConfigMode::SimpleMode, TapConfigMode::TDSUserMode),
        testing::Values(
            VerificationCase { "PassedMinor", 500, 16, { "No message dialog to show: 未成年，无法游戏" }, false },
            VerificationCase { "PassedAdult", 500, 18, {}, false },
            VerificationCase { "SwitchAccount", 1001, 18, { "Platform backend: logged out" }, true },
            VerificationCase { "TimeOfDay", 1030, 18, { "No message dialog to show: 用户当前无法进行游戏" }, false },
            VerificationCase { "TimeLimit", 1050, 18, { "No message dialog to show: 时长限制" }, false },
            VerificationCase {
                "RealNameClosed", 9002, 18, { "开始防沉迷认证,id:{id}", "code: 500 error Message: 认证通过" }, false },
            VerificationCase { "PlayerLeft", 1000, 18, {}, false },
            VerificationCase { "InternalError", -1, 18, {}, false })),
    [](const auto& info) { return std::string(ModeName(std::get<0>(info.param))) + std::get<1>(info.param).name; });

TEST_F(TapLoginTest, NoLogLineCarriesAnAccessSessionOrClientToken)
{
    Strings secrets { Platform::PlatformSettings::DefaultClientToken };
    LogIn(TapConfigMode::SimpleMode);
    // The tokens are read from the platform's file while the player is still logged in, before
    // Logout can remove them.
    auto login = PlatformFile("login.json");
    secrets.push_back(login["token"]["kid"].get<std::string>());
    secrets.push_back(login["token"]["macKey"].get<std::string>());
    account->Logout();

    Restart();
    LogIn(TapConfigMode::TDSUserMode);
    secrets.push_back(PlatformFile("backend-user.json")["sessionToken"].get<std::string>());
    account->Logout();
    Frames();

    // Both logins must have written their lines, or the search below would succeed merely because
    // nothing was logged.
    ASSERT_GT(CountLogLines("login success:"), 0);
    ASSERT_GT(CountLogLines("登录成功 profile:"), 0);
    for (auto& secret : secrets) {
        // A very short value could turn up in unrelated text by chance.
        ASSERT_GE(secret.size(), 16u);
        for (auto& line : log)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}
