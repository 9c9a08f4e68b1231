#pragma once

namespace CrashSafety {

// Kills the game while it plays rounds and saves them, `kills` times, each
// child going on from what the last one left: after every kill the next start
// must find the statistics and the account agreeing (the gold the rounds
// moved, one stamina a round counted) and neither going back.
// Works in the data directory already set; 0 when every kill passed.
int RunStatisticsCase(int kills, unsigned seed);

}
