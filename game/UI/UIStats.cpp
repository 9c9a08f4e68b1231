/*
 * Turns the player's record into label texts. OnEnable leads to Refresh, which writes the totals,
 * then walks the configured levels and takes a row from RowAt for each that is not null. Rows are
 * made on demand and kept in m_rows, so later refreshes reuse them. Without Main or its user data
 * the labels keep what they showed.
 */
#include "UI/UIStats.h"

#include "Game/Paytable.h"
#include "Main.h"
#include "engine/Runtime/NumberFormat.h"
#include "engine/Serialization/Instantiate.h"
#include "engine/UI/RectTransform.h"

#include <cmath>
#include <fmt/format.h>

namespace UI {

namespace {

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value)
{
    if (text)
        text->SetText(value);
}

// A row lacking the child, or a child lacking a text, is passed over without a word.
void SetChildText(Engine::GameObject& row, const char* child, const std::string& value)
{
    auto* object = row.Find(child);
    auto* text = object ? object->GetComponent<Engine::Text>() : nullptr;
    if (text)
        text->SetText(value);
}

}

std::string UIStats::NetText(double net)
{
    // Sums of floats may land a hair off zero.
    if (std::fabs(net) < 0.005)
        return "0";
    if (net > 0)
        return "+" + Engine::FormatGeneral(net);
    // The formatter gets the positive size, so -120 becomes U+2212 and the text of 120, with no
    // second sign.
    return "\u2212" + Engine::FormatGeneral(-net);
}

std::string UIStats::ReturnText(const Account::LevelStatistics* played, double paytableReturn)
{
    // No record and a record without a measured return end alike, as NoValueText.
    auto measured = played ? played->MeasuredReturn() : std::nullopt;
    return fmt::format(fmt::runtime(Engine::Tr(ReturnFormat)), measured ? Account::PercentText(*measured) : NoValueText,
        Account::PercentText(paytableReturn));
}

void UIStats::OnEnable()
{
    Refresh();
}

// Grows m_rows up to the index asked for; the template itself is row 0. For index 2 the last copy
// is made while the size is 2, so its name ends in 2 and it sits 2 * 150 = 300 units below the
// template at the default pitch. Null when there is no template to start from.
Engine::GameObject* UIStats::RowAt(size_t index)
{
    if (m_rows.empty() && levelRow)
        m_rows.push_back(levelRow);
    while (m_rows.size() <= index && levelRow) {
        auto& copy = Engine::Instantiate(*levelRow, levelRow->Parent());
        copy.SetName(levelRow->Name() + std::to_string(m_rows.size()));
        auto* rect = copy.GetComponent<Engine::RectTransform>();
        auto* first = levelRow->GetComponent<Engine::RectTransform>();
        if (rect && first) {
            auto position = first->anchoredPosition;
            position.y -= levelRowPitch * static_cast<float>(m_rows.size());
            rect->anchoredPosition = position;
        }
        m_rows.push_back(&copy);
    }
    return index < m_rows.size() ? m_rows[index].Get() : nullptr;
}

void UIStats::Refresh()
{
    auto main = Main::Instance();
    if (!main || !main->UserData)
        return;
    const auto& statistics = main->UserData->Statistics();
    SetText(roundsText, std::to_string(statistics.Rounds));
    SetText(roundsWonText, std::to_string(statistics.RoundsWon));
    auto share = statistics.ShareWon();
    SetText(shareWonText, share ? Account::PercentText(*share) : NoValueText);
    SetText(biggestWinText, Engine::FormatGeneral(statistics.BiggestWin));
    SetText(goldBetText, Engine::FormatGeneral(statistics.GoldBet));
    SetText(goldWonText, Engine::FormatGeneral(statistics.GoldWon));
    SetText(netText, NetText(statistics.Net()));
    SetText(playTimeText, Account::PlayTimeText(statistics.PlaySeconds));

    std::vector<std::shared_ptr<Level::LevelConfig>> levels;
    if (main->levelsConfig)
        levels = main->levelsConfig->levelConfigs;
    // Counts rows in use, not places in the list, so a null level leaves no gap: A, null, B take
    // rows 0 and 1.
    size_t shown = 0;
    for (auto& level : levels) {
        if (!level)
            continue;
        auto* row = RowAt(shown);
        if (!row)
            break;
        row->SetActive(true);
        // Null counts as 0 rounds here and as no measured return in ReturnText.
        auto* played = statistics.FindLevel(level->levelName);
        std::vector<Game::ItemData> items;
        if (level->itemsData)
            items = level->itemsData->Items;
        SetChildText(*row, "Name", level->levelName);
        SetChildText(
            *row, "Rounds", fmt::format(fmt::runtime(Engine::Tr(LevelRoundsFormat)), played ? played->Rounds : 0));
        SetChildText(*row, "Return", ReturnText(played, Game::ReturnPerBet(items)));
        ++shown;
    }
    // Rows left over from a longer list are hidden, not removed, so RowAt can hand them out again.
    for (size_t i = shown; i < m_rows.size(); ++i) {
        if (m_rows[i])
            m_rows[i]->SetActive(false);
    }
}

}
