/*
 * Keeps two labels in step with the user's gold and physical amounts. OnEnable subscribes to the
 * notice of replaced user data, and that notice marks the followed values stale;
 * FollowMainUserData then moves the subscriptions and redraws, at once in an active bar or in the
 * next OnEnable. Awake has to read the font sizes before the first amount is drawn, since each
 * drawing passes them on.
 */
#include "UI/ParameterUI.h"

#include "Game/UserData.h"
#include "Main.h"
#include "UI/AmountLabel.h"
#include "UI/UITransform.h"
#include "engine/Scene/Bind.h"

namespace UI {

void ParameterUI::Awake()
{
    m_goldFontSize = textGold ? textGold->fontSize : 0;
    m_physicalFontSize = textPhysical ? textPhysical->fontSize : 0;
}

void ParameterUI::OnEnable()
{
    // The subscription outlasts a disable, so later showings skip this; without a Main the next
    // enable tries again.
    if (!m_userDataReplaced.IsSubscribed()) {
        auto main = Main::Instance();
        if (!main)
            return;
        m_userDataReplaced = main->onUserDataReplaced.Subscribe(Engine::Bind(this, &ParameterUI::OnUserDataReplaced));
        m_userDataStale = true;
    }
    if (m_userDataStale)
        FollowMainUserData();
}

void ParameterUI::Start()
{
    if (goldButton)
        goldButton->onClick.AddListener(Engine::Bind(this, &ParameterUI::OpenTransformUI, UITransform::GoldMode));
    if (physicalButton)
        physicalButton->onClick.AddListener(
            Engine::Bind(this, &ParameterUI::OpenTransformUI, UITransform::PhysicalMode));
}

void ParameterUI::OnDestroy()
{
    // At once, not when the frame frees the bar: the values count their listeners.
    m_userDataReplaced.Reset();
    m_goldChanged.Reset();
    m_physicalChanged.Reset();
}

void ParameterUI::OnUserDataReplaced()
{
    m_userDataStale = true;
    if (IsActiveAndEnabled())
        FollowMainUserData();
}

void ParameterUI::FollowMainUserData()
{
    auto main = Main::Instance();
    if (!main || !main->UserData)
        return;
    // Cleared only once user data exists, so an earlier return leaves the flag for the next
    // enable.
    m_userDataStale = false;
    auto& userData = *main->UserData;
    m_goldChanged = userData.Gold.OnValueChange.Subscribe(Engine::Bind(this, &ParameterUI::UpdateGold));
    m_physicalChanged = userData.Physical.OnValueChange.Subscribe(Engine::Bind(this, &ParameterUI::UpdatePhysical));
    UpdateGold(userData.Gold.Value());
    UpdatePhysical(userData.Physical.Value());
}

void ParameterUI::UpdateGold(float value)
{
    // The full amount is kept, so a change of the held-back part can redraw: 500 with 120 held
    // back shows 380.
    m_gold = value;
    if (textGold)
        ShowAmount(*textGold, m_goldHeldBack == 0 ? value : value - m_goldHeldBack, m_goldFontSize);
}

void ParameterUI::HoldBackGold(float amount)
{
    if (amount == m_goldHeldBack)
        return;
    m_goldHeldBack = amount;
    UpdateGold(m_gold);
}

void ParameterUI::UpdatePhysical(float value)
{
    if (textPhysical)
        ShowAmount(*textPhysical, value, m_physicalFontSize);
}

void ParameterUI::OpenTransformUI(const std::string& mode)
{
    UITransform::Open(mode);
}

}
