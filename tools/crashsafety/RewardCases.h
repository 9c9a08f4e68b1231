#pragma once

namespace CrashSafety {

enum class RewardCase { Claim, Daily };

// Kills the game between a reward's tap and its save, and during the save,
// `kills` times: each time the next start must find the reward paid and marked
// as taken, or neither, and a second tap must pay only what is still due.
// Works in the data directory already set; 0 when every kill passed.
int RunRewardCase(RewardCase rewardCase, int kills, unsigned seed);

}
