#pragma once

#include "Account/Statistics.h"
#include "engine/Assets/Language.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Ref.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Text.h"

#include <string>
#include <vector>

namespace UI {

// The statistics screen: the player's rounds, wins, gold and play time, and
// per level its rounds and measured return beside the paytable's. Each time it
// is shown it reads the current record again; it changes nothing.
//
// The levels are Main's, in the level list's order, each on a row: the
// template and copies of it beside it, named "levelRow", "levelRow1", ….
// A row's children "Name", "Rounds" and "Return" carry its texts.
class UIStats : public Engine::Behaviour {
    ENGINE_COMPONENT(UIStats, "UI.UIStats")
public:
    static constexpr const char* NoValueText = "—";
    static constexpr const char* LevelRoundsFormat = Engine::Translatable("{0} 局");
    static constexpr const char* ReturnFormat = Engine::Translatable("实测返奖率 {0} · 理论 {1}");

    Engine::Ref<Engine::Text> roundsText;
    Engine::Ref<Engine::Text> roundsWonText;
    Engine::Ref<Engine::Text> shareWonText;
    Engine::Ref<Engine::Text> biggestWinText;
    Engine::Ref<Engine::Text> goldBetText;
    Engine::Ref<Engine::Text> goldWonText;
    Engine::Ref<Engine::Text> netText;
    Engine::Ref<Engine::Text> playTimeText;
    // The first level's row, laid out in the form; the others are copies of it.
    Engine::Ref<Engine::GameObject> levelRow;
    // From one row's place to the next one's, downwards.
    float levelRowPitch { 150 };

    void Reflect(Engine::Fields& f)
    {
        f("roundsText", roundsText);
        f("roundsWonText", roundsWonText);
        f("shareWonText", shareWonText);
        f("biggestWinText", biggestWinText);
        f("goldBetText", goldBetText);
        f("goldWonText", goldWonText);
        f("netText", netText);
        f("playTimeText", playTimeText);
        f("levelRow", levelRow);
        f("levelRowPitch", levelRowPitch);
    }

    // "+120", "−120" (a minus sign), "0".
    static std::string NetText(double net);
    // "实测返奖率 91.2% · 理论 93.8%"; the measured part reads — before a bet.
    static std::string ReturnText(const Account::LevelStatistics* played, double paytableReturn);

    // Shows the numbers as they stand now.
    void Refresh();

protected:
    void OnEnable() override;

private:
    Engine::GameObject* RowAt(size_t index);

    std::vector<Engine::Ref<Engine::GameObject>> m_rows;
};

}
