/*
 * Fits the reminder dialog to whether automatic play is running at the moment Show is called.
 * Awake has to run before Show, because it records the button position that Show restores.
 */
#include "UI/UIReminder.h"

#include "UI/AutoPlay.h"
#include "UI/UIComponent.h"
#include "UI/UIGame.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/RectTransform.h"

namespace UI {

void UIReminder::Awake()
{
    if (continueButton)
        m_continueClick = continueButton->onClick.Subscribe(Engine::Bind(this, &UIReminder::Close));
    if (stopAutoButton)
        m_stopClick = stopAutoButton->onClick.Subscribe(Engine::Bind(this, &UIReminder::StopAutoPlay));
    if (auto* rect
        = continueButton ? dynamic_cast<Engine::RectTransform*>(&continueButton->gameObject().transform()) : nullptr)
        m_continueX = rect->anchoredPosition.x;
}

void UIReminder::Show(const std::string& text)
{
    if (messageText)
        messageText->SetText(text);
    // Nothing to stop otherwise; 继续 then stands alone in the middle.
    bool autoPlaying = AutoPlay::AnyOn();
    if (stopAutoButton)
        stopAutoButton->gameObject().SetActive(autoPlaying);
    if (continueButton) {
        // Set in both cases, since the dialog may be shown again after play has started or
        // stopped: a recorded x of 120 becomes 0 without automatic play and 120 again with it.
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&continueButton->gameObject().transform()))
            rect->anchoredPosition.x = autoPlaying ? m_continueX : 0;
    }
}

void UIReminder::Close()
{
    // Without a form component the dialog just hides its own object.
    if (auto* form = GetComponent<UIComponent>())
        form->Close();
    else
        gameObject().SetActive(false);
}

void UIReminder::StopAutoPlay()
{
    // The game form is looked up at the click; if none is found, the dialog still closes.
    auto* scene = gameObject().GetScene();
    if (auto* game = scene ? scene->FindObjectOfType<UIGame>() : nullptr)
        game->StopAutoPlay();
    Close();
}

}
