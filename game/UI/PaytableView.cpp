/*
 * Fills a grid of cells from a list of items and a bet. Show stores its input, matches the number
 * of cells to the items, writes picture and prize into each cell and then places them, so the
 * layout counts the final cells. A language change replays the stored input through the same path,
 * but only after a first Show.
 */
#include "UI/PaytableView.h"

#include "Game/Paytable.h"
#include "UI/AmountLabel.h"
#include "engine/Assets/Language.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/Instantiate.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

#include <algorithm>
#include <fmt/format.h>

namespace UI {

namespace {

template<typename T> T* ChildComponent(const Engine::GameObject& owner, std::string_view name)
{
    Engine::GameObject* child = owner.Find(name);
    return child ? child->GetComponent<T>() : nullptr;
}

}

void PaytableView::Awake()
{
    m_languageChanged = Engine::Language::Changed().Subscribe(Engine::Bind(this, &PaytableView::ShowAgain));
}

void PaytableView::ShowAgain()
{
    // Show assigns its argument to m_shownItems, so it is given a copy and not a reference to that
    // same vector.
    if (m_shown)
        Show(std::vector<Game::ItemData>(m_shownItems), m_shownBet);
}

void PaytableView::Show(const std::vector<Game::ItemData>& items, float bet)
{
    m_shownItems = items;
    m_shownBet = bet;
    m_shown = true;
    Resize(items.size());
    for (size_t i = 0; i < m_cells.size(); ++i) {
        // Resize leaves at most one cell per item, so i is a valid index into items; without a
        // template there may be fewer cells.
        Engine::GameObject* cell = m_cells[i].Get();
        if (!cell)
            continue;
        if (auto* picture = ChildComponent<Engine::Image>(*cell, "Picture"))
            picture->sprite = items[i].Img;
        if (auto* pays = ChildComponent<Engine::Text>(*cell, "Pays")) {
            float prize = static_cast<float>(items[i].Gold) * bet;
            pays->SetText(fmt::format(fmt::runtime(Engine::Tr(paysFormat)), FormatAmount(prize)));
        }
    }
    if (returnRateText)
        returnRateText->SetText(Game::ReturnRateText(items));
    Place();
}

void PaytableView::Resize(size_t count)
{
    // A copy of a filled view (the level list copies its first entry) brings its cells along.
    if (m_cells.empty()) {
        for (size_t i = 0; i < gameObject().ChildCount(); ++i) {
            Engine::GameObject& child = gameObject().GetChild(i);
            // The template's own name may start with Cell too, and a destroyed child may still be
            // listed, so both are ruled out.
            if (!child.IsDestroyed() && &child != cellTemplate.Get() && child.Name().starts_with("Cell"))
                m_cells.emplace_back(&child);
        }
    }
    while (m_cells.size() > count) {
        Engine::Destroy(m_cells.back().Get());
        m_cells.pop_back();
    }
    // Without a template the view keeps the cells it has.
    while (m_cells.size() < count && cellTemplate) {
        Engine::GameObject& cell = Engine::Instantiate(*cellTemplate, &gameObject());
        cell.SetName("Cell" + std::to_string(m_cells.size()));
        cell.SetActive(true);
        m_cells.emplace_back(&cell);
    }
}

void PaytableView::Place() const
{
    auto* area = dynamic_cast<Engine::RectTransform*>(&transform());
    if (!area || m_cells.empty())
        return;
    // Ten cells with 7 columns give 7 per row and 2 rows, at 75 and -75 for a spacing of 150; the
    // last 3 cells sit at -pitch, 0 and pitch. Columns below 1 count as 1.
    size_t perRow = std::clamp<size_t>(static_cast<size_t>(std::max(columns, 1)), 1, m_cells.size());
    size_t rows = (m_cells.size() + perRow - 1) / perRow;
    float pitch = area->Size().x / static_cast<float>(perRow);
    float top = rowSpacing * static_cast<float>(rows - 1) / 2;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        auto* cell = m_cells[i] ? dynamic_cast<Engine::RectTransform*>(&m_cells[i]->transform()) : nullptr;
        if (!cell)
            continue;
        size_t row = i / perRow;
        // A short last row stays centred under the full ones.
        size_t inRow = row + 1 < rows ? perRow : m_cells.size() - row * perRow;
        float first = -pitch * static_cast<float>(inRow - 1) / 2;
        cell->SetLocalPosition(
            first + pitch * static_cast<float>(i % perRow), top - rowSpacing * static_cast<float>(row));
    }
}

}
