#include "Account/AccountComponent.h"
#include "Core/CoreComponent.h"
#include "Main.h"
#include "UI/SessionReminder.h"
#include "UI/UIGame.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "game/GameHarness.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>
#include <variant>

using GameTests::GameHarness;

namespace {

// One change of the player's purse. Wins are worked out here from the symbols
// the reels show, not taken from the game's own announcement of them.
struct Bet {
    float gold;
};
struct Win {
    double gold;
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

// Saves still go through the whole writer, but its flushes return at once: the
// run measures the game, not the disk (the crash-safety check keeps the real one).
class DiskThatNeverWaits {
public:
    DiskThatNeverWaits() { Engine::AtomicFile::SetFlushCall(&Flush); }
    ~DiskThatNeverWaits() { Engine::AtomicFile::SetFlushCall(nullptr); }
    DiskThatNeverWaits(const DiskThatNeverWaits&) = delete;
    DiskThatNeverWaits& operator=(const DiskThatNeverWaits&) = delete;
    static long Flushes() { return s_flushes.load(); }

private:
    static int Flush(int)
    {
        ++s_flushes;
        return 0;
    }
    // Counted on the save writer's thread.
    static inline std::atomic<long> s_flushes { 0 };
};

// Memory where the system offers it: on a journalled disk, replacing a file
// starts writing it out even when nothing asks for a flush.
std::filesystem::path MemoryFolder()
{
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// What the reels show after a round, and what it pays at `bet`: all three alike pay that symbol's gold times the bet.
double WinShown(const UI::UIGame& screen, float bet)
{
    std::vector<int> symbols;
    for (auto& reel : screen.scrollViews) {
        float position = reel->GetScroller()->Position();
        EXPECT_EQ(position, std::floor(position)) << "a reel stopped between two symbols";
        symbols.push_back(static_cast<int>(position));
    }
    auto& items = screen.Rules()->ItemsReadOnly;
    if (symbols.size() != 3 || symbols[0] != symbols[1] || symbols[1] != symbols[2])
        return 0;
    return static_cast<double>(bet) * items.at(static_cast<size_t>(symbols[0])).Gold;
}

}

// Hours of automatic play on the virtual clock: the purse is exactly the bets
// taken and the wins the reels showed, the saved file agrees, and memory stays flat.
TEST(Soak, TenThousandAutomaticRoundsKeepTheLedgerExact)
{
    constexpr int Rounds = 10000;
    constexpr float StartGold = 100000;
    constexpr float StartStamina = 20000;

    DiskThatNeverWaits disk;
    GameHarness game(GameHarness::Options { .parent = MemoryFolder() });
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
    long handedOver = 0;
    int listener = Engine::Log::AddListener([&](std::string_view line) {
        handedOver += line.starts_with("保存数据：");
        std::cmatch match;
        if (std::regex_match(line.begin(), line.end(), match, recovered))
            ledger.push_back(Recovery { std::stof(match[1].str()) });
    });

    game.Run("click levelGameObject\nframes 2\nclick skipAnimToggle\n");
    auto* screen = game.Get<UI::UIGame>("/UI/Game");
    ASSERT_NE(screen, nullptr);
    int rounds = 0;
    int reminders = 0;
    long residentAtThousand = 0;
    ledger.reserve(Rounds * 2 + 1000);
    // Skipped animations leave the reels on the last round's symbols until the next round takes its bet.
    float lastBet = 0;
    auto settleLastRound = [&] {
        if (rounds > 0)
            ledger.push_back(Win { WinShown(*screen, lastBet) });
    };
    screen->onRoundPlayed.Add([&] {
        settleLastRound();
        lastBet = main->magnification;
        ledger.push_back(Bet { lastBet });
        ++rounds;
    });

    screen->Auto();
    // The harness keeps every log line for expectations; forget them as the run goes, so only the game is measured.
    while (rounds < Rounds && game.scene().RootCount() > 0) {
        game.Frames(60);
        game.ClearLog();
        // Every half hour of play the session reminder holds automatic play until the player goes on.
        if (UI::SessionReminder::IsShown()) {
            ++reminders;
            game.Run("click continueButton\n");
        }
        if (residentAtThousand == 0 && rounds >= 1000)
            residentAtThousand = ResidentPages();
    }
    screen->Auto();
    game.Frames(60);
    settleLastRound();
    long residentAtEnd = ResidentPages();
    RecordProperty("residentPagesAtRound1000", static_cast<int>(residentAtThousand));
    RecordProperty("residentPagesAtEnd", static_cast<int>(residentAtEnd));
    Engine::Log::RemoveListener(listener);

    ASSERT_GE(rounds, Rounds);
    EXPECT_GT(reminders, 0) << "hours of play meet the reminder";
    // Saves that queue up behind the writer are written as one, the newest.
    EXPECT_GE(handedOver, 2L * rounds) << "every round hands both account files to the writer";
    EXPECT_GT(DiskThatNeverWaits::Flushes(), 0);
    // Whole amounts below 2^24 are exact in float, so the purse matches the replay whatever the order.
    double gold = StartGold;
    double stamina = StartStamina;
    for (auto& entry : ledger) {
        if (auto* bet = std::get_if<Bet>(&entry)) {
            gold -= bet->gold;
            stamina -= 1;
        } else if (auto* win = std::get_if<Win>(&entry)) {
            gold += win->gold;
        } else {
            stamina += std::get<Recovery>(entry).stamina;
        }
    }
    EXPECT_EQ(main->UserData->Gold.Value(), gold);
    EXPECT_EQ(main->UserData->Physical.Value(), stamina);
    EXPECT_EQ(gold, std::floor(gold)) << "gold stays whole";
    EXPECT_LT(gold, 16777216.0) << "beyond float's whole numbers the replay no longer proves anything";

    Engine::BackgroundWriter::WaitForAll();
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
