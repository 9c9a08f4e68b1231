#pragma once

#include "Game/ItemData.h"
#include "engine/Runtime/Subscription.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Text.h"

#include <string>
#include <vector>

namespace UI {

// What three of each symbol pay, drawn from the level's items: one cell per
// symbol (a copy of `cellTemplate`, its child "Picture" showing the symbol and
// its child "Pays" the prize), laid out in rows of at most `columns` across
// the object's own rectangle, and optionally the level's return rate. A change
// of language shows them again in the new one.
class PaytableView : public Engine::Behaviour {
    ENGINE_COMPONENT(PaytableView, "UI.PaytableView")
public:
    // An inactive cell, copied once per symbol.
    Engine::Ref<Engine::GameObject> cellTemplate;
    Engine::Ref<Engine::Text> returnRateText;
    // The prize's label; {0} is the gold that three of the symbol pay.
    std::string paysFormat { "×{0}" };
    int32_t columns { 7 };
    // Centre to centre, in reference pixels; rows are one cell apart.
    float rowSpacing { 150 };

    void Reflect(Engine::Fields& f)
    {
        f("cellTemplate", cellTemplate);
        f("returnRateText", returnRateText);
        f("paysFormat", paysFormat);
        f("columns", columns);
        f("rowSpacing", rowSpacing);
    }

    // Shows the items' prizes at `bet` (1 for the prizes per unit of bet).
    void Show(const std::vector<Game::ItemData>& items, float bet);
    const std::vector<Engine::Ref<Engine::GameObject>>& Cells() const { return m_cells; }

protected:
    void Awake() override;

private:
    void Resize(size_t count);
    void ShowAgain();
    void Place() const;

    std::vector<Engine::Ref<Engine::GameObject>> m_cells;
    std::vector<Game::ItemData> m_shownItems;
    float m_shownBet { 0 };
    bool m_shown { false };
    Engine::Subscription m_languageChanged;
};

}
