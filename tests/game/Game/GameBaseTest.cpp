/*
 * Tests the rules of the draw: GetResult picks item indexes and GetReward turns such a list into a
 * prize. Most tests pass the indexes through both calls or give GetReward a fixed list. Log lines
 * are captured where the message is part of the behaviour.
 */
#include "Game/GameBase.h"

#include "engine/Runtime/Log.h"
#include "engine/Runtime/Time.h"

#include <gtest/gtest.h>
#include <set>

using Game::GameBase;
using Game::ItemData;

namespace {

// The first number of each item starts at 100, well away from its index, so code that mixed up the
// two would show: three golds give 100, 101 and 102 for indexes 0, 1 and 2.
std::vector<ItemData> Items(std::vector<int32_t> golds)
{
    std::vector<ItemData> items;
    for (size_t i = 0; i < golds.size(); ++i)
        items.push_back({ static_cast<int32_t>(i + 100), nullptr, golds[i] });
    return items;
}

struct LogCapture {
    std::vector<std::string> lines;
    // The listener captures this, so lines is declared first and exists before a line can arrive,
    // and the destructor must remove the listener.
    int id { Engine::Log::AddListener([this](std::string_view line) { lines.emplace_back(line); }) };
    ~LogCapture() { Engine::Log::RemoveListener(id); }
};

}

TEST(GameBase, PrizeTable)
{
    struct Case {
        std::vector<int32_t> result;
        int32_t reward;
        std::vector<std::string> log;
    };
    // Results are indexes into the items: { 2, 2, 2 } pays the 50 of item 2. Two equal entries pay
    // nothing, four equal ones pay once, and one odd entry at either end spoils the win. Three
    // zeros do win, with a prize of 0, so they are logged while a loss is not.
    const Case cases[] = {
        { { 2, 2, 2 }, 50, { "获得奖励50" } },
        { { 2, 2, 1 }, 0, {} },
        { { 1, 2, 2 }, 0, {} },
        { { 2, 2 }, 0, {} },
        { { 1, 1, 1, 1 }, 20, { "获得奖励20" } },
        { { 1, 1, 1, 0 }, 0, {} },
        { { 0, 0, 0 }, 0, { "获得奖励0" } },
        { {}, 0, {} },
    };
    GameBase rules;
    rules.Init(Items({ 0, 20, 50 }));
    for (auto& c : cases) {
        // A fresh capture for each case keeps the lines of one out of the next.
        LogCapture log;
        EXPECT_EQ(rules.GetReward(c.result), c.reward);
        EXPECT_EQ(log.lines, c.log);
    }
}

TEST(GameBase, PrizeComesFromTheItemsGivenNotTheReadOnlyCopy)
{
    GameBase rules;
    rules.Init(Items({ 5 }));
    rules.ItemsReadOnly[0].Gold = 999;
    EXPECT_EQ(rules.GetReward({ 0, 0, 0 }), 5);
}

TEST(GameBase, SingleItemAlwaysPays)
{
    GameBase rules;
    rules.Init(Items({ 30 }));
    for (int i = 0; i < 50; ++i) {
        auto result = rules.GetResult(3);
        EXPECT_EQ(result, (std::vector<int32_t> { 0, 0, 0 }));
        EXPECT_EQ(rules.GetReward(result), 30);
    }
}

TEST(GameBase, SameMillisecondDrawsTheSameSequence)
{
    Engine::Time::Reset();
    GameBase first;
    GameBase second;
    first.Init(Items({ 1, 2, 3, 4, 5 }));
    second.Init(Items({ 1, 2, 3, 4, 5 }));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(first.GetResult(3), second.GetResult(3));
}

TEST(GameBase, DrawsStayInRangeAndReachEveryItem)
{
    GameBase rules;
    rules.Init(Items({ 1, 2, 3, 4, 5, 6, 7 }));
    std::set<int32_t> seen;
    // 2000 rounds of three make 6000 draws over seven items, so missing one by chance is
    // practically impossible with even odds.
    for (int round = 0; round < 2000; ++round) {
        for (auto index : rules.GetResult(3)) {
            ASSERT_GE(index, 0);
            ASSERT_LT(index, 7);
            seen.insert(index);
        }
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(GameBase, EmptyItemSetDrawsNothingPlayableAndSaysSo)
{
    GameBase rules;
    rules.Init({});
    // Capturing starts after Init, so the message has to come from the calls below.
    LogCapture log;
    auto result = rules.GetResult(3);
    EXPECT_EQ(rules.GetReward(result), 0);
    EXPECT_FALSE(rules.HasItems());
    EXPECT_FALSE(log.lines.empty());
}
