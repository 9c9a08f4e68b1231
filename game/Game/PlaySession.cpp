/*
 * Restarts a session's clock and totals, while the session number keeps counting up.
 */
#include "Game/PlaySession.h"

namespace Game {

void PlaySession::Begin(double now)
{
    m_start = now;
    ++m_number;
    m_bet = 0;
    m_won = 0;
}

}
