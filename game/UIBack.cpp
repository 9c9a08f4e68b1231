/*
 * Closes the top form, looking the manager up at each click.
 */
#include "UIBack.h"

#include "UI/UIManager.h"

void UIBack::Start()
{
    if (!backButton)
        return;
    backButton->onClick.AddListener([] {
        if (auto* manager = UI::UIManager::Instance())
            manager->CloseTopUI();
    });
}
