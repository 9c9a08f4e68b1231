/*
 * Turns clicks on the button, subscribed to in Start, into CloseTopUI calls while a manager
 * exists.
 */
#include "UIBack.h"

#include "UI/UIManager.h"
#include "engine/Scene/Bind.h"

void UIBack::Start()
{
    if (!backButton)
        return;
    m_backClick = backButton->onClick.Subscribe(Engine::Bind(this, &UIBack::Back));
}

void UIBack::Back()
{
    if (auto* manager = UI::UIManager::Instance())
        manager->CloseTopUI();
}
