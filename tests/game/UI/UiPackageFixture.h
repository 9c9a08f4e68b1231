#pragma once

#include "UI/UIComponent.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"
#include "game/UI/TestPackage.h"

#include <string>
#include <vector>

namespace UITests {

// A built package made of the game's own mask, message and exit forms and the
// stand-in forms of tests/game/UI/TestPackage (menu, game, start, exchange,
// settings, a shop) on the shared UI scene.
class UiPackageFixture : public PackageFixture {
protected:
    UiPackageFixture()
        : PackageFixture("TestPackage", { UI::UIConfig::MaskUI, UI::UIConfig::UIMessage, UI::UIConfig::ExitUI })
    {
    }

    UI::UIComponent* Open(const std::string& path, UI::LoadMode loadMode = UI::LoadMode::Additive)
    {
        return manager->LoadUIFormPathAsync<UI::UIComponent>(path, loadMode);
    }

    // The sorting orders of the stacked forms, bottom first.
    std::vector<int> StackOrders() const
    {
        std::vector<int> orders;
        for (auto* form : manager->Stack())
            orders.push_back(form->SortingOrder());
        return orders;
    }

    static bool IsShown(const UI::UIComponent* form) { return form && form->gameObject().ActiveSelf(); }
};
}
