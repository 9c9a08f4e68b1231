#pragma once

#include "engine/Runtime/Routine.h"

#include <cstdint>
#include <optional>

namespace Engine {
class Behaviour;
}

namespace UI {

// Automatic play's state machine: on or off, the rounds counted play has yet
// to start, and which round is its last. Its loop plays one round after
// another through its host (the game screen), waits out each round and any
// celebration, and ends when stopped, out of gold or after the last counted
// round, or on the player's own limits: a big win, or the session's loss
// reaching an amount. The loop runs as a routine of the host's behaviour, so
// hiding the screen stops it; the host then calls Forget.
class AutoPlay {
public:
    enum class RoundStart { Played, NoGold, Refused };
    // Why the loop ended by itself.
    enum class End { Done, OutOfGold, BigWin, Loss };

    // The player's terms, beside the count; each off when empty.
    struct Limits {
        // A single win of at least this many times its bet.
        std::optional<int32_t> bigWinTimes;
        // The session's net loss reaching this much gold.
        std::optional<int32_t> lossGold;
    };

    // What the loop asks of the screen it plays on.
    class Host {
    public:
        // Plays a round; a refusal other than NoGold has been reported already.
        virtual RoundStart PlayAutoRound() = 0;
        // Length of the round last started, seconds.
        virtual float RoundLength() const = 0;
        virtual bool HasGold() const = 0;
        virtual bool IsCelebrating() const = 0;
        // Number of the round last started; 0 before any.
        virtual uint64_t LastRound() const = 0;
        // The last round's win over its bet, once it is credited; 0 for a loss.
        virtual double LastWinTimes() const = 0;
        // Gold won less gold bet in this session.
        virtual double SessionNet() const = 0;
        // Something asks the player first (the session reminder): no next round meanwhile.
        virtual bool IsHeld() const = 0;
        // Switched on or off.
        virtual void AutoPlayChanged() = 0;
        virtual void RoundsLeftChanged() = 0;
        // The loop has ended by itself, for `why`.
        virtual void AutoPlayEnded(End why) = 0;

    protected:
        ~Host() = default;
    };

    AutoPlay(Engine::Behaviour& runner, Host& host)
        : m_runner(runner)
        , m_host(host)
    {
    }
    AutoPlay(const AutoPlay&) = delete;
    AutoPlay& operator=(const AutoPlay&) = delete;
    ~AutoPlay();

    bool IsOn() const { return m_isOn; }
    // Whether any screen's play is on: the browser's page keeps the phone's screen awake meanwhile.
    static bool AnyOn() { return s_onCount > 0; }
    // Rounds yet to finish, the running one included; none when it runs until stopped.
    std::optional<int32_t> RoundsLeft() const;
    // Kept for every later start until set again.
    void SetLimits(Limits limits) { m_limits = limits; }
    const Limits& GetLimits() const { return m_limits; }
    // The last round of counted play, announced as a manual round's.
    bool IsFinalRound(uint64_t round) const { return m_isOn && round == m_finalRound; }

    // Plays `rounds` rounds, or until stopped without a count.
    void Start(std::optional<int32_t> rounds);
    // Stops at once, the loop with it.
    void Stop();
    // Plays `rounds` rounds from now on: started here, or counted anew while it runs.
    void Count(int32_t rounds);
    // Off now; the loop ends after its wait for the round under way.
    void StopAfterRound();
    // The host was hidden, which stopped the loop: off, and nothing counted.
    void Forget();

private:
    void SetOn(bool isOn);
    bool LossReached() const;
    Engine::Routine Loop();

    static inline int s_onCount { 0 };

    Engine::Behaviour& m_runner;
    Host& m_host;
    bool m_isOn { false };
    Engine::RoutineHandle m_loop;
    // Counted play: rounds yet to start; none when it plays until stopped.
    std::optional<int32_t> m_roundsToStart;
    // The loop's round now under way, counted once its wait ends.
    bool m_roundRunning { false };
    // 0 for none.
    uint64_t m_finalRound { 0 };
    Limits m_limits;
};

}
