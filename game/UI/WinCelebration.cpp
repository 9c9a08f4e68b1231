/*
 * Plays a win as a timeline: the amount counts up, holds, then fades with its plate, flash and
 * coins. Play resets the state and draws the first frame; Update then passes the growing time to
 * Advance, which works out sizes, alphas and coin positions from that time instead of adding up
 * steps. Finish ends it, whether time ran out, Stop was called or the component was disabled.
 * Calling Play during a celebration starts over without raising onFinished for the first.
 */
#include "UI/WinCelebration.h"

#include "UI/MotionSetting.h"
#include "engine/Audio/Audio.h"
#include "engine/Runtime/NumberFormat.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/Serialization/Instantiate.h"
#include "engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace UI {

namespace {

// Negative is downwards. A coin sent straight up at speed 1300 peaks after 1300 / 2600 = 0.5 s,
// 325 units above its start.
constexpr float Gravity = -2600;
constexpr float FlashTime = 0.3f;
constexpr float FlashAlpha = 0.3f;
constexpr float ThumpTime = 0.22f;
// The plate grows in from this size and this share of its length.
constexpr float GrowFrom = 0.88f;
constexpr float GrowShare = 0.15f;

// Fast at first, slow towards the end: 0.5 gives 1 - 0.125 = 0.875. The clamp lets callers pass
// times beyond the end, which read as 1.
float EaseOutCubic(float t)
{
    float inverse = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - inverse * inverse * inverse;
}

// Sets the alpha outright on the whole subtree, unlike SetAlpha, which scales each graphic's own
// base.
void SetGraphicsAlpha(Engine::GameObject& object, float alpha)
{
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Engine::Graphic*>(&object.GetComponentAt(i)))
            graphic->color.a = alpha;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        SetGraphicsAlpha(object.GetChild(i), alpha);
}

}

float WinCelebration::Length(Form form) const
{
    return form == Form::Full ? countUpTime + holdTime + fadeTime : shortCountUpTime + shortHoldTime + shortFadeTime;
}

void WinCelebration::Play(float win, float bet, Form form)
{
    // Written as a negation so that NaN is refused too. A refused call raises no event and leaves
    // a running celebration alone.
    if (!(win > 0) || !gameObject().ActiveInHierarchy())
        return;
    if (m_graphics.empty() && content)
        Engine::Graphic::CollectWithAlpha(*content, m_graphics);
    // A zero size stands for "not taken yet". Taking it again during a play would make a scaled
    // plate the new base.
    if (m_plateSize == Engine::Vector2 {} && plate)
        m_plateSize = plate->sizeDelta;
    m_playing = true;
    m_win = win;
    m_form = form;
    // Without the bet check, a bet of 0 would make every win a big one.
    m_bigWin = bet > 0 && win >= bigWinFactor * bet;
    m_calm = MotionSetting::IsReduced();
    m_elapsed = 0;
    m_countedUp = false;
    // No win shows -1, so the first ShowAmount passes its check even when it shows 0.
    m_shown = -1;
    if (content)
        content->SetActive(true);
    if (captionText)
        captionText->SetText(m_bigWin ? BigWinCaption : WinCaption);
    // A count of 0 matters too: it hides coins still flying from a play that this one replaces.
    LaunchCoins(m_bigWin && !m_calm ? (form == Form::Full ? coinCount : shortCoinCount) : 0);
    if (m_bigWin)
        Engine::Audio::PlayEffect(Engine::SoundEffect::BigWin);
    // Draws time 0 at once; otherwise the content just switched on would show the previous win's
    // amount until the next Update.
    Advance(0);
}

void WinCelebration::Stop()
{
    // OnDisable comes here even when nothing plays, and onFinished must not be raised then.
    if (m_playing)
        Finish();
}

int WinCelebration::ActiveCoins() const
{
    int active = 0;
    // Coins still waiting out their delay are inactive and do not count.
    for (auto& coin : m_coins)
        active += coin.object && coin.object->ActiveSelf();
    return active;
}

void WinCelebration::Update()
{
    if (m_playing)
        Advance(m_elapsed + Engine::Time::DeltaTime());
}

void WinCelebration::OnDisable()
{
    Stop();
}

void WinCelebration::Advance(float elapsed)
{
    m_elapsed = elapsed;
    bool full = m_form == Form::Full;
    float countUp = full ? countUpTime : shortCountUpTime;
    float hold = full ? holdTime : shortHoldTime;
    float fade = full ? fadeTime : shortFadeTime;
    if (elapsed >= countUp + hold + fade) {
        Finish();
        return;
    }

    ShowAmount(countUp > 0 ? m_win * EaseOutCubic(elapsed / countUp) : m_win);
    if (elapsed >= countUp)
        ShowAmount(m_win);

    // The plate grows in as the count starts and thumps once when it is done.
    float growTime = std::max(GrowShare * (countUp + hold + fade), 0.01f);
    // With a total of 2 s, growing takes 0.3 s; halfway through, grown is 0.875 and the scale 0.88
    // + 0.12 * 0.875 = 0.985.
    float grown = EaseOutCubic(elapsed / growTime);
    float scale = GrowFrom + (1 - GrowFrom) * grown;
    float sinceDone = elapsed - countUp;
    // Half a sine wave: it adds nothing at either end, so the size does not jump, and 0.12 in the
    // middle.
    if (sinceDone >= 0 && sinceDone < ThumpTime)
        scale += 0.12f * std::sin(std::numbers::pi_v<float> * sinceDone / ThumpTime);
    // Less motion: the plate keeps its size, and only the count moves.
    if (m_calm)
        scale = 1;
    if (plate)
        plate->sizeDelta = m_plateSize * scale;

    // Full until the hold ends, then falling in a straight line. The smaller of this and grown is
    // used, so the plate also fades in, even with less motion.
    float alpha = elapsed <= countUp + hold ? 1 : 1 - (elapsed - countUp - hold) / std::max(fade, 0.001f);
    SetAlpha(std::min(alpha, grown));
    if (flash) {
        float flashTime = full ? FlashTime : FlashTime / 2;
        flash->gameObject().SetActive(m_bigWin && !m_calm && elapsed < flashTime);
        flash->color.a = FlashAlpha * (1 - elapsed / flashTime);
    }
    PlaceCoins(elapsed);
    // Raised once per play, and not at all if the play ends before its count does; onFinished is
    // the event that marks the end.
    if (elapsed >= countUp && !std::exchange(m_countedUp, true))
        onCountedUp.Invoke();
}

void WinCelebration::ShowAmount(float amount)
{
    // Whole wins count in whole steps; fractional ones in hundredths, ending on the exact amount.
    float step = m_win == std::floor(m_win) ? 1.0f : 0.01f;
    // Rounds down, so the count does not run ahead: in a win of 50, 12.7 shows as 12; in a win of
    // 2.5, 1.237 shows as 1.23.
    float shown = amount >= m_win ? m_win : std::floor(amount / step) * step;
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (amountText) {
        std::string text = Engine::FormatGeneral(shown);
        if (amountText->GetText() != text)
            amountText->SetText(std::move(text));
    }
    onAmountShown.Invoke(shown);
}

void WinCelebration::SetAlpha(float alpha)
{
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (auto& [graphic, base] : m_graphics) {
        // Scales the remembered base, not the current alpha, which would shrink further with each
        // frame. A base of 0.5 at alpha 0.5 gives 0.25.
        if (auto* live = graphic.Get())
            live->color.a = base * alpha;
    }
}

void WinCelebration::LaunchCoins(int count)
{
    auto* parent = coinTemplate ? coinTemplate->transform().Parent() : nullptr;
    // The pool only grows: after a play with 30 coins, one with 12 reuses the first 12 and hides
    // the rest.
    while (static_cast<int>(m_coins.size()) < count && parent) {
        auto& copy = Engine::Instantiate(*coinTemplate, &parent->gameObject());
        copy.SetName("Coin" + std::to_string(m_coins.size()));
        Coin coin;
        coin.object = &copy;
        m_coins.push_back(coin);
    }
    // A fixed sequence of its own: the reels' draws must not depend on celebrations.
    auto next = [this] {
        m_seed = m_seed * 1664525u + 1013904223u;
        return static_cast<float>(m_seed >> 8) / static_cast<float>(1u << 24);
    };
    m_launched = count;
    for (int i = 0; i < static_cast<int>(m_coins.size()); ++i) {
        Coin& coin = m_coins[i];
        if (!coin.object)
            continue;
        coin.object->SetActive(false);
        if (i >= count)
            continue;
        // Mostly upwards, in a wide fan, so that they rise, open out and fall past the reels.
        float angle = std::numbers::pi_v<float> * (0.08f + 0.84f * next());
        float speed = 750 + 600 * next();
        // The angle lies between about 14 and 166 degrees, so the sine is positive and each coin
        // starts upwards.
        coin.velocity = { std::cos(angle) * speed, std::sin(angle) * speed };
        // Coins leave one after another: the twentieth starts 19 * 0.012 = 0.228 s after the
        // first.
        coin.delay = 0.012f * static_cast<float>(i);
        coin.size = 64 + 40 * next();
        coin.spinRate = 7 + 8 * next();
        coin.spinPhase = 6.28f * next();
    }
}

void WinCelebration::PlaceCoins(float elapsed)
{
    if (m_launched == 0)
        return;
    auto* parent = coinTemplate ? dynamic_cast<Engine::RectTransform*>(coinTemplate->transform().Parent()) : nullptr;
    Engine::Vector2 origin;
    // The difference of the pivots gives the start point relative to the coins' parent, which the
    // local positions below need.
    if (parent && plate)
        origin = plate->WorldPivot() - parent->WorldPivot();
    float life = Length(m_form);
    for (int i = 0; i < m_launched && i < static_cast<int>(m_coins.size()); ++i) {
        Coin& coin = m_coins[i];
        auto* object = coin.object.Get();
        if (!object)
            continue;
        float t = elapsed - coin.delay;
        object->SetActive(t >= 0);
        if (t < 0)
            continue;
        auto* rect = dynamic_cast<Engine::RectTransform*>(&object->transform());
        if (!rect)
            continue;
        float x = origin.x + coin.velocity.x * t;
        float y = origin.y + coin.velocity.y * t + 0.5f * Gravity * t * t;
        rect->SetLocalPosition(x, y);
        // A coin turning over shows its edge: its width follows the turn.
        float turn = std::abs(std::cos(coin.spinPhase + coin.spinRate * t));
        // The floor keeps an edge-on coin visible: one of size 80 is at least 9.6 wide.
        rect->sizeDelta = { coin.size * std::max(0.12f, turn), coin.size };
        float remaining = life - elapsed;
        // Fades over the last 0.35 s of the whole celebration, whatever the coin's own delay: with
        // 0.07 s left the alpha is 0.2.
        SetGraphicsAlpha(*object, std::clamp(remaining / 0.35f, 0.0f, 1.0f));
    }
}

void WinCelebration::Finish()
{
    // Cleared before anything is switched off: should that disable this component, Stop finds
    // nothing left to finish.
    m_playing = false;
    m_bigWin = false;
    m_launched = 0;
    for (auto& coin : m_coins) {
        if (auto* object = coin.object.Get())
            object->SetActive(false);
    }
    if (flash)
        flash->gameObject().SetActive(false);
    if (content)
        content->SetActive(false);
    if (plate && m_plateSize != Engine::Vector2 {})
        plate->sizeDelta = m_plateSize;
    SetAlpha(1);
    // Raised last, with everything back in place, so a listener may call Play again at once.
    onFinished.Invoke();
}

}
