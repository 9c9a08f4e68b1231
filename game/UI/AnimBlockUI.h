#pragma once

#include "engine/Assets/Language.h"
#include "engine/Runtime/Event.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Math.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <cstdint>
#include <string>

// The animation block: a form with a transparent mask that covers the game
// screen while the reels turn, so that only its own stop button answers. Its
// notice tells the player what automatic play is doing without a dialog that
// would cover the stop button.
class AnimBlockUI : public Engine::Behaviour {
    ENGINE_COMPONENT(AnimBlockUI, "AnimBlockUI")
public:
    static constexpr const char* RoundsLeftFormat = Engine::Translatable("剩余{0}次");

    Engine::Ref<Engine::Button> stopButton;
    // The notice's panel, shown while it has a text; it lets clicks through to the stop button.
    Engine::Ref<Engine::GameObject> notice;
    Engine::Ref<Engine::Text> noticeText;
    // Beside the stop button while automatic play counts its rounds.
    Engine::Ref<Engine::GameObject> roundsLeft;
    Engine::Ref<Engine::Text> roundsLeftText;
    // Raised whenever the block is hidden, also by the back key behind the game screen's back.
    Engine::Event<> onHidden;
    // Where the stop button's centre stands while raised, above the screen's bottom edge: below the
    // forms' panels, which cover its place.
    float raisedStopAboveBottom { 130 };
    // Under the win celebration, above every form.
    int32_t raisedSortingOrder { 90 };

    void Reflect(Engine::Fields& f)
    {
        f("stopButton", stopButton);
        f("notice", notice);
        f("noticeText", noticeText);
        f("roundsLeft", roundsLeft);
        f("roundsLeftText", roundsLeftText);
        f("raisedStopAboveBottom", raisedStopAboveBottom);
        f("raisedSortingOrder", raisedSortingOrder);
    }

    // Shows the stop button's object when true, hides it otherwise.
    void SetShowStop(bool isShowStop);
    // Shows `text` on the notice; an empty text hides it.
    void SetNotice(const std::string& text);
    // Shows how many rounds automatic play has left; a negative count hides it.
    void SetRoundsLeft(int32_t rounds);
    // The text the notice shows, empty while it is hidden.
    std::string Notice() const;
    // Raised, the stop button answers above the forms opened over the block (its own canvas).
    void SetStopRaised(bool raised);
    bool IsStopRaised() const { return m_stopRaised; }

protected:
    void OnDisable() override;

private:
    bool m_stopRaised { false };
    Engine::Vector2 m_stopRestAnchorMin;
    Engine::Vector2 m_stopRestAnchorMax;
    Engine::Vector2 m_stopRestPosition;
};
