#include "UI/AutoPlay.h"

#include "engine/Scene/Behaviour.h"

#include <utility>

namespace UI {

AutoPlay::~AutoPlay()
{
    if (m_isOn)
        --s_onCount;
}

std::optional<int32_t> AutoPlay::RoundsLeft() const
{
    if (!m_isOn || !m_roundsToStart)
        return std::nullopt;
    return *m_roundsToStart + (m_roundRunning ? 1 : 0);
}

void AutoPlay::Start(std::optional<int32_t> rounds)
{
    // A loop stopped from the block may still sleep out its wait; it must not wake beside the new one.
    if (m_loop)
        m_runner.StopCoroutine(std::exchange(m_loop, {}));
    m_roundsToStart = rounds;
    m_roundRunning = false;
    m_finalRound = 0;
    SetOn(true);
    Engine::RoutineHandle loop = m_runner.StartCoroutine(Loop());
    // Without gold the loop has already ended within its first step.
    if (m_isOn)
        m_loop = loop;
}

void AutoPlay::Stop()
{
    if (m_loop)
        m_runner.StopCoroutine(m_loop);
    m_loop = {};
    SetOn(false);
}

void AutoPlay::Count(int32_t rounds)
{
    if (rounds <= 0)
        return;
    if (!m_isOn) {
        Start(rounds);
        return;
    }
    // Play already runs (the back key freed the screen's controls): the round under way is the first of them.
    m_roundsToStart = m_roundRunning ? rounds - 1 : rounds;
    m_finalRound = m_roundRunning && rounds == 1 ? m_host.LastRound() : 0;
    m_host.RoundsLeftChanged();
}

void AutoPlay::StopAfterRound()
{
    SetOn(false);
    m_finalRound = 0;
}

void AutoPlay::Forget()
{
    m_loop = {};
    m_roundsToStart.reset();
    m_roundRunning = false;
    m_finalRound = 0;
    SetOn(false);
}

void AutoPlay::SetOn(bool isOn)
{
    if (isOn != m_isOn)
        s_onCount += isOn ? 1 : -1;
    m_isOn = isOn;
    m_host.AutoPlayChanged();
}

bool AutoPlay::LossReached() const
{
    return m_limits.lossGold && -m_host.SessionNet() >= *m_limits.lossGold;
}

Engine::Routine AutoPlay::Loop()
{
    End end = End::Done;
    for (;;) {
        if (!m_isOn)
            break;
        // Started with the loss already past the limit: not one more round.
        if (LossReached()) {
            end = End::Loss;
            break;
        }
        // Known before the round starts: a skipped round pays within it.
        if (m_roundsToStart && *m_roundsToStart == 1)
            m_finalRound = m_host.LastRound() + 1;
        RoundStart start = m_host.PlayAutoRound();
        // Gold does not come back by waiting, unlike stamina: play ends now, not after a wait.
        if (start == RoundStart::NoGold) {
            end = End::OutOfGold;
            break;
        }
        if (start == RoundStart::Played) {
            m_roundRunning = true;
            if (m_roundsToStart)
                --*m_roundsToStart;
            m_host.RoundsLeftChanged();
        }
        co_await Engine::WaitForSeconds(m_host.RoundLength());
        bool played = std::exchange(m_roundRunning, false);
        if (played)
            m_host.RoundsLeftChanged();
        // The round's win is credited by now: its wait began after the reward's.
        if (played && m_limits.bigWinTimes && m_host.LastWinTimes() >= *m_limits.bigWinTimes) {
            end = End::BigWin;
            break;
        }
        if (played && LossReached()) {
            end = End::Loss;
            break;
        }
        if (m_roundsToStart && *m_roundsToStart <= 0)
            break;
        if (!m_host.HasGold())
            break;
        // The next round's reels must not turn under this one's celebration.
        while (m_isOn && (m_host.IsCelebrating() || m_host.IsHeld()))
            co_await Engine::NextFrame {};
    }
    m_loop = {};
    m_roundsToStart.reset();
    m_finalRound = 0;
    SetOn(false);
    m_host.AutoPlayEnded(end);
}

}
