#include "Account/AccountBean.h"
#include "game/UI/GameScreenFixture.h"

#include <memory>

namespace GameScreenTests {
namespace {

// The game screen over a bound record, as after entering the game: what a round counts lands in the record's
// statistics in the same frame as the gold it moves, so one save holds both.
class UIGameStatisticsTest : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        if (HasFatalFailure())
            return;
        record = std::make_shared<Account::AccountBean>();
        record->NetData = std::make_shared<Account::NetAccountData>();
        record->LocalData = std::make_shared<Account::LocalAccountData>();
        main->SetUserData(record);
    }

    const Account::Statistics& Statistics() const { return *record->StatisticsData; }
    // The statistics tell what the record's gold says the rounds did.
    void ExpectAgreement(float startGold) const
    {
        EXPECT_DOUBLE_EQ(Statistics().Net(), static_cast<double>(record->NetData->Gold) - startGold);
        EXPECT_DOUBLE_EQ(static_cast<double>(Statistics().Rounds), 1000.0 - record->NetData->Physical);
    }

    std::shared_ptr<Account::AccountBean> record;
};

TEST_F(UIGameStatisticsTest, ARoundCountsAtItsBetAndItsWinWhenItIsCredited)
{
    OpenGame(Level({ 20 }, 2, "果园"));
    double start = Now();
    record->isDirty = false;
    game->DoOnce();
    EXPECT_TRUE(record->isDirty);
    EXPECT_EQ(Statistics().Rounds, 1);
    EXPECT_EQ(Statistics().GoldBet, 2);
    EXPECT_EQ(Statistics().GoldWon, 0) << "not yet credited";
    ExpectAgreement(1000);

    RunUntil(start, 6);
    EXPECT_EQ(Statistics().RoundsWon, 1);
    EXPECT_EQ(Statistics().GoldWon, 40);
    EXPECT_EQ(Statistics().BiggestWin, 40);
    ASSERT_TRUE(Statistics().FindLevel("果园"));
    EXPECT_EQ(Statistics().FindLevel("果园")->Rounds, 1);
    EXPECT_EQ(main->UserData->Session().GoldWon, 40) << "the session counts alike";
    ExpectAgreement(1000);
}

TEST_F(UIGameStatisticsTest, RefusedRoundsCountNothingAndARoundCutShortByLeavingCountsItsWin)
{
    OpenGame(Level({ 20 }), 0);
    game->DoOnce();
    Frames(2);
    EXPECT_EQ(Statistics().Rounds, 0) << "out of gold";

    OpenGame(Level({ 20 }), 1000);
    double start = Now();
    game->Auto();
    RunUntil(start, 3);
    PressBack();
    PressBack();
    EXPECT_EQ(Statistics().Rounds, 1);
    EXPECT_EQ(Statistics().GoldWon, 20) << "credited when the screen was hidden";
    ExpectAgreement(1000);
}

}
}
