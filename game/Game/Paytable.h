#pragma once

#include "Game/ItemData.h"

#include <string>
#include <vector>

namespace Game {

// The share of the bet a round pays back on average, with three independent reels:
// each reel stops on each symbol with chance 1/n, so Σ Gold / n³.
double ReturnPerBet(const std::vector<ItemData>& items);

// "返奖率 93.8%": the return as the player reads it, to a tenth of a percent.
std::string ReturnRateText(const std::vector<ItemData>& items);

}
