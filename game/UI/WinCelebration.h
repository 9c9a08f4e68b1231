#pragma once

#include "engine/Assets/Language.h"
#include "engine/Runtime/Event.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Math.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <cstdint>
#include <vector>

namespace UI {

// The celebration of a credited win, drawn over the reels: the amount counts
// up, and a win of at least bigWinFactor times the bet flashes, bursts with
// coins and plays a sound of its own. The short form plays when the round
// skipped its animation. With less motion chosen (MotionSetting) a big win
// keeps its caption and sound but counts up plainly: no flash, no coins, and
// a plate that neither grows nor thumps.
//
// It is a part of the game screen on a canvas of its own above the forms,
// never a form: the back key does not see it, none of its graphics is a
// raycast target, and nothing waits for it. A new win starts it over; hiding
// the screen ends it.
class WinCelebration : public Engine::Behaviour {
    ENGINE_COMPONENT(WinCelebration, "UI.WinCelebration")
public:
    enum class Form { Full, Short };

    static constexpr const char* WinCaption = Engine::Translatable("赢得");
    static constexpr const char* BigWinCaption = Engine::Translatable("大奖！");

    // Shown while it plays.
    Engine::Ref<Engine::GameObject> content;
    // The plate behind the amount, which pulses and fades.
    Engine::Ref<Engine::RectTransform> plate;
    Engine::Ref<Engine::Text> captionText;
    Engine::Ref<Engine::Text> amountText;
    // The screen's flash at the start of a big win.
    Engine::Ref<Engine::Image> flash;
    // A hidden coin, copied for the burst.
    Engine::Ref<Engine::GameObject> coinTemplate;

    float countUpTime { 1.0f };
    float holdTime { 0.7f };
    float fadeTime { 0.3f };
    float shortCountUpTime { 0.15f };
    float shortHoldTime { 0.2f };
    float shortFadeTime { 0.1f };
    float bigWinFactor { 10 };
    int32_t coinCount { 36 };
    int32_t shortCoinCount { 14 };

    // Raised when a celebration ends by itself or is cut short.
    Engine::Event<> onFinished;
    // Raised with the amount shown whenever the count moves on.
    Engine::Event<float> onAmountShown;
    // Raised once a play, when the amount has counted up to the whole win.
    Engine::Event<> onCountedUp;

    void Reflect(Engine::Fields& f)
    {
        f("content", content);
        f("plate", plate);
        f("captionText", captionText);
        f("amountText", amountText);
        f("flash", flash);
        f("coinTemplate", coinTemplate);
        f("countUpTime", countUpTime);
        f("holdTime", holdTime);
        f("fadeTime", fadeTime);
        f("shortCountUpTime", shortCountUpTime);
        f("shortHoldTime", shortHoldTime);
        f("shortFadeTime", shortFadeTime);
        f("bigWinFactor", bigWinFactor);
        f("coinCount", coinCount);
        f("shortCoinCount", shortCoinCount);
    }

    void Play(float win, float bet, Form form);
    void Stop();

    bool IsPlaying() const { return m_playing; }
    bool IsBigWin() const { return m_playing && m_bigWin; }
    Form PlayingForm() const { return m_form; }
    // The amount shown now: the count-up's value, the whole win once it has counted up.
    float ShownAmount() const { return m_shown; }
    // The win being celebrated.
    float Win() const { return m_win; }
    // Seconds from the start to the end of a celebration of this form.
    float Length(Form form) const;
    // Coins of the burst now in flight.
    int ActiveCoins() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Coin {
        Engine::Ref<Engine::GameObject> object;
        Engine::Vector2 velocity;
        float delay { 0 };
        float size { 0 };
        float spinRate { 0 };
        float spinPhase { 0 };
    };

    void Advance(float elapsed);
    void ShowAmount(float amount);
    void LaunchCoins(int count);
    void PlaceCoins(float elapsed);
    void SetAlpha(float alpha);
    void Finish();

    bool m_playing { false };
    bool m_bigWin { false };
    // Less motion was chosen when this celebration started.
    bool m_calm { false };
    bool m_countedUp { false };
    Form m_form { Form::Full };
    float m_win { 0 };
    float m_shown { 0 };
    float m_elapsed { 0 };
    Engine::Vector2 m_plateSize;
    std::vector<Coin> m_coins;
    int m_launched { 0 };
    // Graphics of the content with the alpha each has in the scene.
    std::vector<std::pair<Engine::Ref<Engine::Graphic>, float>> m_graphics;
    uint32_t m_seed { 0x2545F491u };
};

}
