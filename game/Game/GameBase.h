#pragma once

#include "Game/Game.h"

#include <random>

namespace Game {

class GameBase : public Game {
public:
    // Copied out for the reels to show.
    std::vector<ItemData> ItemsReadOnly;

    // Seeds the draw with the millisecond of the local wall clock, so two
    // rules objects made in the same millisecond draw the same sequence.
    void Init(std::vector<ItemData> items) override;
    std::vector<int32_t> GetResult(int32_t length) override;
    int32_t GetReward(const std::vector<int32_t>& result) override;

    bool HasItems() const { return !_items.empty(); }

private:
    std::vector<ItemData> _items;
    std::mt19937 _random;
};

}
