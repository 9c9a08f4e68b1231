/*
 * Checks the login service from the login sheet or a scripted outcome through to the stored token
 * and profile. A test starts `Login`, answers it through `screens` or beforehand through the
 * script, and lets the fixture run frames until the task ends. `RestartService` then shows what
 * came from disk and what only lived in memory. Further tests cover the storage itself: its
 * permissions, damaged files, a folder that cannot be written, and tokens kept out of the log.
 */
#include "engine/Runtime/FileShapes.h"
#include "platform/PlatformFixture.h"

#include <fstream>
#include <sys/stat.h>

using namespace Platform;
using PlatformTests::PlatformFixture;

namespace {

class LoginServiceTest : public PlatformFixture {
protected:
    // Initializes the service only along with a new platform. Tests that need it without `Init`
    // call `Restart()` themselves.
    LoginService& Service()
    {
        if (!sdk) {
            Restart();
            sdk->GetLoginService().Init(sdk->Settings().clientId);
        }
        return sdk->GetLoginService();
    }

    // Destroys the platform that earlier references to the service came from, so only the returned
    // one may be used afterwards. `screens` and `log` carry on.
    LoginService& RestartService()
    {
        sdk.reset();
        return Service();
    }

    std::string ReadFile(const char* name)
    {
        std::ifstream in(PlatformFolder() / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}

TEST_F(LoginServiceTest, AScriptedLoginCreatesTheAccountAndStoresTheLogin)
{
    Service();
    sdk->GetScript().QueueLoginAs("小明");
    auto token = Await(Service().Login());
    EXPECT_FALSE(token.kid.empty());
    EXPECT_FALSE(token.macKey.empty());
    // A scripted outcome takes the place of the sheet, so the fake screens are never asked.
    EXPECT_TRUE(screens.loginRequests.empty());

    auto profile = Await(Service().FetchProfile());
    EXPECT_EQ(profile.name, "小明");
    EXPECT_FALSE(profile.unionid.empty());
    EXPECT_EQ(Await(Service().GetStoredAccessToken()), token);
    EXPECT_EQ(Await(Service().GetStoredProfile()), profile);
}

TEST_F(LoginServiceTest, ScriptedFailuresEndTheLoginWithTheirCodes)
{
    Service();
    sdk->GetScript().QueueLoginCancel();
    sdk->GetScript().QueueLoginError(80010, "账号被封禁");
    EXPECT_EQ(ErrorCode(Service().Login()), PlatformError::Cancelled);
    // Caught by hand because `ErrorCode` would return the code but lose the message.
    try {
        Await(Service().Login());
        FAIL() << "the scripted error was not raised";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.code, 80010);
        EXPECT_STREQ(error.what(), "账号被封禁");
    }
    // Neither failure leaves a login behind. A missing token is an error, while a missing profile
    // is just an empty result.
    EXPECT_EQ(ErrorCode(Service().GetStoredAccessToken()), PlatformError::NotLoggedIn);
    EXPECT_FALSE(Await(Service().GetStoredProfile()));
}

TEST_F(LoginServiceTest, TheStoredLoginSurvivesARestartUntilLogout)
{
    Service();
    sdk->GetScript().QueueLoginAs("小红");
    auto token = Await(Service().Login());

    auto& restarted = RestartService();
    EXPECT_EQ(Await(restarted.GetStoredAccessToken()), token);
    auto profile = Await(restarted.GetStoredProfile());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->name, "小红");

    // Has to clear the stored login as well as the one in memory; the second restart below would
    // bring back anything left on disk.
    restarted.Logout();
    EXPECT_EQ(ErrorCode(restarted.GetStoredAccessToken()), PlatformError::NotLoggedIn);
    auto& again = RestartService();
    EXPECT_EQ(ErrorCode(again.GetStoredAccessToken()), PlatformError::NotLoggedIn);
    EXPECT_FALSE(Await(again.GetStoredProfile()));
}

TEST_F(LoginServiceTest, TheLoginSheetOffersTheDeviceAccountsAndValidatesNewOnes)
{
    auto first = Service().Login();
    ASSERT_EQ(screens.loginRequests.size(), 1u);
    EXPECT_EQ(screens.loginRequests[0].platformName, "游戏平台");
    EXPECT_TRUE(screens.loginRequests[0].accounts.empty());
    EXPECT_EQ(screens.CreateAccount("   "), "请输入昵称");
    // 17 characters, one more than the message allows. Like the blank name before it, the refusal
    // keeps the sheet open for another try.
    EXPECT_EQ(screens.CreateAccount("一二三四五六七八九十一二三四五六七"), "昵称不能超过16个字");
    EXPECT_EQ(screens.CreateAccount("阿强"), "");
    // Answers after the sheet is done change nothing.
    EXPECT_EQ(screens.CreateAccount("阿珍"), "");
    Await(std::move(first));
    Service().Logout();

    auto second = Service().Login();
    ASSERT_EQ(screens.loginRequests.size(), 2u);
    // Only 阿强 is offered: the late answer with 阿珍 got an empty message but created no account. The
    // logout before this removed the login, not the account.
    ASSERT_EQ(screens.loginRequests[1].accounts.size(), 1u);
    // Refers into `loginRequests`, so it holds only while no further sheet is requested; another
    // `push_back` could move the contents.
    auto& offered = screens.loginRequests[1].accounts[0];
    EXPECT_EQ(offered.nickname, "阿强");
    // A nickname already used on the device cannot be created again, but its account can still be
    // picked from the same sheet.
    EXPECT_EQ(screens.CreateAccount("阿强"), "此设备上已有同名账号");
    EXPECT_EQ(screens.PickAccount(offered.openid), "");
    Await(std::move(second));
    EXPECT_EQ(Await(Service().FetchProfile()).openid, offered.openid);
}

TEST_F(LoginServiceTest, ClosingTheSheetCancels)
{
    auto login = Service().Login();
    // The sheet gets no message to show; the cancellation reaches the caller as the task's error.
    EXPECT_EQ(screens.CancelLogin(), "");
    EXPECT_EQ(ErrorCode(std::move(login)), PlatformError::Cancelled);
}

TEST_F(LoginServiceTest, ASecondLoginWhileTheSheetWaitsIsRefusedAndTheFirstGoesOn)
{
    auto first = Service().Login();
    auto second = Service().Login();
    // Waiting for this error runs frames, so the checks below also show that the first login stays
    // open through them and that no second sheet appears.
    EXPECT_EQ(ErrorCode(std::move(second)), PlatformError::LoginInProgress);
    EXPECT_EQ(screens.loginRequests.size(), 1u);
    EXPECT_FALSE(first.IsDone());

    screens.CreateAccount("小刚");
    auto token = Await(std::move(first));
    // Read after a restart, so the login that went on was also stored and not just returned.
    EXPECT_EQ(Await(RestartService().GetStoredAccessToken()), token);
}

TEST_F(LoginServiceTest, ResultsArriveInTheFrameLoopNotInsideTheCall)
{
    Service();
    sdk->GetScript().QueueLoginAs("小李");
    auto login = Service().Login();
    EXPECT_FALSE(login.IsDone());
    // The first login already has its scripted outcome but counts as running until a frame
    // delivers it. The failure of this second one waits for the same frame instead of being raised
    // in the call.
    auto waiting = Service().Login();
    EXPECT_FALSE(waiting.IsDone());
    Frames();
    EXPECT_TRUE(login.IsDone());
    EXPECT_TRUE(waiting.IsFaulted());
}

TEST_F(LoginServiceTest, CallsBeforeInitFail)
{
    // Not `Service()`, which would call `Init`. The calls themselves do not throw; the error sits
    // in the task they return.
    Restart();
    EXPECT_EQ(ErrorCode(sdk->GetLoginService().Login()), PlatformError::NotInitialized);
    EXPECT_EQ(ErrorCode(sdk->GetLoginService().GetStoredProfile()), PlatformError::NotInitialized);
}

TEST_F(LoginServiceTest, TokensNeverReachTheLog)
{
    Service();
    sdk->GetScript().QueueLoginAs("小王");
    auto token = Await(Service().Login());
    auto profile = Await(Service().FetchProfile());
    // Puts the profile's text form under the same check as the log.
    log.push_back(LoginService::ProfileToJson(profile));
    // Adds the log lines of a start that reads the token back from disk, which the login alone
    // would not produce.
    RestartService();
    Await(Service().GetStoredAccessToken());
    Service().Logout();
    ASSERT_FALSE(log.empty());
    for (auto& line : log) {
        EXPECT_EQ(line.find(token.kid), std::string::npos) << line;
        EXPECT_EQ(line.find(token.macKey), std::string::npos) << line;
    }
}

TEST_F(LoginServiceTest, StorageIsForTheOwnerOnly)
{
    Service();
    sdk->GetScript().QueueLoginAs("小张");
    Await(Service().Login());
    // The word `struct` is needed because `stat` is also the name of the function called below.
    struct stat info { };
    ASSERT_EQ(::stat(PlatformFolder().c_str(), &info), 0);
    // The mask strips the file type bits from `st_mode` and leaves the permissions: 0700 for the
    // folder, 0600 for each file.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    for (auto* name : { "accounts.json", "login.json" }) {
        ASSERT_EQ(::stat((PlatformFolder() / name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

TEST_F(LoginServiceTest, ADamagedLoginFileCountsAsNoLoginAndIsMovedAside)
{
    Service();
    sdk->GetScript().QueueLoginAs("小周");
    Await(Service().Login());
    // Cuts the JSON off in the middle of a key, as a write that was broken off might.
    std::ofstream(PlatformFolder() / "login.json") << "{\"openid\": \"abc\", \"tok";

    auto& restarted = RestartService();
    EXPECT_EQ(ErrorCode(restarted.GetStoredAccessToken()), PlatformError::NotLoggedIn);
    EXPECT_FALSE(std::filesystem::exists(PlatformFolder() / "login.json"));
    auto copies = EngineTests::FilesStartingWith(PlatformFolder(), "login.json.damaged-");
    ASSERT_EQ(copies.size(), 1u);
    // The copy keeps the damaged text byte for byte.
    EXPECT_EQ(ReadFile(copies[0].filename().c_str()), "{\"openid\": \"abc\", \"tok");
    EXPECT_EQ(CountLogLines("login.json cannot be read"), 1);
    // The accounts were not damaged: the account is still offered.
    auto pending = restarted.Login();
    // The first login was scripted, so this is the only sheet requested in the test.
    ASSERT_EQ(screens.loginRequests.size(), 1u);
    EXPECT_EQ(screens.loginRequests[0].accounts.size(), 1u);
}

TEST_F(LoginServiceTest, AnUnwritableFolderIsLoggedOnceAndLoginStillWorks)
{
    // A file where the folder should be: no permission trick that root would ignore.
    std::ofstream(PlatformFolder()) << "not a folder";
    // Comes after the file is in place, so the platform meets the blocked folder from its very
    // first access.
    Service();
    sdk->GetScript().QueueLoginAs("小陈");
    sdk->GetScript().QueueLoginAs("小林");
    Await(Service().Login());
    Service().Logout();
    Await(Service().Login());
    // Two logins and a logout all concern the blocked folder, yet only one line reports it.
    EXPECT_EQ(CountLogLines("cannot be written"), 1);
    // Served from memory, and by the second login, so the failed storage did not leave the first
    // account in place.
    EXPECT_EQ(Await(Service().FetchProfile()).name, "小林");
    // Nothing reached the disk, so the login ends with the platform that held it.
    EXPECT_EQ(ErrorCode(RestartService().GetStoredAccessToken()), PlatformError::NotLoggedIn);
}
