#pragma once

#include "Core/ParameterAttribute.h"
#include "Game/GameBase.h"
#include "Game/UserData.h"
#include "UI/AnimBlockUI.h"
#include "UI/AutoPlay.h"
#include "UI/ParameterUI.h"
#include "UI/TarqUI/ScrollView.h"
#include "UI/UIAutoCount.h"
#include "UI/UIMagnification.h"
#include "UI/WinCelebration.h"
#include "engine/Assets/Language.h"
#include "engine/Runtime/Event.h"
#include "engine/Runtime/Routine.h"
#include "engine/Runtime/Subscription.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UI {

// The game screen: plays rounds on three reels. A round takes the bet and one
// stamina, spins the reels (they stop at 2, 3 and 4 seconds and settle 0.35 s
// later), blocks the screen with the animation block, lights the pay line on
// a win, and at 5.55 s credits the win and announces it. Rounds can skip the
// animation (0.5 s each) or run automatically until stopped or out of gold.
//
// Waits that end in the same frame resume in the order they began: a round's
// unlock, then its reward, then the automatic-play loop, so the loop tests
// gold after the last win was credited.
//
// A round cut short by hiding the screen still settles: its win is credited
// at once without a message, the reels stop on their targets and automatic
// play is off when the screen comes back.
//
// One round at a time: from its bet until its win is credited and announced
// no other round starts, whatever the block; the spin button is disabled and
// says 旋转中 meanwhile.
//
// A win is shown on its own reels: the celebration counts it up (and the
// resource bar's gold with it), and the dialog opens, or automatic play's
// block notice shows, once the count has ended; automatic play starts its next
// round once the celebration is over. A round starting clears the lit line and
// any celebration, and a dialog opening over the screen ends the celebration.
//
// A refused round says why (金币不足, 体力不足) in the message dialog over the
// exchange screen. Automatic play never opens a dialog, since it would cover
// the block's stop button: its wins and its wait for stamina show on the
// block's notice, and waiting for stamina it opens the exchange screen in
// stamina mode above the block. Out of gold, automatic play ends and says so
// as a refused round does.
//
// Automatic play may count its rounds (the chooser behind autoCountButton):
// only rounds played count, the block shows how many are left, and after
// the last round's wait play ends as if stopped during that round, whose win
// is announced as a manual round's. AutoPlay holds that state machine; this
// screen plays the rounds it asks for.
class UIGame : public Engine::Behaviour, private AutoPlay::Host {
    ENGINE_COMPONENT(UIGame, "UI.UIGame")
public:
    static inline const std::string AnimBlockPath = "Assets/UI/Other/AnimBlock.prefab";
    static constexpr int32_t ResultLength = 3;
    // Seconds after the last reel's stop that a round ends, beyond the settle.
    static constexpr float AfterSettleTime = 0.2f;
    static constexpr float FirstReelStopTime = 2.0f;
    static constexpr const char* StartAutoText = Engine::Translatable("自动旋转");
    static constexpr const char* StopAutoText = Engine::Translatable("停止自动");
    // While the block covers the automatic-play button, which then cannot stop anything.
    static constexpr const char* AutoRunningText = Engine::Translatable("自动旋转中");
    static constexpr const char* NoGoldText = Engine::Translatable("金币不足");
    static constexpr const char* NoPhysicalText = Engine::Translatable("体力不足");
    // The spin button's label while it cannot start a round.
    static constexpr const char* SpinBusyText = Engine::Translatable("旋转中");
    // What the block says when one of the player's limits has stopped automatic play.
    static constexpr const char* BigWinStopText = Engine::Translatable("自动旋转已停止：大奖达到{0}倍");
    static constexpr const char* LossStopText = Engine::Translatable("自动旋转已停止：亏损达到{0}金币");
    // Seconds the block shows that before it closes.
    static constexpr float LimitNoticeTime = 2.0f;

    std::vector<Engine::Ref<TarqUI::ScrollView>> scrollViews;
    Engine::Ref<Engine::Toggle> skipAnimToggle;
    Engine::Ref<UIMagnification> magnification;
    Engine::Ref<Engine::Button> promptButton;
    // Length of a round, seconds, when the animation is skipped.
    float intervalTime { 0.5f };
    // Shows the current level's name; empty without a level.
    Engine::Ref<Engine::Text> levelNameText;
    // The automatic-play button's label: what a click will do.
    Engine::Ref<Engine::Text> autoButtonText;
    // Lit over the pay line once the reels show a win, until the next round.
    Engine::Ref<Engine::GameObject> winLine;
    // Plays over the reels when a win is credited; the pay line stays lit while it does.
    Engine::Ref<WinCelebration> winCelebration;
    // Opens the chooser of how many rounds automatic play plays.
    Engine::Ref<Engine::Button> autoCountButton;
    // Seconds an automatic round's win stays on the block's notice.
    float autoWinNoticeTime { 2.5f };
    // Disabled, and labelled SpinBusyText, while a round is in progress.
    Engine::Ref<Engine::Button> spinButton;
    Engine::Ref<Engine::Text> spinButtonText;
    // Its gold rolls up with a celebration's count.
    Engine::Ref<ParameterUI> resourceBar;

    // Once per round played, right after its bet and stamina were taken.
    Engine::Event<> onRoundPlayed;
    // Once per win credited (above 0), with the gold added.
    Engine::Event<float> onWinCredited;

    void Reflect(Engine::Fields& f)
    {
        f("scrollViews", scrollViews);
        f("skipAnimToggle", skipAnimToggle);
        f("magnification", magnification);
        f("promptButton", promptButton);
        f("intervalTime", intervalTime);
        f("levelNameText", levelNameText);
        f("autoButtonText", autoButtonText);
        f("winLine", winLine);
        f("autoWinNoticeTime", autoWinNoticeTime);
        f("autoCountButton", autoCountButton);
        f("winCelebration", winCelebration);
        f("spinButton", spinButton);
        f("spinButtonText", spinButtonText);
        f("resourceBar", resourceBar);
    }
    // "DoOnce" and "Auto", for the spin and automatic-play buttons of the form.
    static void RegisterMethods(Engine::ComponentType& type);

    // Plays one round; refused at gold or stamina at or below 0, saying which, or
    // silently without items, while a round is in progress or automatic play runs.
    void DoOnce();
    // Switches automatic play; started here it plays until stopped.
    void Auto();
    // Starts automatic play for `rounds` rounds played; while it runs, plays that many from now on.
    void AutoCount(int32_t rounds);
    void OpenAutoCountChooser();
    // Ends automatic play as the block's stop button does (the session reminder's choice).
    void StopAutoPlay() { StopAutoFromBlock(); }

    bool IsAutoPlay() const { return m_autoPlay.IsOn(); }
    // From a round's bet until its win is credited and announced.
    bool IsRoundInProgress() const { return !m_unpaidRounds.empty() || m_pendingAnnouncement.has_value(); }
    // Rounds automatic play has yet to finish, the running one included; none when it runs until stopped.
    std::optional<int32_t> AutoRoundsLeft() const { return m_autoPlay.RoundsLeft(); }
    // Length of the round last started, seconds; 0 before any.
    float AnimTime() const { return _animTime; }
    AnimBlockUI* AnimBlock() const { return m_AnimBlock.Get(); }
    const Game::GameBase* Rules() const { return _gameBase.get(); }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // AsManual: in the dialog even while automatic play is on.
    enum class Announce { No, Yes, AsManual };
    enum class Refusal { None, NoItems, NoGold, NoPhysical, Busy };

    float Multiplier() const;
    Refusal PlayRound();
    // Says why a round was refused: on the block during automatic play, else in the dialog.
    void ReportRefusal(Refusal refusal);
    void RefreshRoundsLeft();
    void OnAutoCountChosen(int32_t rounds);
    void RefreshAutoButtonText();
    void RefreshControls();
    bool IsBlockShown() const;
    void ShowWinOnBlock(const std::string& text);
    void LockPlayingController();
    void UnlockPlayingControllerSync();
    void StopAutoFromBlock();
    void Credit(float reward);
    // Credits a round's win and celebrates it; the announcement waits for the count.
    void Settle(float reward, float bet, bool skipAnim, Announce announce);
    void AnnouncePending();
    void RefreshSpinButton();
    // A form other than the block stands over `below` (a form of the stack).
    bool IsFormAbove(const Engine::GameObject& below) const;
    bool IsCoveredByForm() const { return IsFormAbove(gameObject()); }
    // Automatic play's stop button stays within reach of a form opened over the block.
    void RefreshStopRaised();
    void OnFormsChanged();
    bool IsCelebrating() const override;
    void StopCelebration();
    void OnCelebrationAmount(float shown);
    void SetWinLineLit(bool lit);
    // Lit while the last round's reels show a win, or a celebration plays.
    void RefreshWinLine();
    void ShowPrompt();
    void OnSkipAnimChanged(bool isOn);

    Engine::Routine UnlockPlayingControllerAsync(float waitTime);
    Engine::Routine CheckReward(float reward, float bet, float animTime, bool skipAnim, uint64_t round);
    // Whether the celebration plays; it does not under a dialog.
    bool Celebrate(float reward, float bet, bool skipAnim);
    void OnCelebrationFinished();

    AutoPlay::RoundStart PlayAutoRound() override;
    float RoundLength() const override { return _animTime; }
    bool HasGold() const override;
    uint64_t LastRound() const override { return m_lastRound; }
    void AutoPlayChanged() override;
    void RoundsLeftChanged() override;
    double LastWinTimes() const override { return m_lastWinTimes; }
    double SessionNet() const override;
    bool IsHeld() const override;
    void AutoPlayEnded(AutoPlay::End why) override;
    // The player's limits, as the count chooser keeps them, for the play about to start.
    void TakeStoredLimits();
    Engine::Routine CloseBlockAfterLimit(float waitTime);
    // The reels' stop sounds and, on a win, the lit pay line: what the player sees before the message.
    Engine::Routine ShowOutcome(float reward, bool skipAnim);
    Engine::Routine ClearNoticeAfter(float waitTime);

    bool _skipAnim { false };
    std::unique_ptr<Game::GameBase> _gameBase;
    // Keeps the values below alive while this screen refers to them.
    std::shared_ptr<Game::UserData> m_userData;
    Core::ParameterAttribute<float>* _gold { nullptr };
    // The level this screen plays, under which its rounds count in the statistics.
    std::string m_levelName;
    Core::ParameterAttribute<float>* _physical { nullptr };
    float _animTime { 0 };
    Engine::Ref<AnimBlockUI> m_AnimBlock;
    AutoPlay m_autoPlay { *this, *this };

    // Rounds started and not yet paid, by number, with their win.
    std::map<uint64_t, float> m_unpaidRounds;
    uint64_t m_lastRound { 0 };
    // The last credited round's win over its bet; a round starting resets it.
    double m_lastWinTimes { 0 };
    std::vector<int32_t> m_lastResult;
    // The reels show the last round's win.
    bool m_winShown { false };
    std::vector<Engine::RoutineHandle> m_reelRoutines;
    Engine::RoutineHandle m_outcomeRoutine;
    // Rounds whose unlock step has not run yet.
    int m_roundsInFlight { 0 };
    // The block's notice says why automatic play waits; the next round played clears it.
    bool m_refusalOnBlock { false };
    Engine::RoutineHandle m_noticeRoutine;
    // The block says which limit stopped play, until it closes.
    Engine::RoutineHandle m_limitRoutine;
    // The win counted up while the block said that: it is told once the block has gone.
    bool m_announceAfterLimit { false };
    struct Announcement {
        std::string text;
        // Decided when the win was credited: automatic play stopped meanwhile does not turn it into a dialog.
        bool onBlock { false };
    };
    // The credited win still counting up, announced when the count ends.
    std::optional<Announcement> m_pendingAnnouncement;
    std::string m_spinIdleText;
    Engine::Subscription m_formsChanged;
    // The block's hiding relabels the automatic-play button.
    Engine::Subscription m_blockHidden;
    Engine::Subscription m_autoCountChosen;
    Engine::Subscription m_celebrationFinished;
    Engine::Subscription m_celebrationAmount;
    Engine::Subscription m_celebrationCounted;
};

}
