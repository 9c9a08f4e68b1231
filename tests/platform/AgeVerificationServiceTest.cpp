/*
 * Runs the age verification service inside a real PlatformSdk, with a hand-set clock, fake screens
 * and scripted answers, and checks the numeric codes handed to its callback. Service() builds the
 * SDK when there is none and registers a callback that appends to results; TakeCodes() runs a
 * frame so that waiting results are delivered, then empties the list. The SDK reads the time
 * through a function returning the fixture's now, so an assignment to it counts from the next
 * reading. The usual order is therefore to set the clock, start a verification, run a frame and
 * compare the codes.
 */
#include "platform/PlatformFixture.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>

using namespace Platform;
using PlatformTests::PlatformFixture;
using Identity = AgeVerificationService::Identity;

namespace {

class AgeVerificationServiceTest : public PlatformFixture {
protected:
    // May be called as often as a test likes: it builds and initialises the SDK once and
    // afterwards returns the same service. After sdk.reset() the next call builds a new SDK over
    // the same data folder, which is how the tests imitate a restart.
    AgeVerificationService& Service()
    {
        // Init belongs to the Restart made here. A test that calls Restart itself, for other
        // settings, skips this branch and has to register its own callback.
        if (!sdk) {
            Restart();
            sdk->GetAgeVerificationService().Init({ sdk->Settings().clientId, true },
                [this](int code, std::string message) { results.emplace_back(code, std::move(message)); });
        }
        return sdk->GetAgeVerificationService();
    }

    // The codes delivered so far, then forgets them.
    std::vector<int> TakeCodes()
    {
        // The frame comes first because results wait for the frame loop; without it a code just
        // produced would be missed.
        Frames();
        std::vector<int> codes;
        for (auto& [code, message] : results)
            codes.push_back(code);
        // Clearing makes each call report only what came since the last one, so an empty list
        // proves that nothing new was delivered.
        results.clear();
        return codes;
    }

    // The age is queued before the start, because a verification takes a waiting scripted answer
    // in place of opening the sheet. Service() comes before both, as sdk is null until then. Ages
    // are stored per user, so tests that need an unknown player pass another name.
    void VerifyAtAge(int years, const std::string& user = "player")
    {
        Service();
        sdk->GetScript().QueueVerificationAge(years);
        Service().StartVerification(user, Identity::BackendUser);
    }

    // In order of delivery. It belongs to the fixture, not to the SDK, so entries survive a
    // restart until they are cleared.
    std::vector<std::pair<int, std::string>> results;
};

using CodeList = std::vector<int>;

}

TEST_F(AgeVerificationServiceTest, TheDayTheHourAndTheAgeDecideWhetherThePlayerPlays)
{
    using std::chrono::year_month_day;
    struct Case {
        // Also used as the user name of the row, so it must differ between rows.
        const char* name;
        int age;
        LocalDateTime verifiedAt;
        // The player enters the game then, before the result arrives; none: not at all.
        std::optional<LocalDateTime> entersAt;
        // When the frames deliver the codes; none: at the last moment above.
        std::optional<LocalDateTime> deliveredAt;
        // Everything the row delivers, in order, within a single frame.
        CodeList codes;
        // The lower end of the age band, not the age: 12 gives 8, 16 gives 16. None skips the
        // check.
        std::optional<int> ageRange;
        std::optional<bool> inGame;
        // A holiday the settings name.
        std::optional<year_month_day> holiday;
    };
    const year_month_day octoberFirst { std::chrono::year(2024), std::chrono::month(10), std::chrono::day(1) };
    // 4 May 2024 is a Saturday and 1 October 2024 a Tuesday, so the last row needs its holiday for
    // the evening hour to open.
    const Case cases[] = {
        { "a minor passes on Friday evening", 12, At(2024, 5, 3, 20, 30), {}, {}, { 500 }, 8, {}, {} },
        { "a minor is refused on Monday evening", 16, At(2024, 5, 6, 20, 30), {}, {}, { 1030 }, 16, {}, {} },
        { "a minor entering outside the hour is refused at once", 15, At(2024, 5, 4, 20, 30), At(2024, 5, 4, 22, 0), {},
            { 500, 1030 }, {}, false, {} },
        { "an adult plays at any time without a limit", 18, At(2024, 5, 6, 9, 0), At(2024, 5, 6, 9, 0),
            At(2024, 5, 7, 3, 0), { 500 }, 18, true, {} },
        { "a holiday from the settings opens the evening hour", 10, At(2024, 10, 1, 20, 30), {}, {}, { 500 }, {}, {},
            octoberFirst },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = PlatformSettings::Defaults();
        // The holiday must be in the settings before Restart, which passes them to the new SDK's
        // constructor.
        if (c.holiday)
            settings.holidays.push_back(*c.holiday);
        results.clear();
        Restart(settings);
        sdk->GetAgeVerificationService().Init({ settings.clientId, false },
            [this](int code, std::string message) { results.emplace_back(code, message); });
        now = c.verifiedAt;
        // Each case its own player, so that no age stored by an earlier one answers.
        VerifyAtAge(c.age, c.name);
        // Entering comes before the frame that delivers the verification's result. In the row for
        // age 15 the 500 was decided at 20:30 and stays 500 although it is delivered at 22:00;
        // entering at 22:00 then adds the 1030.
        if (c.entersAt) {
            now = *c.entersAt;
            Service().EnterGame();
        }
        // For the adult the frame runs at 03:00 the next morning, long past the evening hour, and
        // must still bring nothing but the 500.
        if (c.deliveredAt)
            now = *c.deliveredAt;
        EXPECT_EQ(TakeCodes(), c.codes);
        if (c.ageRange) {
            EXPECT_EQ(Service().AgeRange(), *c.ageRange);
        }
        if (c.inGame) {
            EXPECT_EQ(Service().IsInGame(), *c.inGame);
        }
    }
}

TEST_F(AgeVerificationServiceTest, AMinorsHourEndsWith1050AfterEnteringTheGame)
{
    now = At(2024, 5, 4, 20, 15);
    VerifyAtAge(9);
    EXPECT_EQ(TakeCodes(), CodeList { 500 });
    Service().EnterGame();
    // The limit is a time of day, not a duration: the player entered at 20:15 and is stopped at
    // 21:00, after 45 minutes. One minute earlier nothing happens.
    now = At(2024, 5, 4, 20, 59);
    EXPECT_EQ(TakeCodes(), CodeList {});
    now = At(2024, 5, 4, 21, 0);
    EXPECT_EQ(TakeCodes(), CodeList { 1050 });
    EXPECT_FALSE(Service().IsInGame());
    // Another frame at the same time brings no second 1050, since the first one also took the
    // player out of the game.
    EXPECT_EQ(TakeCodes(), CodeList {});
}

TEST_F(AgeVerificationServiceTest, AMinorWhoLeftTheGameIsNotStoppedAgain)
{
    now = At(2024, 5, 4, 20, 15);
    VerifyAtAge(9);
    Service().EnterGame();
    // Entering and leaving both happen before any frame. The frame at 21:05 then delivers the
    // waiting 500, but no 1050, because the limit applies to a player who is in the game.
    Service().LeaveGame();
    now = At(2024, 5, 4, 21, 5);
    EXPECT_EQ(TakeCodes(), CodeList { 500 });
}

TEST_F(AgeVerificationServiceTest, TheAgeRangeIsUnknownUntilVerified)
{
    Service();
    EXPECT_EQ(Service().AgeRange(), -1);
    Service().StartVerification("player", Identity::PlatformAccount);
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(screens.realNameRequests.size(), 1u);
    EXPECT_TRUE(screens.realNameRequests[0].showSwitchAccount);
    EXPECT_EQ(Service().AgeRange(), -1);
}

TEST_F(AgeVerificationServiceTest, TheRealNameSheetRefusesAnEmptyNameAndImpossibleDates)
{
    Service().StartVerification("player", Identity::PlatformAccount);
    struct Case {
        std::string name;
        int year, month, day;
        std::string message;
    };
    // The fixture's clock stands at 3 May 2024, so the last row is a birth date of tomorrow. 2023
    // is no leap year, which rules out 29 February. Year 0 is a valid date to std::chrono and
    // needs a rule of its own.
    const Case cases[] = {
        { "", 2000, 1, 1, "请输入真实姓名" },
        { "  ", 2000, 1, 1, "请输入真实姓名" },
        { "张三", 2023, 2, 29, "请输入有效的出生日期" },
        { "张三", 2000, 13, 1, "请输入有效的出生日期" },
        { "张三", 2000, 4, 31, "请输入有效的出生日期" },
        { "张三", 0, 1, 1, "请输入有效的出生日期" },
        { "张三", 2024, 5, 4, "出生日期不能晚于今天" },
    };
    for (auto& c : cases)
        EXPECT_EQ(screens.SubmitRealName(c.name, c.year, c.month, c.day), c.message) << c.name << " " << c.year;
    // A refused answer ends nothing: no code is delivered and the same sheet takes the next
    // answer.
    EXPECT_EQ(TakeCodes(), CodeList {});
    // Today is the latest birth date allowed. It gives age 0, and on a Friday at 20:30 a minor
    // passes.
    EXPECT_EQ(screens.SubmitRealName("张三", 2024, 5, 3), "");
    EXPECT_EQ(TakeCodes(), CodeList { 500 });
    EXPECT_EQ(Service().AgeRange(), 0);
}

TEST_F(AgeVerificationServiceTest, TheSheetsButtonsGiveTheirCodes)
{
    const std::pair<RealNameSheetAction, int> cases[] = {
        { RealNameSheetAction::Close, 9002 },
        { RealNameSheetAction::SwitchAccount, 1001 },
        { RealNameSheetAction::Leave, 1000 },
    };
    // Each button ends its verification, so the next round opens a new sheet for the same player.
    // None of them yields an age, and the range stays -1.
    for (auto& [action, code] : cases) {
        Service().StartVerification("player", Identity::BackendUser);
        EXPECT_EQ(screens.PressRealName(action), "");
        EXPECT_EQ(TakeCodes(), CodeList { code });
        EXPECT_EQ(Service().AgeRange(), -1);
    }
}

TEST_F(AgeVerificationServiceTest, ScriptedSheetOutcomesGiveTheirCodesWithoutASheet)
{
    Service();
    sdk->GetScript().QueueVerificationClose();
    sdk->GetScript().QueueVerificationSwitchAccount();
    sdk->GetScript().QueueVerificationLeave();
    sdk->GetScript().QueueVerificationBirthDate(
        { std::chrono::year(2010), std::chrono::month(1), std::chrono::day(1) });
    // Each start takes the next outcome from the queue, first in, first out, even though no frame
    // runs in between. All four codes then arrive in one frame.
    for (int i = 0; i < 4; ++i)
        Service().StartVerification("player", Identity::BackendUser);
    EXPECT_EQ(TakeCodes(), (CodeList { 9002, 1001, 1000, 500 }));
    EXPECT_TRUE(screens.realNameRequests.empty());
    // Born on 1 January 2010, the player is 14 on 3 May 2024 and falls into the band from 8.
    EXPECT_EQ(Service().AgeRange(), 8);
}

TEST_F(AgeVerificationServiceTest, AVerifiedPlayerPassesAfterARestartWithoutTheSheet)
{
    Service().StartVerification("player", Identity::PlatformAccount);
    screens.SubmitRealName("李四", 2007, 1, 1);
    EXPECT_EQ(TakeCodes(), CodeList { 500 });

    sdk.reset();
    // The stored age is not used on its own: the range stays unknown until a verification names
    // the player.
    EXPECT_EQ(Service().AgeRange(), -1);
    Service().StartVerification("player", Identity::PlatformAccount);
    EXPECT_EQ(TakeCodes(), CodeList { 500 });
    // The fake screens outlive the SDK, so this counts the sheets of both runs: the second run
    // opened none. The birth date of 1 January 2007 gives 17, hence the band from 16.
    EXPECT_EQ(screens.realNameRequests.size(), 1u);
    EXPECT_EQ(Service().AgeRange(), 16);
    // The same identifier as a game user is someone else.
    Service().StartVerification("player", Identity::BackendUser);
    EXPECT_EQ(screens.realNameRequests.size(), 2u);
}

TEST_F(AgeVerificationServiceTest, StartingAgainWhileTheSheetIsOpenJoinsIt)
{
    Service().StartVerification("player", Identity::PlatformAccount);
    Service().StartVerification("player", Identity::PlatformAccount);
    EXPECT_EQ(screens.realNameRequests.size(), 1u);
    screens.SubmitRealName("王五", 1990, 6, 1);
    // Two starts share one sheet and give one code, not one each.
    EXPECT_EQ(TakeCodes(), CodeList { 500 });
}

TEST_F(AgeVerificationServiceTest, AnotherPlayersVerificationDropsTheOpenSheet)
{
    Service().StartVerification("first", Identity::BackendUser);
    // A copy of the fake screens taken while the first sheet is open. It still answers that sheet
    // after the second start has replaced it in screens.
    auto firstAnswer = screens;
    Service().StartVerification("second", Identity::BackendUser);
    EXPECT_EQ(screens.realNameHides, 1);
    // The late answer gets no complaint, but it has no effect either: no code follows, and the age
    // is not taken for the second player.
    EXPECT_EQ(firstAnswer.SubmitRealName("赵六", 1990, 6, 1), "");
    EXPECT_EQ(TakeCodes(), CodeList {});
    EXPECT_EQ(Service().AgeRange(), -1);
}

TEST_F(AgeVerificationServiceTest, ResultsArriveInTheFrameLoopNotInsideTheCall)
{
    VerifyAtAge(30);
    // No frame has run yet. A delivery inside the call would run the game's callback before
    // StartVerification had returned.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(TakeCodes(), CodeList { 500 });
}

TEST_F(AgeVerificationServiceTest, AScriptedCallbackArrivesAtTheNextFrame)
{
    Service();
    sdk->GetScript().QueueCallback(1050, "时长限制");
    EXPECT_TRUE(results.empty());
    Frames();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (std::pair<int, std::string> { 1050, "时长限制" }));
}

TEST_F(AgeVerificationServiceTest, WithoutScreensOrScriptVerificationReportsAnInternalError)
{
    Service();
    // Must come after Service(), because the Restart in there sets the fixture's screens.
    sdk->SetScreens(nullptr);
    Service().StartVerification("player", Identity::BackendUser);
    EXPECT_EQ(TakeCodes(), CodeList { -1 });
}

TEST_F(AgeVerificationServiceTest, AVerificationIsRunningUntilItsResultArrives)
{
    struct Case {
        const char* what;
        std::function<void()> start;
        // The player's answer on the sheet, a few frames after the start; none without a sheet.
        std::function<void()> answer;
        int code;
    };
    const Case cases[] = {
        { "a scripted age", [this] { sdk->GetScript().QueueVerificationAge(30); }, nullptr, 500 },
        { "the sheet submitted", [] {}, [this] { screens.SubmitRealName("王五", 1990, 6, 1); }, 500 },
        { "the sheet closed", [] {}, [this] { screens.PressRealName(RealNameSheetAction::Close); }, 9002 },
        { "a scripted close", [this] { sdk->GetScript().QueueVerificationClose(); }, nullptr, 9002 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset drops the SDK but not the data folder. Ages stored by earlier rows remain,
        // which is why each row verifies under its own name: otherwise the age of 30 from the
        // first row would answer the second without a sheet.
        sdk.reset();
        results.clear();
        Service();
        EXPECT_FALSE(Service().IsVerifying());
        c.start();
        Service().StartVerification(c.what, Identity::BackendUser);
        EXPECT_TRUE(Service().IsVerifying());
        // An open sheet keeps the verification running through any of these frames. A scripted
        // result is delivered during them and waits in results for TakeCodes.
        Frames(3);
        if (c.answer) {
            EXPECT_TRUE(Service().IsVerifying());
            c.answer();
        }
        EXPECT_EQ(TakeCodes(), CodeList { c.code });
        EXPECT_FALSE(Service().IsVerifying());
    }
}

TEST_F(AgeVerificationServiceTest, EndingThePlayerForgetsTheAgeAndDropsWhatIsOnItsWay)
{
    VerifyAtAge(30);
    EXPECT_EQ(TakeCodes(), CodeList { 500 });
    EXPECT_EQ(Service().AgeRange(), 18);
    Service().EndCurrentPlayer();
    EXPECT_EQ(Service().AgeRange(), -1);

    // A result still on its way belongs to the player who is gone.
    VerifyAtAge(30);
    // No frame has run since the start, so the 500 is still waiting and must be dropped together
    // with the running state.
    Service().EndCurrentPlayer();
    EXPECT_FALSE(Service().IsVerifying());
    EXPECT_EQ(TakeCodes(), CodeList {});

    // So does an open sheet.
    Service().StartVerification("stranger", Identity::BackendUser);
    Service().EndCurrentPlayer();
    EXPECT_EQ(screens.realNameHides, 1);
    EXPECT_FALSE(Service().IsVerifying());
    EXPECT_EQ(TakeCodes(), CodeList {});

    // The stored age comes back with the next verification of the player.
    Service().StartVerification("player", Identity::BackendUser);
    // The stored age is known as soon as the verification starts, while the code still waits for a
    // frame. EndCurrentPlayer thus forgets the current player, not what was stored for them.
    EXPECT_EQ(Service().AgeRange(), 18);
    EXPECT_EQ(TakeCodes(), CodeList { 500 });
}

TEST_F(AgeVerificationServiceTest, ALogoutOrANewLoginEndsTheCurrentPlayer)
{
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    const Case cases[] = {
        { "plain logout", [this] { sdk->GetLoginService().Logout(); } },
        { "backend logout", [this] { sdk->GetBackendUserService().Logout(); } },
        { "plain login",
            [this] {
                // Scripted so that the login ends by itself within the ten frames that Await
                // allows.
                sdk->GetScript().QueueLoginAs("小红");
                Await(sdk->GetLoginService().Login());
            } },
        { "backend login",
            [this] {
                sdk->GetScript().QueueLoginAs("小红");
                Await(sdk->GetBackendUserService().LoginWithPlatformAccount());
            } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        sdk.reset();
        results.clear();
        Service();
        auto& settings = sdk->Settings();
        sdk->GetLoginService().Init(settings.clientId);
        sdk->GetBackendUserService().Init({ settings.clientId, settings.clientToken, settings.serverUrl });
        VerifyAtAge(30);
        EXPECT_EQ(TakeCodes(), CodeList { 500 });
        // Without a known age here, the -1 after the end would prove nothing.
        ASSERT_EQ(Service().AgeRange(), 18);
        c.end();
        EXPECT_EQ(Service().AgeRange(), -1);
    }
}
