#pragma once

#include "Game/ItemData.h"

#include <cstdint>
#include <vector>

namespace Game {

// The rules of a three-reel round, free of any screen, gold or time.
class Game {
public:
    virtual ~Game() = default;

    virtual void Init(std::vector<ItemData> items) = 0;
    // `length` item indexes, each drawn on its own.
    virtual std::vector<int32_t> GetResult(int32_t length) = 0;
    // The matched symbol's Gold when at least three indexes are all equal, else 0.
    virtual int32_t GetReward(const std::vector<int32_t>& result) = 0;
};

}
