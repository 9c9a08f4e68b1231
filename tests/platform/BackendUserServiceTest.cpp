/*
 * Logs platform accounts in to the backend user service and checks which user it reports after a
 * login, a restart and a logout, and what it makes of a damaged or foreign session file. The
 * script answers the login, `Await` runs frames until the task ends, and `RestartService` drops
 * the platform so that the next answer has to come from `backend-user.json`. The session token in
 * that file must not show up in the log.
 */
#include "engine/Runtime/FileShapes.h"
#include "platform/PlatformFixture.h"

#include <fstream>
#include <nlohmann/json.hpp>

using namespace Platform;
using PlatformTests::PlatformFixture;

namespace {

class BackendUserServiceTest : public PlatformFixture {
protected:
    BackendUserService& Service()
    {
        if (!sdk) {
            Restart();
            auto& settings = sdk->Settings();
            sdk->GetBackendUserService().Init({ settings.clientId, settings.clientToken, settings.serverUrl });
        }
        return sdk->GetBackendUserService();
    }

    BackendUserService& RestartService()
    {
        sdk.reset();
        return Service();
    }

    // Needs a login on disk. `at` throws when the key is missing, so a changed file format fails
    // the test instead of yielding an empty token.
    std::string StoredSessionToken()
    {
        std::ifstream in(PlatformFolder() / "backend-user.json");
        return nlohmann::json::parse(in).at("sessionToken").get<std::string>();
    }
};

}

TEST_F(BackendUserServiceTest, LoginGivesAUserWithTheAccountsNicknameAndKeepsIt)
{
    Service();
    sdk->GetScript().QueueLoginAs("小美");
    auto user = Await(Service().LoginWithPlatformAccount());
    EXPECT_FALSE(user.ObjectId().empty());
    EXPECT_EQ(user.Attribute("nickname"), "小美");
    EXPECT_FALSE(user.Attribute("avatar").empty());
    EXPECT_EQ(user.Attribute("missing"), "");

    auto current = Await(RestartService().GetCurrentUser());
    ASSERT_TRUE(current);
    EXPECT_EQ(current->ObjectId(), user.ObjectId());

    Service().Logout();
    // The logout has to reach the memory and the file: this asks the running service, the next
    // line one that starts from the disk.
    EXPECT_FALSE(Await(Service().GetCurrentUser()));
    EXPECT_FALSE(Await(RestartService().GetCurrentUser()));
}

TEST_F(BackendUserServiceTest, TheSameAccountIsTheSameUserAtEveryLogin)
{
    Service();
    // The same nickname twice means the same account, so the user's identifier has to hang on the
    // account and not on the single login.
    sdk->GetScript().QueueLoginAs("小美");
    sdk->GetScript().QueueLoginAs("小美");
    auto first = Await(Service().LoginWithPlatformAccount());
    Service().Logout();
    auto second = Await(Service().LoginWithPlatformAccount());
    EXPECT_EQ(first.ObjectId(), second.ObjectId());
}

TEST_F(BackendUserServiceTest, TheSessionTokenStaysOutOfTheTextFormAndTheLog)
{
    Service();
    sdk->GetScript().QueueLoginAs("小美");
    auto user = Await(Service().LoginWithPlatformAccount());
    auto session = StoredSessionToken();
    // `find` would report an empty token in every line, and the loop below would fail for the
    // wrong reason.
    ASSERT_FALSE(session.empty());
    // The text forms join the captured log, so one loop checks both for the token.
    log.push_back(user.ToString());
    auto current = Await(RestartService().GetCurrentUser());
    log.push_back(current->ToString());
    Service().Logout();

    EXPECT_NE(user.ToString().find(user.ObjectId()), std::string::npos);
    EXPECT_NE(user.ToString().find("小美"), std::string::npos);
    for (auto& line : log)
        EXPECT_EQ(line.find(session), std::string::npos) << line;
}

TEST_F(BackendUserServiceTest, CancelAndRefusalEndTheLoginWithTheirCodes)
{
    Service();
    sdk->GetScript().QueueLoginCancel();
    sdk->GetScript().QueueLoginError(-1, "网络错误");
    EXPECT_EQ(ErrorCode(Service().LoginWithPlatformAccount()), PlatformError::Cancelled);
    // Outcomes are used in the order they were queued, and the scripted -1 comes through
    // unchanged.
    EXPECT_EQ(ErrorCode(Service().LoginWithPlatformAccount()), -1);
    EXPECT_FALSE(Await(Service().GetCurrentUser()));
}

TEST_F(BackendUserServiceTest, AConfigurationOfTheWrongFormLeavesTheServiceUnusable)
{
    // Not `Service()`, which would already initialize the service with valid values.
    Restart();
    auto& settings = sdk->Settings();
    auto& service = sdk->GetBackendUserService();
    service.Init({ settings.clientId, "short", settings.serverUrl });
    EXPECT_FALSE(service.IsInitialized());
    // The log names the setting at fault but must not print its value.
    EXPECT_EQ(CountLogLines("client token"), 1);
    EXPECT_EQ(CountLogLines("short"), 0);
    EXPECT_EQ(ErrorCode(service.GetCurrentUser()), PlatformError::NotInitialized);
    // The same values that `Service()` uses are refused once the region is `Global`.
    service.Init({ settings.clientId, settings.clientToken, settings.serverUrl, BackendRegion::Global });
    EXPECT_FALSE(service.IsInitialized());
}

TEST_F(BackendUserServiceTest, ADamagedSessionFileCountsAsNoUserAndIsMovedAside)
{
    // Cut-off JSON, an array, a missing token, a number as token and an empty `openid`: text that
    // parses can count as damaged too.
    for (const char* text : { R"({"openid": "abc", "sess)", R"(["abc"])", R"({"openid": "abc"})",
             R"({"openid": "abc", "sessionToken": 7})", R"({"openid": "", "sessionToken": "abc"})" }) {
        SCOPED_TRACE(text);
        Service();
        sdk->GetScript().QueueLoginAs("小美");
        Await(Service().LoginWithPlatformAccount());
        // The temporary stream closes at the end of the statement, so the restarted service finds
        // the whole text on disk.
        std::ofstream(PlatformFolder() / "backend-user.json") << text;

        EXPECT_FALSE(Await(RestartService().GetCurrentUser()));
        EXPECT_FALSE(std::filesystem::exists(PlatformFolder() / "backend-user.json"));
        auto copies = EngineTests::FilesStartingWith(PlatformFolder(), "backend-user.json.damaged-");
        ASSERT_EQ(copies.size(), 1u);
        // Cleared away so that the next case again finds exactly one copy.
        std::filesystem::remove(copies[0]);
        Service().Logout();
    }
}

TEST_F(BackendUserServiceTest, ASessionOfAnotherServerIsNoUserButIsNotDamaged)
{
    Service();
    sdk->GetScript().QueueLoginAs("小美");
    Await(Service().LoginWithPlatformAccount());
    std::ifstream in(PlatformFolder() / "backend-user.json");
    auto stored = nlohmann::json::parse(in);
    // The file stays well formed and complete; only the server differs. It therefore has to remain
    // in place, without a damaged copy beside it.
    stored["serverUrl"] = "https://elsewhere.example";
    std::ofstream(PlatformFolder() / "backend-user.json") << stored.dump(2);

    EXPECT_FALSE(Await(RestartService().GetCurrentUser()));
    EXPECT_TRUE(std::filesystem::exists(PlatformFolder() / "backend-user.json"));
    EXPECT_TRUE(EngineTests::FilesStartingWith(PlatformFolder(), "backend-user.json.damaged-").empty());
}
