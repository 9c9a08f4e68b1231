#include "game/GameHarness.h"

#include "Account/AccountComponent.h"
#include "Core/CoreComponent.h"
#include "Main.h"
#include "UI/UIGame.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <variant>

using GameTests::GameHarness;

namespace {

// One change of the player's purse, in the order the game made it.
struct Bet {
    float gold;
};
struct Win {
    float gold;
};
struct Recovery {
    float stamina;
};
using Entry = std::variant<Bet, Win, Recovery>;

long ResidentPages()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident;
}

}

// Hours of automatic play on the virtual clock: the purse is exactly the ledger
// replayed with the same float operations in the same order, the saved file
// agrees, and memory stays flat.
TEST(Soak, TenThousandAutomaticRoundsKeepTheLedgerExact)
{
    constexpr int Rounds = 10000;
    constexpr float StartGold = 100000;
    constexpr float StartStamina = 20000;

    GameHarness game;
    game.Run("frames 5\n"
             "platform login-as 长跑\n"
             "platform age 40\n"
             "click loginAccountButton\n"
             "wait 1\n"
             "click newGameButton\n"
             "frames 3\n");
    auto main = Main::Instance();
    ASSERT_TRUE(main);
    // A deep purse, so the run measures play rather than running dry.
    main->UserData->Gold.SetValue(StartGold);
    main->UserData->Physical.SetValue(StartStamina);

    std::vector<Entry> ledger;
    std::regex recovered("^预计恢复([0-9]+)体力$");
    int listener = Engine::Log::AddListener([&](std::string_view line) {
        std::cmatch match;
        if (std::regex_match(line.begin(), line.end(), match, recovered))
            ledger.push_back(Recovery { std::stof(match[1].str()) });
    });

    game.Run("click levelGameObject\nframes 2\nclick skipAnimToggle\n");
    auto* screen = game.Get<UI::UIGame>("/UI/Game");
    ASSERT_NE(screen, nullptr);
    int rounds = 0;
    long residentAtThousand = 0;
    ledger.reserve(Rounds * 2 + 1000);
    screen->onRoundPlayed.Add([&] {
        ledger.push_back(Bet { main->magnification });
        ++rounds;
    });
    screen->onWinCredited.Add([&](float win) { ledger.push_back(Win { win }); });

    screen->Auto();
    // The harness keeps every log line for expectations; forget them as the run goes, so only the game is measured.
    while (rounds < Rounds && game.scene().RootCount() > 0) {
        game.Frames(60);
        game.ClearLog();
        if (residentAtThousand == 0 && rounds >= 1000)
            residentAtThousand = ResidentPages();
    }
    screen->Auto();
    game.Frames(60);
    long residentAtEnd = ResidentPages();
    RecordProperty("residentPagesAtRound1000", static_cast<int>(residentAtThousand));
    RecordProperty("residentPagesAtEnd", static_cast<int>(residentAtEnd));
    Engine::Log::RemoveListener(listener);

    ASSERT_GE(rounds, Rounds);
    float gold = StartGold;
    float stamina = StartStamina;
    for (auto& entry : ledger) {
        if (auto* bet = std::get_if<Bet>(&entry)) {
            gold = gold - bet->gold;
            stamina = stamina - 1;
        } else if (auto* win = std::get_if<Win>(&entry)) {
            gold = gold + win->gold;
        } else {
            stamina = stamina + std::get<Recovery>(entry).stamina;
        }
    }
    EXPECT_EQ(main->UserData->Gold.Value(), gold);
    EXPECT_EQ(main->UserData->Physical.Value(), stamina);
    EXPECT_EQ(gold, std::floor(gold)) << "gold stays whole";

    std::ifstream file(game.DataFolder() / "NetAccountData.json");
    std::stringstream text;
    text << file.rdbuf();
    auto goldText = "\"Gold\":" + fmt::format("{}", gold);
    EXPECT_NE(text.str().find(goldText), std::string::npos) << text.str();

#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer's quarantine grows by design; measured only in the plain build.
    EXPECT_LE(residentAtEnd, residentAtThousand + residentAtThousand / 20)
        << "resident pages at round 1,000: " << residentAtThousand << ", at the end: " << residentAtEnd;
#else
    (void)residentAtEnd;
#endif
}
