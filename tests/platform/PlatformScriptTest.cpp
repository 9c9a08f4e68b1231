/*
 * Checks the text lines that steer the platform in automation: which are accepted, what they
 * queue, and how a scripted clock and age act on a running SDK. A PlatformScript works alone,
 * where the tests take the queued entries themselves, or through the SDK, where the services
 * consume them. In the second case frames have to run, since they move the clock and deliver the
 * codes.
 */
#include "platform/PlatformFixture.h"

using namespace Platform;
using PlatformTests::PlatformFixture;

namespace {

class PlatformScriptTest : public PlatformFixture { };

// What is wrong with a line, or nothing.
std::string ErrorOf(const Engine::ErrorOr<void>& done)
{
    return done.IsError() ? done.GetError().Message() : std::string();
}

}

TEST_F(PlatformScriptTest, AutomationLinesAreCheckedWordForWord)
{
    struct Case {
        const char* line;
        bool valid;
    };
    // A nickname may contain spaces, while a command without arguments refuses extra words.
    // Numbers and dates are checked for sense too: 28 February 2010 passes, 30 February does not.
    const Case cases[] = {
        { "platform login-as 小明", true },
        { "platform login-as 小 明", true },
        { "platform login-as", false },
        { "platform login-cancel", true },
        { "platform login-cancel now", false },
        { "platform login-error 80010", true },
        { "platform login-error 80010 账号被封禁", true },
        { "platform login-error x", false },
        { "platform age 16", true },
        { "platform age -1", false },
        { "platform age sixteen", false },
        { "platform birth 2010-02-28", true },
        { "platform birth 2010-02-30", false },
        { "platform verify-close", true },
        { "platform verify-switch", true },
        { "platform verify-leave", true },
        { "platform callback 1050", true },
        { "platform callback", false },
        { "platform clock 2024-05-04 20:30", true },
        { "platform clock tomorrow", false },
        { "platform reset", true },
        { "platform dance", false },
        { "click /UI/Start", false },
    };
    for (auto& c : cases) {
        PlatformScript script;
        EXPECT_EQ(!script.Execute(c.line).IsError(), c.valid) << c.line;
    }
}

TEST_F(PlatformScriptTest, LinesQueueWhatTheyName)
{
    PlatformScript script;
    // The spaces at the end are cut off, the one inside the nickname stays.
    EXPECT_EQ(ErrorOf(script.Execute("platform login-as 小 明  ")), "");
    EXPECT_EQ(ErrorOf(script.Execute("platform login-error 80010 账号被封禁")), "");
    EXPECT_EQ(ErrorOf(script.Execute("platform age 16")), "");
    auto login = script.TakeLogin();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->kind, PlatformScript::Login::Kind::LoginAs);
    EXPECT_EQ(login->nickname, "小 明");
    // Logins come out in the order they were queued. Ages wait in a queue of their own, so the
    // third TakeLogin finds nothing although an age is still waiting.
    login = script.TakeLogin();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->code, 80010);
    EXPECT_EQ(login->message, "账号被封禁");
    EXPECT_FALSE(script.TakeLogin());
    auto verification = script.TakeVerification();
    ASSERT_TRUE(verification);
    EXPECT_EQ(verification->years, 16);
    EXPECT_EQ(ErrorOf(script.Execute("platform reset")), "");
    EXPECT_FALSE(script.TakeVerification());
}

TEST_F(PlatformScriptTest, AScriptedClockRunsOnWithTheEngineClock)
{
    Restart();
    ASSERT_EQ(ErrorOf(sdk->GetScript().Execute("platform clock 2024-05-04 20:59")), "");
    EXPECT_EQ(sdk->Now(), At(2024, 5, 4, 20, 59));
    // 61 ticks of one second lead from 20:59:00 to 21:00:01. The fixture's own clock is not moved
    // and no longer counts.
    for (int i = 0; i < 61; ++i)
        player.Tick(1.0);
    EXPECT_EQ(sdk->Now(), At(2024, 5, 4, 21, 0).AddCalendarSeconds(1));
}

TEST_F(PlatformScriptTest, AScriptedMinorsEveningEndsWithTheTimeLimit)
{
    Restart();
    std::vector<int> codes;
    auto& verification = sdk->GetAgeVerificationService();
    verification.Init({ sdk->Settings().clientId, false }, [&codes](int code, std::string) { codes.push_back(code); });
    for (auto* line : { "platform clock 2024-05-04 20:59", "platform age 16" })
        ASSERT_EQ(ErrorOf(sdk->GetScript().Execute(line)), "") << line;
    verification.StartVerification("player", AgeVerificationService::Identity::PlatformAccount);
    // This frame delivers the 500 before the player enters.
    Frames();
    verification.EnterGame();
    // 60 times 61 frames of a sixtieth of a second are 61 seconds, just enough to pass from 20:59
    // over the limit at 21:00.
    Frames(60 * 61);
    EXPECT_EQ(codes, (std::vector<int> { 500, 1050 }));
}
