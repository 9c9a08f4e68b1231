/*
 * Draws the rounds and prices them. Init has to come first, as both GetResult and GetReward work
 * on the symbol list it stores.
 */
#include "Game/GameBase.h"

#include "engine/Runtime/Log.h"
#include "engine/Runtime/Time.h"

#include <chrono>
#include <fmt/format.h>

namespace Game {

void GameBase::Init(std::vector<ItemData> items)
{
    _items = std::move(items);
    ItemsReadOnly = _items;
    auto sinceEpoch = Engine::Time::WallClockNow().time_since_epoch();
    // Time zones shift whole minutes, so the local millisecond is the epoch's.
    auto millisecond = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    _random.seed(static_cast<std::mt19937::result_type>(millisecond));
}

std::vector<int32_t> GameBase::GetResult(int32_t length)
{
    std::vector<int32_t> result(static_cast<size_t>(std::max(length, 0)), 0);
    // An empty list would give the draw an upper bound of -1, below its lower bound of 0, which
    // the distribution does not allow.
    if (_items.empty()) {
        Engine::Log::Write("没有可抽取的图案，本轮不转动");
        return result;
    }
    std::uniform_int_distribution<int32_t> draw(0, static_cast<int32_t>(_items.size()) - 1);
    for (auto& index : result)
        index = draw(_random);
    return result;
}

int32_t GameBase::GetReward(const std::vector<int32_t>& result)
{
    if (result.size() < 3)
        return 0;
    // {2, 2, 2} passes, {2, 2, 1} pays 0.
    for (auto index : result) {
        if (index != result.front())
            return 0;
    }
    auto first = result.front();
    // With no symbols GetResult returns zeros, so {0, 0, 0} passes the equality test yet index 0
    // has no symbol.
    if (first < 0 || static_cast<size_t>(first) >= _items.size()) {
        Engine::Log::Write(fmt::format("图案{0}不存在，没有奖励", first));
        return 0;
    }
    int32_t gold = _items[static_cast<size_t>(first)].Gold;
    Engine::Log::Write(fmt::format("获得奖励{0}", gold));
    return gold;
}

}
