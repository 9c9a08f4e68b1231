/*
 * Checks the link between the player's live values and the account record behind them. Values are
 * read from the record once, when UserData is built; from then on each write to Gold or Physical
 * goes through to the net half and sets isDirty. Without a record the values stand alone at 1000.
 */
#include "Game/UserData.h"

#include <gtest/gtest.h>
#include <memory>

using Game::UserData;

namespace {

std::shared_ptr<Account::AccountBean> Record(float gold, float physical)
{
    auto bean = std::make_shared<Account::AccountBean>();
    bean->LocalData = std::make_shared<Account::LocalAccountData>();
    bean->NetData = std::make_shared<Account::NetAccountData>();
    bean->NetData->Gold = gold;
    bean->NetData->Physical = physical;
    return bean;
}

}

TEST(UserDataTest, UnboundValuesStartAt1000)
{
    UserData userData;
    EXPECT_EQ(userData.Gold.Value(), 1000);
    EXPECT_EQ(userData.Physical.Value(), 1000);
}

TEST(UserDataTest, BindingReadsTheRecordAndEachWriteIsStoredAndMarksItDirty)
{
    auto bean = Record(250, 40);
    UserData userData(bean);
    EXPECT_EQ(userData.Gold.Value(), 250);
    EXPECT_EQ(userData.Physical.Value(), 40);
    EXPECT_FALSE(bean->isDirty) << "binding itself changes nothing";

    userData.Gold.SetValue(245);
    EXPECT_EQ(bean->NetData->Gold, 245);
    EXPECT_EQ(bean->NetData->Physical, 40);
    EXPECT_TRUE(bean->isDirty);

    // Cleared by hand, so that the check below can only pass if the second write sets the flag
    // again.
    bean->isDirty = false;
    // A negative amount is stored as it is, not raised to zero.
    userData.Physical.SetValue(-3.5f);
    EXPECT_EQ(bean->NetData->Physical, -3.5f);
    EXPECT_TRUE(bean->isDirty);
}

TEST(UserDataTest, WritingTheValueAlreadyHeldStillMarksTheRecordDirty)
{
    struct Case {
        const char* name;
        // A pointer to member lets one loop run the same check on both values.
        Core::ParameterAttribute<float> UserData::*value;
        float held;
    };
    for (const Case& c : { Case { "gold", &UserData::Gold, 250 }, Case { "stamina", &UserData::Physical, 40 } }) {
        SCOPED_TRACE(c.name);
        auto bean = Record(250, 40);
        UserData userData(bean);
        (userData.*c.value).SetValue(c.held);
        EXPECT_TRUE(bean->isDirty);
    }
}

TEST(UserDataTest, TheRecordIsReadOnlyOnce)
{
    auto bean = Record(250, 40);
    UserData userData(bean);
    // Changed behind the back of userData, which keeps the 250 it copied when it was built.
    bean->NetData->Gold = 9;
    EXPECT_EQ(userData.Gold.Value(), 250);
}

TEST(UserDataTest, ARecordWithoutNetHalfGetsANewAccountOneThatKeepsTheWrites)
{
    auto bean = Record(0, 0);
    // Drops the half that holds the zeros, so the 1000 below can only come from the newly made
    // one.
    bean->NetData.reset();
    UserData userData(bean);
    // The new half is put into the caller's record itself, which is why later writes can be seen
    // through bean.
    ASSERT_TRUE(bean->NetData);
    EXPECT_EQ(userData.Gold.Value(), 1000);
    userData.Physical.SetValue(990);
    EXPECT_EQ(bean->NetData->Physical, 990);
    EXPECT_TRUE(bean->isDirty);
}
