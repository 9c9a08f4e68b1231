#pragma once

#include "Core/ParameterAttribute.h"
#include "engine/Runtime/Subscription.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Ref.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <string>

namespace UI {

// The resource bar: shows the player's gold and stamina, follows every write
// to them, and opens the exchange screen in gold or stamina mode. Values read
// with at most two decimals and shrink to fit their panels.
//
// It follows Main's UserData: when Main announces a new one (the game was
// entered with an account), a shown bar moves its subscriptions to the new
// values at once, a hidden one at its next showing. While hidden it stays
// subscribed, and it unsubscribes when destroyed.
class ParameterUI : public Engine::Behaviour {
    ENGINE_COMPONENT(ParameterUI, "UI.ParameterUI")
public:
    Engine::Ref<Engine::Text> textGold;
    Engine::Ref<Engine::Text> textPhysical;
    Engine::Ref<Engine::Button> goldButton;
    Engine::Ref<Engine::Button> physicalButton;

    void Reflect(Engine::Fields& f)
    {
        f("textGold", textGold);
        f("textPhysical", textPhysical);
        f("goldButton", goldButton);
        f("physicalButton", physicalButton);
    }

    // The gold label shows this much less than the gold held, until set back to 0: a
    // win that counts up over the reels rolls up here with it.
    void HoldBackGold(float amount);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnUserDataReplaced();
    // Subscribes to Main's current UserData, leaving the values it followed before.
    void FollowMainUserData();
    void UpdateGold(float value);
    void UpdatePhysical(float value);
    void OpenTransformUI(const std::string& mode);

    Engine::Subscription m_userDataReplaced;
    Engine::Subscription m_goldChanged;
    Engine::Subscription m_physicalChanged;
    // Main's UserData is not the one followed: none followed yet, or replaced while hidden.
    bool m_userDataStale { false };
    // The sizes the form gave the labels; a long value shows smaller.
    float m_goldFontSize { 0 };
    float m_physicalFontSize { 0 };
    float m_gold { 0 };
    float m_goldHeldBack { 0 };
};

}
