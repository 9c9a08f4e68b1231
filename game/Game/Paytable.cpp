/*
 * Works out what a level's symbols pay back on average, and words that same share as a percentage
 * for the player.
 */
#include "Game/Paytable.h"

#include "engine/Assets/Language.h"

#include <fmt/format.h>

namespace Game {

double ReturnPerBet(const std::vector<ItemData>& items)
{
    if (items.empty())
        return 0;
    // A double keeps n³ from overflowing an int; three symbols of Gold 9 give 27 / 27 = 1, a
    // 100.0% return.
    double n = static_cast<double>(items.size());
    double totalGold = 0;
    for (auto& item : items)
        totalGold += item.Gold;
    return totalGold / (n * n * n);
}

std::string ReturnRateText(const std::vector<ItemData>& items)
{
    return fmt::format(fmt::runtime(Engine::Tr("返奖率 {:.1f}%")), ReturnPerBet(items) * 100);
}

}
