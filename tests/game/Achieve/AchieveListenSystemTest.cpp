/*
 * Drives the achievement counters through key broadcasts and checks what they hold and what
 * reaches the log. Achievements are filed under the keys of their conditions, so a broadcast finds
 * them by key, first runs the subscribers of that key and then adds its value to the matching
 * counters. Log lines are compared whole and in order, so a changed wording or an added line fails
 * here. The component's Init is tested on the same registry.
 */
#include "Achieve/AchieveListenSystem.h"

#include "Achieve/AchieveComponent.h"
#include "engine/Runtime/Log.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using namespace Achieve;

namespace {

// Collects log lines from its construction to the end of its scope. The listener holds this
// object's address, so the destructor has to take it out again, and a copy would not receive lines
// of its own.
struct LogCapture {
    // Declared before id, whose initializer registers the listener that writes here.
    std::vector<std::string> lines;
    int id { Engine::Log::AddListener([this](std::string_view line) { lines.emplace_back(line); }) };
    ~LogCapture() { Engine::Log::RemoveListener(id); }
};

std::shared_ptr<AchieveBean> Bean(
    std::string name, std::vector<ConditionData> conditions, std::string describe = "说明")
{
    auto bean = std::make_shared<AchieveBean>();
    bean->Name = std::move(name);
    bean->Describe = std::move(describe);
    bean->Condition = std::move(conditions);
    // Builds the progress from the conditions, so it has to follow their assignment; the tests
    // read one counter per condition by index.
    bean->InitProgress();
    return bean;
}

}

TEST(AchieveListenSystem, BroadcastAdvancesEveryMatchingCounterWithoutLimit)
{
    AchieveListenSystem system;
    auto spins = Bean("转动达人", { { "Spin", 10 } });
    auto wins = Bean("常胜", { { "Win", 3 } });
    system.AddAchieves({ spins, wins });
    spins->Progress[0]->CurrentValue = 8;
    LogCapture log;
    // Counts on past the target: 8 + 5 = 13 of 10. The lower-case key in the next call moves
    // nothing, as case matters, yet it is logged like the unknown one.
    system.Invoke("Spin", 5);
    system.Invoke("spin", 1);
    system.Invoke("Nothing", 2);
    EXPECT_EQ(spins->Progress[0]->CurrentValue, 13);
    EXPECT_EQ(wins->Progress[0]->CurrentValue, 0);
    EXPECT_EQ(log.lines,
        (std::vector<std::string> { "广播监听事件：Spin:5", "广播监听事件：spin:1", "广播监听事件：Nothing:2" }));
}

TEST(AchieveListenSystem, SubscribersRunBeforeTheCountersMove)
{
    AchieveListenSystem system;
    auto bean = Bean("a", { { "Win", 3 } });
    system.AddAchieve(bean);
    auto listenEvent = std::make_shared<AchieveListenEvent>("Win");
    std::vector<int> seen;
    // Records 2 * 100 + 0 = 200 when it runs before the counter moves; afterwards the sum would be
    // 202.
    listenEvent->AddListen([&](int32_t value) { seen.push_back(value * 100 + bean->Progress[0]->CurrentValue); });
    system.AddAchieveListenEvent(listenEvent);
    system.Invoke("Win", 2);
    EXPECT_EQ(seen, (std::vector<int> { 200 }));
    EXPECT_EQ(bean->Progress[0]->CurrentValue, 2);
}

TEST(AchieveListenSystem, DoubleRegistrationCountsTwiceAndRemovalTakesOneAway)
{
    AchieveListenSystem system;
    auto bean = Bean("a", { { "Spin", 10 } });
    auto twice = Bean("b", { { "Spin", 10 }, { "Spin", 20 } });
    system.AddAchieve(bean);
    system.AddAchieve(bean);
    system.AddAchieve(twice);
    EXPECT_EQ(system.achieveBeans.size(), 3u);
    system.Invoke("Spin", 1);
    EXPECT_EQ(bean->Progress[0]->CurrentValue, 2);
    // Listed once per requirement, each visit advancing both of its Spin counters.
    EXPECT_EQ(twice->Progress[0]->CurrentValue, 2);
    EXPECT_EQ(twice->Progress[1]->CurrentValue, 2);
    system.RemoveAchieve(bean);
    // Four entries stood under Spin, two for each achievement. The removal takes out one, and the
    // other registration of bean goes on counting, from 2 to 3 below.
    EXPECT_EQ(system.achievebeanDictionary["Spin"].size(), 3u);
    EXPECT_EQ(system.achieveBeans.size(), 2u);
    system.Invoke("Spin", 1);
    EXPECT_EQ(bean->Progress[0]->CurrentValue, 3);
}

TEST(AchieveListenSystem, LogLinesOfRegistryChanges)
{
    AchieveListenSystem system;
    LogCapture log;
    auto keyOnly = std::make_shared<AchieveListenEvent>("Spin");
    system.AddAchieveListenEvent(keyOnly);
    system.AddAchieveListenEventData({ "Win", "赢一局" });
    auto bean = Bean("名", { { "Win", 1 } }, "述");
    system.AddAchieve(bean);
    // Removing an achievement that was not registered is logged like a real removal and does not
    // throw.
    system.RemoveAchieve(Bean("未登记", {}, ""));
    system.RemoveAchieveListenEvent(keyOnly);
    // Leaves no line in the log, unlike ClearAchieves below.
    system.ClearAchieveListenEvents();
    system.ClearAchieves();
    EXPECT_EQ(log.lines,
        (std::vector<std::string> { "添加监听事件：Spin:", "添加监听事件：Win:赢一局", "添加成就：名:述",
            "移除成就：未登记:", "移除监听事件：Spin:", "清除成就" }));
    EXPECT_TRUE(system.achieveListenEvents.empty());
    EXPECT_TRUE(system.achieveBeans.empty());
}

TEST(AchieveListenSystem, DuplicateKeyFailsBeforeAnyChangeAndStopsTheBulkAdd)
{
    AchieveListenSystem system;
    system.AddAchieveListenEventData({ "Win", "" });
    LogCapture log;
    EXPECT_THROW(system.AddAchieveListenEventDatas({ { "Spin", "" }, { "Win", "" }, { "Exchange", "" } }),
        std::invalid_argument);
    // Spin went in before the second Win threw, and Exchange was not reached. The refused key
    // leaves no log line, so it is refused before the logging.
    EXPECT_EQ(system.achieveListenEvents.size(), 2u);
    EXPECT_FALSE(system.achieveListenEventDictionary.contains("Exchange"));
    EXPECT_EQ(log.lines, (std::vector<std::string> { "添加监听事件：Spin:" }));
}

TEST(AchieveComponent, InitRegistersAchievementsThenKeysAndASecondInitFailsAtTheFirstKey)
{
    AchieveComponent component;
    LogCapture log;
    // Without the two data assets nothing is logged, not even the opening line.
    component.Init(nullptr);
    EXPECT_TRUE(log.lines.empty());
    component.achieveDatas = std::make_shared<AchievesScriptableObject>();
    component.achieveDatas->AchieveBeans = { Bean("a", { { "Spin", 1 } }, "x") };
    component.achieveListendatas = std::make_shared<AchieveListenDataScriptableObject>();
    component.achieveListendatas->AchieveListenDatas = { { "Spin", "转动" }, { "Win", "赢" } };
    component.Init(nullptr);
    EXPECT_EQ(log.lines,
        (std::vector<std::string> {
            "成就系统开始初始化", "添加成就：a:x", "添加监听事件：Spin:转动", "添加监听事件：Win:赢" }));
    EXPECT_THROW(component.Init(nullptr), std::invalid_argument);
    // Achievements go in ahead of the keys, so the second copy is already there when the key Spin
    // is refused: Init does not roll back.
    EXPECT_EQ(component.achieveListenSystem.achieveBeans.size(), 2u);
}

TEST(AchieveListenSystem, CountersStopAtTheIntRangeInsteadOfWrapping)
{
    AchieveListenSystem system;
    auto bean = Bean("大亨", { { "WinGold", 1000 } });
    system.AddAchieve(bean);
    // One step below the limit, so adding 5 would overflow; the sum is held at the maximum. The
    // lower end is tried the same way with a negative value.
    bean->Progress[0]->CurrentValue = std::numeric_limits<int32_t>::max() - 1;
    system.Invoke("WinGold", 5);
    EXPECT_EQ(bean->Progress[0]->CurrentValue, std::numeric_limits<int32_t>::max());
    bean->Progress[0]->CurrentValue = std::numeric_limits<int32_t>::min() + 1;
    system.Invoke("WinGold", -5);
    EXPECT_EQ(bean->Progress[0]->CurrentValue, std::numeric_limits<int32_t>::min());
}
