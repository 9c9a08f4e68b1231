/*
 * Pins the exact JSON text of the account records and reads such text back into fresh objects.
 * Comparing whole strings fixes member names, their order and the number format together, so
 * renaming or reordering a reflected field fails here.
 */
#include "Account/AccountBean.h"
#include "Tool/JsonTool.h"
#include "engine/Runtime/Application.h"
#include "engine/Serialization/JsonRecord.h"

#include <filesystem>
#include <gtest/gtest.h>

using Account::AccountBean;
using Account::NetAccountData;

TEST(AccountRecordFile, StoredAchievementsRoundTripInTheirExactShape)
{
    NetAccountData net;
    net.Gold = 245.5f;
    Achieve::AchieveData first;
    first.id = 3;
    first.progress = { std::make_shared<Achieve::ProgressData>("Spin", 10) };
    first.progress[0]->CurrentValue = 4;
    // The second entry is left at its defaults to show that it is written in full, with id 0 and
    // an empty list, and not skipped.
    net.AchieveDatas = { first, Achieve::AchieveData {} };
    auto text = Engine::JsonRecord::Write(net);
    EXPECT_EQ(text,
        R"({"Gold":245.5,"Physical":1000.0,"AchieveDatas":[{"id":3,"progress":[{"Name":"Spin","MaxValue":10,"CurrentValue":4}],"isGetReward":false},{"id":0,"progress":[],"isGetReward":false}]})");
    NetAccountData back;
    ASSERT_FALSE(Engine::JsonRecord::Read(text, "NetAccountData.json", back).IsError());
    // Writing the copy again compares every written field at once.
    EXPECT_EQ(Engine::JsonRecord::Write(back), text);
    ASSERT_EQ(back.AchieveDatas.size(), 2u);
    EXPECT_EQ(back.AchieveDatas[0].progress[0]->CurrentValue, 4);
}

TEST(AccountRecordFile, WholeBeanWritesBothHalvesAndABareOneNeither)
{
    AccountBean bean;
    // A null half is left out of the text entirely; it is not written as null.
    EXPECT_EQ(Engine::JsonRecord::Write(bean), R"({"isDirty":false})");
    bean.LocalData = std::make_shared<Account::LocalAccountData>();
    bean.NetData = std::make_shared<NetAccountData>();
    EXPECT_EQ(Engine::JsonRecord::Write(bean),
        R"({"LocalData":{"SoundVolume":0.0,"MusicActive":false,"LastRecoverPhysicalTime":0,"GetEnterGameRewardTime":0},"NetData":{"Gold":1000.0,"Physical":1000.0,"AchieveDatas":[]},"isDirty":false})");
    AccountBean back;
    // Reading accepts an explicit null, which leaves the pointer null, while an object creates the
    // half. The absent isDirty is no error.
    ASSERT_FALSE(Engine::JsonRecord::Read(R"({"LocalData":null,"NetData":{"Gold":5}})", "bean", back).IsError());
    EXPECT_EQ(back.LocalData, nullptr);
    ASSERT_NE(back.NetData, nullptr);
    EXPECT_EQ(back.NetData->Gold, 5);
}
