/*
 * Pins down the two ways a bean gets its counters: made new from its conditions, or taken over
 * from a given list as the very same objects.
 */
#include "Achieve/AchieveBean.h"

#include <gtest/gtest.h>

using Achieve::AchieveBean;
using Achieve::ProgressData;

TEST(AchieveBean, InitProgressMakesFreshCountersInConditionOrder)
{
    AchieveBean bean;
    bean.InitProgress();
    EXPECT_TRUE(bean.Progress.empty());
    bean.Condition = { { "Spin", 10 }, { "Spin", 20 } };
    // A used counter from before; two conditions must leave two counters, so the list is replaced,
    // not extended.
    bean.Progress = { std::make_shared<ProgressData>("Old", 1) };
    bean.Progress[0]->CurrentValue = 1;
    bean.InitProgress();
    ASSERT_EQ(bean.Progress.size(), 2u);
    EXPECT_EQ(bean.Progress[0]->Name, "Spin");
    EXPECT_EQ(bean.Progress[0]->MaxValue, 10);
    EXPECT_EQ(bean.Progress[1]->MaxValue, 20);
    EXPECT_EQ(bean.Progress[0]->CurrentValue, 0);
}

TEST(AchieveBean, LoadProgressSharesTheGivenCounters)
{
    AchieveBean bean;
    std::vector<std::shared_ptr<ProgressData>> stored { std::make_shared<ProgressData>("Win", 5) };
    bean.LoadProgress(stored);
    // Changed on one side and read on the other, in both directions.
    stored[0]->CurrentValue = 3;
    EXPECT_EQ(bean.Progress[0]->CurrentValue, 3);
    bean.Progress[0]->CurrentValue = 4;
    EXPECT_EQ(stored[0]->CurrentValue, 4);
    bean.LoadProgress({});
    EXPECT_TRUE(bean.Progress.empty());
}
