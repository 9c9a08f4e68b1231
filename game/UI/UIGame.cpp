#include "UI/UIGame.h"

#include "Main.h"
#include "UI/SessionReminder.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"
#include "UI/UITransform.h"
#include "engine/Assets/Language.h"
#include "engine/Audio/Audio.h"
#include "engine/Runtime/NumberFormat.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"

#include <fmt/format.h>
#include <utility>

namespace UI {

void UIGame::RegisterMethods(Engine::ComponentType& type)
{
    Engine::BindMethod<&UIGame::DoOnce>(type, "DoOnce");
    Engine::BindMethod<&UIGame::Auto>(type, "Auto");
}

void UIGame::OnEnable()
{
    auto main = Main::Instance();
    std::vector<Game::ItemData> items;
    if (main && main->itemData)
        items = main->itemData->Items;
    _gameBase = std::make_unique<Game::GameBase>();
    _gameBase->Init(std::move(items));

    m_userData = main ? main->UserData : nullptr;
    _gold = m_userData ? &m_userData->Gold : nullptr;
    _physical = m_userData ? &m_userData->Physical : nullptr;

    int itemCount = static_cast<int>(_gameBase->ItemsReadOnly.size());
    for (size_t i = 0; i < scrollViews.size(); ++i) {
        auto* reel = scrollViews[i].Get();
        if (!reel)
            continue;
        reel->UpdateData(_gameBase->ItemsReadOnly);
        // Before any round every reel would show the first item: three of a kind on
        // the pay line that paid nothing. Each starts on another item instead.
        if (m_lastRound == 0 && itemCount > 0 && reel->GetScroller())
            reel->GetScroller()->JumpTo(static_cast<int>(i) % itemCount);
    }

    auto level = main ? main->GetLevel() : nullptr;
    m_levelName = level ? level->levelName : std::string();
    if (levelNameText)
        levelNameText->SetText(level ? level->levelName : std::string());
    if (m_spinIdleText.empty() && spinButtonText)
        m_spinIdleText = spinButtonText->GetText();
    AutoPlayChanged();
    m_winShown = false;
    RefreshWinLine();
}

void UIGame::Start()
{
    if (skipAnimToggle) {
        _skipAnim = skipAnimToggle->IsOn();
        skipAnimToggle->onValueChanged.AddListener(Engine::Bind(this, &UIGame::OnSkipAnimChanged));
    }
    if (promptButton)
        promptButton->onClick.AddListener(Engine::Bind(this, &UIGame::ShowPrompt));
    if (autoCountButton)
        autoCountButton->onClick.AddListener(Engine::Bind(this, &UIGame::OpenAutoCountChooser));
    if (auto* manager = UIManager::Instance())
        m_formsChanged = manager->onStackChanged.Subscribe(Engine::Bind(this, &UIGame::OnFormsChanged));
    if (auto* celebration = winCelebration.Get()) {
        m_celebrationFinished = celebration->onFinished.Subscribe(Engine::Bind(this, &UIGame::OnCelebrationFinished));
        m_celebrationAmount = celebration->onAmountShown.Subscribe(Engine::Bind(this, &UIGame::OnCelebrationAmount));
        m_celebrationCounted = celebration->onCountedUp.Subscribe(Engine::Bind(this, &UIGame::AnnouncePending));
    }
}

void UIGame::OnSkipAnimChanged(bool isOn)
{
    _skipAnim = isOn;
}

void UIGame::OnDisable()
{
    // The manager may be clearing its stack (a Single load): no dialog opens now.
    m_pendingAnnouncement.reset();
    for (auto& [round, reward] : std::exchange(m_unpaidRounds, {}))
        Credit(reward);
    if (resourceBar)
        resourceBar->HoldBackGold(0);
    for (size_t i = 0; i < scrollViews.size() && i < m_lastResult.size(); ++i) {
        auto* reel = scrollViews[i].Get();
        auto* scroller = reel ? reel->GetScroller() : nullptr;
        if (!reel || !scroller || m_lastResult[i] >= scroller->totalCount)
            continue;
        // What PlayToCell does when the animation is skipped; no routine starts on a hidden screen.
        reel->isAutoPlay = false;
        scroller->JumpTo(m_lastResult[i]);
    }
    m_lastResult.clear();
    // Hiding stopped every routine of this screen, the automatic-play loop with them.
    m_reelRoutines.clear();
    m_outcomeRoutine = {};
    m_noticeRoutine = {};
    m_limitRoutine = {};
    m_announceAfterLimit = false;
    m_roundsInFlight = 0;
    m_autoPlay.Forget();
    m_winShown = false;
    SetWinLineLit(false);
    UnlockPlayingControllerSync();
}

float UIGame::Multiplier() const
{
    if (magnification)
        return magnification->magnification;
    auto main = Main::Instance();
    return main ? main->magnification : 1.0f;
}

void UIGame::DoOnce()
{
    // Automatic play plays its own rounds; one of the player's would start over them.
    if (m_autoPlay.IsOn())
        return;
    Refusal refusal = PlayRound();
    if (refusal != Refusal::None)
        ReportRefusal(refusal);
}

UIGame::Refusal UIGame::PlayRound()
{
    // A level without items cannot draw; nothing is taken.
    if (!_gameBase || !_gameBase->HasItems() || !_gold || !_physical)
        return Refusal::NoItems;
    // The back key may have closed the block early: the last round is still under way.
    if (IsRoundInProgress())
        return Refusal::Busy;
    if (_gold->Value() <= 0)
        return Refusal::NoGold;
    if (_physical->Value() <= 0)
        return Refusal::NoPhysical;

    float bet = Multiplier();
    _gold->SetValue(_gold->Value() - bet);
    _physical->SetValue(_physical->Value() - 1);
    m_lastWinTimes = 0;
    if (m_userData)
        m_userData->RecordBet(m_levelName, bet);
    onRoundPlayed.Invoke();
    if (auto main = Main::Instance())
        main->gameEvents.onRoundPlayed.Invoke();

    std::vector<int32_t> result = _gameBase->GetResult(ResultLength);
    // A round started while the last one still turns (its block closed early) takes the reels over.
    for (auto handle : m_reelRoutines)
        StopCoroutine(handle);
    m_reelRoutines.clear();
    if (m_outcomeRoutine)
        StopCoroutine(m_outcomeRoutine);
    StopCelebration();
    m_winShown = false;
    RefreshWinLine();
    Engine::Audio::PlayEffect(Engine::SoundEffect::ReelSpin);
    for (size_t i = 0; i < scrollViews.size() && i < result.size(); ++i) {
        if (auto* reel = scrollViews[i].Get())
            m_reelRoutines.push_back(
                StartCoroutine(reel->PlayToCell(static_cast<float>(i) + FirstReelStopTime, result[i], _skipAnim)));
    }

    if (_skipAnim) {
        _animTime = intervalTime;
    } else {
        float length = static_cast<float>(scrollViews.size());
        length += FirstReelStopTime;
        length += TarqUI::ScrollView::SelectDuration;
        length += AfterSettleTime;
        _animTime = length;
    }

    float reward = bet * static_cast<float>(_gameBase->GetReward(result));
    uint64_t round = ++m_lastRound;
    m_unpaidRounds[round] = reward;
    m_lastResult = result;

    LockPlayingController();
    // The last win's notice would stand over reels that spin for this round; skipped rounds never spin.
    bool clearNotice = std::exchange(m_refusalOnBlock, false) || (!_skipAnim && m_noticeRoutine);
    if (clearNotice) {
        if (m_noticeRoutine)
            StopCoroutine(std::exchange(m_noticeRoutine, {}));
        if (m_AnimBlock)
            m_AnimBlock->SetNotice({});
    }
    m_outcomeRoutine = StartCoroutine(ShowOutcome(reward, _skipAnim));
    ++m_roundsInFlight;
    StartCoroutine(UnlockPlayingControllerAsync(_animTime));
    StartCoroutine(CheckReward(reward, bet, _animTime, _skipAnim, round));
    RefreshSpinButton();
    return Refusal::None;
}

void UIGame::ReportRefusal(Refusal refusal)
{
    if (refusal == Refusal::NoItems || refusal == Refusal::Busy)
        return;
    const char* text = refusal == Refusal::NoGold ? NoGoldText : NoPhysicalText;
    if (m_autoPlay.IsOn()) {
        // Said once: the loop tries again and again while it waits for stamina.
        if (m_refusalOnBlock)
            return;
        LockPlayingController();
        if (auto* block = m_AnimBlock.Get()) {
            if (m_noticeRoutine)
                StopCoroutine(std::exchange(m_noticeRoutine, {}));
            block->SetNotice(text);
            m_refusalOnBlock = true;
        }
        // Stamina comes from gold: the exchange stands above the block, and play goes on once it has helped.
        // Still open from the last wait, it is not stacked twice.
        auto* manager = UIManager::Instance();
        auto* exchange = manager ? manager->CachedForm(UIConfig::TransformUI) : nullptr;
        if (refusal == Refusal::NoPhysical && !(exchange && exchange->gameObject().ActiveSelf()))
            UITransform::Open(UITransform::PhysicalMode);
        return;
    }
    // Gold comes from stamina and stamina from gold: the exchange screen opens in the mode that helps.
    UITransform::Open(refusal == Refusal::NoGold ? UITransform::GoldMode : UITransform::PhysicalMode);
    if (auto* manager = UIManager::Instance())
        manager->OpenMessageUI(text);
}

void UIGame::Auto()
{
    if (m_autoPlay.IsOn()) {
        m_autoPlay.Stop();
        return;
    }
    TakeStoredLimits();
    m_autoPlay.Start(std::nullopt);
}

void UIGame::AutoCount(int32_t rounds)
{
    if (!m_autoPlay.IsOn())
        TakeStoredLimits();
    m_autoPlay.Count(rounds);
}

void UIGame::TakeStoredLimits()
{
    m_autoPlay.SetLimits(UIAutoCount::StoredLimits());
}

double UIGame::SessionNet() const
{
    return m_userData ? m_userData->Session().Net() : 0;
}

bool UIGame::IsHeld() const
{
    return SessionReminder::IsShown();
}

void UIGame::RefreshRoundsLeft()
{
    if (auto* block = m_AnimBlock.Get())
        block->SetRoundsLeft(m_autoPlay.RoundsLeft().value_or(-1));
}

void UIGame::OpenAutoCountChooser()
{
    auto* manager = UIManager::Instance();
    if (!manager)
        return;
    auto* chooser = manager->LoadUIFormPathAsync<UIAutoCount>(UIConfig::AutoCountUI, LoadMode::Additive);
    if (chooser)
        m_autoCountChosen = chooser->onChosen.Subscribe(Engine::Bind(this, &UIGame::OnAutoCountChosen));
}

void UIGame::OnAutoCountChosen(int32_t rounds)
{
    // The chooser outlives a hidden screen in the manager's cache.
    if (gameObject().ActiveInHierarchy())
        AutoCount(rounds);
}

void UIGame::AutoPlayChanged()
{
    RefreshControls();
    RefreshRoundsLeft();
}

void UIGame::RoundsLeftChanged()
{
    RefreshRoundsLeft();
}

AutoPlay::RoundStart UIGame::PlayAutoRound()
{
    Refusal refusal = PlayRound();
    if (refusal == Refusal::NoGold)
        return AutoPlay::RoundStart::NoGold;
    if (refusal == Refusal::None)
        return AutoPlay::RoundStart::Played;
    ReportRefusal(refusal);
    return AutoPlay::RoundStart::Refused;
}

bool UIGame::HasGold() const
{
    return _gold && !(_gold->Value() <= 0);
}

void UIGame::AutoPlayEnded(AutoPlay::End why)
{
    using End = AutoPlay::End;
    if (why == End::BigWin || why == End::Loss) {
        const auto& limits = m_autoPlay.GetLimits();
        std::string text = why == End::BigWin
            ? fmt::format(fmt::runtime(Engine::Tr(BigWinStopText)), limits.bigWinTimes.value_or(0))
            : fmt::format(fmt::runtime(Engine::Tr(LossStopText)), limits.lossGold.value_or(0));
        if (IsBlockShown()) {
            // The block says which limit it was, then closes as after a stop.
            if (m_noticeRoutine)
                StopCoroutine(std::exchange(m_noticeRoutine, {}));
            m_AnimBlock->SetShowStop(false);
            m_AnimBlock->SetNotice(text);
            if (m_limitRoutine)
                StopCoroutine(m_limitRoutine);
            m_limitRoutine = StartCoroutine(CloseBlockAfterLimit(LimitNoticeTime));
        } else if (auto* manager = UIManager::Instance()) {
            manager->OpenMessageUI(text);
        }
        return;
    }
    // The unlock step of the last round ran first and left the block open for a next round.
    if (m_roundsInFlight == 0)
        UnlockPlayingControllerSync();
    // Automatic play is over, so the dialog covers no stop button.
    if (why == End::OutOfGold)
        ReportRefusal(Refusal::NoGold);
}

Engine::Routine UIGame::CloseBlockAfterLimit(float waitTime)
{
    co_await Engine::WaitForSeconds(waitTime);
    m_limitRoutine = {};
    // A later round (started after the back key closed the block early) keeps it.
    if (!m_autoPlay.IsOn() && m_roundsInFlight == 0)
        UnlockPlayingControllerSync();
    // The block that would have told the win is gone: it is told in the dialog, now or once counted up.
    if (m_pendingAnnouncement) {
        m_pendingAnnouncement->onBlock = false;
        if (std::exchange(m_announceAfterLimit, false) || !IsCelebrating())
            AnnouncePending();
    }
}

void UIGame::RefreshControls()
{
    RefreshAutoButtonText();
    RefreshSpinButton();
    RefreshStopRaised();
}

void UIGame::RefreshSpinButton()
{
    // Covered, or a round under way: a tap could not start one.
    bool busy = IsRoundInProgress() || m_autoPlay.IsOn() || IsBlockShown();
    if (spinButton)
        spinButton->interactable = !busy;
    if (spinButtonText) {
        const std::string& text = busy ? std::string(SpinBusyText) : m_spinIdleText;
        if (spinButtonText->GetText() != text)
            spinButtonText->SetText(text);
    }
}

void UIGame::RefreshAutoButtonText()
{
    if (!autoButtonText)
        return;
    // Under the block the button cannot be clicked: it says what goes on, not what it would do.
    const char* text = !m_autoPlay.IsOn() ? StartAutoText : IsBlockShown() ? AutoRunningText : StopAutoText;
    if (autoButtonText->GetText() != text)
        autoButtonText->SetText(text);
}

bool UIGame::IsBlockShown() const
{
    auto* block = m_AnimBlock.Get();
    return block && block->gameObject().ActiveSelf();
}

void UIGame::LockPlayingController()
{
    auto* manager = UIManager::Instance();
    if (!manager)
        return;
    // Between automatic rounds the block is still open: stacking it again would leave
    // a hidden entry on the stack for every round, each swallowing a later back press.
    if (!m_AnimBlock || !m_AnimBlock->gameObject().ActiveSelf()) {
        auto* loaded
            = manager->LoadUIFormPathAsync<AnimBlockUI>(AnimBlockPath, true, MaskType::Transparent, LoadMode::Additive);
        // The back key can close the block behind this screen's back.
        if (loaded && loaded != m_AnimBlock.Get())
            m_blockHidden = loaded->onHidden.Subscribe(Engine::Bind(this, &UIGame::RefreshControls));
        m_AnimBlock = loaded;
    }
    auto* block = m_AnimBlock.Get();
    if (!block)
        return;
    block->SetShowStop(m_autoPlay.IsOn());
    RefreshRoundsLeft();
    if (auto* stop = block->stopButton.Get()) {
        stop->onClick.RemoveAllListeners();
        stop->onClick.AddListener(Engine::Bind(this, &UIGame::StopAutoFromBlock));
    }
    RefreshControls();
}

void UIGame::StopAutoFromBlock()
{
    m_autoPlay.StopAfterRound();
    if (auto* block = m_AnimBlock.Get())
        block->SetShowStop(false);
    // While rounds are refused for lack of stamina no round would close the block.
    if (m_roundsInFlight == 0)
        UnlockPlayingControllerSync();
}

void UIGame::UnlockPlayingControllerSync()
{
    m_refusalOnBlock = false;
    if (m_noticeRoutine)
        StopCoroutine(std::exchange(m_noticeRoutine, {}));
    auto* block = m_AnimBlock.Get();
    if (block)
        block->SetNotice({});
    if (!block || !block->gameObject().ActiveSelf()) {
        RefreshControls();
        return;
    }
    if (auto* manager = UIManager::Instance())
        manager->CloseUI(block);
    else
        block->gameObject().SetActive(false);
    RefreshControls();
}

void UIGame::Credit(float reward)
{
    if (_gold)
        _gold->SetValue(_gold->Value() + reward);
    if (!(reward > 0))
        return;
    if (m_userData)
        m_userData->RecordWin(m_levelName, reward);
    onWinCredited.Invoke(reward);
    if (auto main = Main::Instance())
        main->gameEvents.onWinCredited.Invoke(reward);
}

void UIGame::Settle(float reward, float bet, bool skipAnim, Announce announce)
{
    Credit(reward);
    m_lastWinTimes = bet > 0 ? reward / bet : 0;
    if (reward > 0 && announce != Announce::No)
        m_pendingAnnouncement = Announcement { Engine::Tr("获得金币:") + Engine::FormatGeneral(reward),
            m_autoPlay.IsOn() && announce != Announce::AsManual };
    if (!Celebrate(reward, bet, skipAnim))
        AnnouncePending();
    RefreshSpinButton();
}

void UIGame::AnnouncePending()
{
    // The block says which limit stopped play: the win waits, to be told in the dialog.
    if (m_limitRoutine && m_pendingAnnouncement) {
        m_pendingAnnouncement->onBlock = false;
        m_announceAfterLimit = true;
        return;
    }
    auto pending = std::exchange(m_pendingAnnouncement, std::nullopt);
    if (pending) {
        if (pending->onBlock) {
            ShowWinOnBlock(pending->text);
        } else {
            StopCelebration();
            if (auto* manager = UIManager::Instance())
                manager->OpenMessageUI(pending->text);
        }
    }
    RefreshSpinButton();
}

bool UIGame::IsFormAbove(const Engine::GameObject& below) const
{
    auto* manager = UIManager::Instance();
    if (!manager)
        return false;
    bool above = false;
    for (auto* form : manager->Stack()) {
        auto& object = form->gameObject();
        if (&object == &below) {
            above = true;
            continue;
        }
        bool isBlock = m_AnimBlock && &object == &m_AnimBlock->gameObject();
        if (above && !isBlock && object.ActiveSelf())
            return true;
    }
    return false;
}

void UIGame::OnFormsChanged()
{
    if (IsCelebrating() && IsCoveredByForm())
        StopCelebration();
    RefreshStopRaised();
}

void UIGame::RefreshStopRaised()
{
    auto* block = m_AnimBlock.Get();
    if (block && block->gameObject().ActiveSelf())
        block->SetStopRaised(m_autoPlay.IsOn() && IsFormAbove(block->gameObject()));
}

bool UIGame::IsCelebrating() const
{
    auto* celebration = winCelebration.Get();
    return celebration && celebration->IsPlaying();
}

void UIGame::StopCelebration()
{
    if (auto* celebration = winCelebration.Get())
        celebration->Stop();
}

void UIGame::OnCelebrationAmount(float shown)
{
    if (resourceBar && winCelebration)
        resourceBar->HoldBackGold(winCelebration->Win() - shown);
}

void UIGame::ShowWinOnBlock(const std::string& text)
{
    auto* block = m_AnimBlock.Get();
    if (!block)
        return;
    if (m_noticeRoutine)
        StopCoroutine(m_noticeRoutine);
    block->SetNotice(text);
    m_refusalOnBlock = false;
    m_noticeRoutine = StartCoroutine(ClearNoticeAfter(autoWinNoticeTime));
}

bool UIGame::Celebrate(float reward, float bet, bool skipAnim)
{
    auto* celebration = winCelebration.Get();
    // It draws above every form: under a dialog it would stand over the dialog.
    if (!celebration || !(reward > 0) || IsCoveredByForm())
        return false;
    celebration->Play(reward, bet, skipAnim ? WinCelebration::Form::Short : WinCelebration::Form::Full);
    RefreshWinLine();
    return celebration->IsPlaying();
}

void UIGame::OnCelebrationFinished()
{
    if (resourceBar)
        resourceBar->HoldBackGold(0);
    AnnouncePending();
    RefreshWinLine();
}

void UIGame::RefreshWinLine()
{
    auto* celebration = winCelebration.Get();
    SetWinLineLit(m_winShown || (celebration && celebration->IsPlaying()));
}

void UIGame::SetWinLineLit(bool lit)
{
    if (auto* line = winLine.Get())
        line->SetActive(lit);
}

void UIGame::ShowPrompt()
{
    auto main = Main::Instance();
    auto level = main ? main->GetLevel() : nullptr;
    if (!level)
        return;
    auto* manager = UIManager::Instance();
    if (!manager)
        return;
    std::string text = level->levelName + "\n" + level->describe;
    if (level->itemsData)
        manager->OpenMessageUI(text, level->itemsData->Items, Multiplier());
    else
        manager->OpenMessageUI(text);
}

Engine::Routine UIGame::UnlockPlayingControllerAsync(float waitTime)
{
    co_await Engine::WaitForSeconds(waitTime);
    --m_roundsInFlight;
    // A later round (started after the back key closed the block early) keeps it.
    if (!m_autoPlay.IsOn() && m_roundsInFlight == 0)
        UnlockPlayingControllerSync();
}

Engine::Routine UIGame::CheckReward(float reward, float bet, float animTime, bool skipAnim, uint64_t round)
{
    if (!skipAnim)
        co_await Engine::WaitForSeconds(animTime);
    // Paid already when the screen was hidden meanwhile.
    if (m_unpaidRounds.erase(round) == 0)
        co_return;
    if (m_autoPlay.IsFinalRound(round)) {
        // As after a stop: this round's unlock has already left the block open for a next round.
        if (m_roundsInFlight == 0)
            UnlockPlayingControllerSync();
        Settle(reward, bet, skipAnim, Announce::AsManual);
        co_return;
    }
    Settle(reward, bet, skipAnim, Announce::Yes);
}

Engine::Routine UIGame::ShowOutcome(float reward, bool skipAnim)
{
    if (!skipAnim) {
        float elapsed = 0;
        for (size_t i = 0; i < scrollViews.size() && i < static_cast<size_t>(ResultLength); ++i) {
            float settled = static_cast<float>(i) + FirstReelStopTime + TarqUI::ScrollView::SelectDuration;
            co_await Engine::WaitForSeconds(settled - elapsed);
            elapsed = settled;
            Engine::Audio::PlayEffect(Engine::SoundEffect::ReelStop);
        }
    } else {
        Engine::Audio::PlayEffect(Engine::SoundEffect::ReelStop);
    }
    if (reward > 0) {
        m_winShown = true;
        SetWinLineLit(true);
        Engine::Audio::PlayEffect(Engine::SoundEffect::Win);
    }
    m_outcomeRoutine = {};
}

Engine::Routine UIGame::ClearNoticeAfter(float waitTime)
{
    co_await Engine::WaitForSeconds(waitTime);
    m_noticeRoutine = {};
    if (auto* block = m_AnimBlock.Get())
        block->SetNotice({});
}

}
