#include "RewardCases.h"

#include "Account/AccountComponent.h"
#include "Account/AccountSystem.h"
#include "Achieve/AchieveComponent.h"
#include "ChildAccount.h"
#include "Core/CoreComponent.h"
#include "KilledChild.h"
#include "Main.h"
#include "Resource/GameResourceComponent.h"
#include "Resource/IResourceSystem.h"
#include "engine/Runtime/Application.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/AssetError.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <random>
#include <unistd.h>

namespace CrashSafety {

namespace {

constexpr float StartGold = 1000;
constexpr float StartPhysical = 1000;
constexpr int32_t AchievementId = 1;
constexpr int32_t RewardGold = 100;
constexpr int32_t RewardPhysical = 5;
constexpr int32_t DailyGold = 200;

// A done achievement paying gold and stamina, as the game's first one is.
std::shared_ptr<Achieve::AchievesScriptableObject> Achievements()
{
    auto bean = std::make_shared<Achieve::AchieveBean>();
    bean->Name = "初试身手";
    bean->ID = AchievementId;
    bean->Condition = { { "Spin", 10 } };
    bean->Rewards = { { "金币", RewardGold }, { "体力", RewardPhysical } };
    auto asset = std::make_shared<Achieve::AchievesScriptableObject>();
    asset->AchieveBeans.push_back(std::move(bean));
    return asset;
}

// The scene parts a claim or the daily reward reaches, entered with the saved account as the game enters it.
struct Game {
    explicit Game(Account::AccountSystem& accountSystem)
    {
        root.SetActive(false);
        scene.CreateGameObject("Core", &root).AddComponent<Core::CoreComponent>();
        account = scene.CreateGameObject("AccountComponent", &root).AddComponent<Account::AccountComponent>();
        resource
            = scene.CreateGameObject("GameResourceComponent", &root).AddComponent<Resource::GameResourceComponent>();
        main = scene.CreateGameObject("Main", &root).AddComponent<Main>();
        achieve = scene.CreateGameObject("AchieveComponent", &root).AddComponent<Achieve::AchieveComponent>();
        achieve->achieveDatas = Achievements();
        achieve->achieveListendatas = std::make_shared<Achieve::AchieveListenDataScriptableObject>();
        root.SetActive(true);

        record = accountSystem.GetAccountData();
        account->accountSystem.AdoptAccountData(record);
        main->SetUserData(record);
        achieve->EnterGame(record);
        resource->Init();
        resource->enterGameRewardGold = DailyGold;
    }

    Achieve::AchieveBean& Achievement() const { return *achieve->achieveListenSystem.achieveBeans.front(); }
    bool Claim() const { return achieve->ClaimReward(Achievement(), *main->UserData); }
    bool TakeDaily() const
    {
        return resource->GetResourceSystem()->TakeEnterGameReward(static_cast<float>(resource->enterGameRewardGold));
    }

    Engine::Scene scene;
    Engine::GameObject& root { scene.CreateGameObject("Scene") };
    Account::AccountComponent* account {};
    Resource::GameResourceComponent* resource {};
    Main* main {};
    Achieve::AchieveComponent* achieve {};
    std::shared_ptr<Account::AccountBean> record;
};

// A new account whose first achievement is done and not collected, saved as the game saves it, in a data
// directory holding nothing else (no journal, no temporary file of a write the last kill cut short).
void PrepareFiles()
{
    for (auto& entry : std::filesystem::directory_iterator(Engine::Application::PersistentDataPath()))
        std::filesystem::remove_all(entry.path());
    Account::AccountSystem accountSystem;
    accountSystem.CreateAndSaveGameData();
    auto bean = accountSystem.GetAccountData();
    Achieve::AchieveData entry;
    entry.id = AchievementId;
    entry.progress.push_back(std::make_shared<Achieve::ProgressData>("Spin", 10));
    entry.progress.back()->CurrentValue = 10;
    bean->NetData->AchieveDatas.push_back(std::move(entry));
    bean->isDirty = true;
    accountSystem.Update();
}

// The tap, then the game's next save; the parent kills the child anywhere in between or during the save.
// Held, the child never saves: the kill lands between the tap and the save for certain.
[[noreturn]] void RunChild(RewardCase rewardCase, bool hold, int ready)
{
    Account::AccountSystem accountSystem;
    LoadAccountOrExit(accountSystem);
    Game game(accountSystem);
    bool paid = rewardCase == RewardCase::Claim ? game.Claim() : game.TakeDaily();
    if (!paid)
        _exit(4);
    char byte = 1;
    if (::write(ready, &byte, 1) != 1)
        _exit(3);
    if (!hold)
        accountSystem.Update();
    for (;;)
        ::pause();
}

struct Outcome {
    bool paid { false };
    std::string problem;
};

// What the next start finds: paid and marked, or neither; then a second tap, which pays only what is still due.
Outcome Check(RewardCase rewardCase)
{
    Outcome outcome;
    Account::AccountSystem accountSystem;
    try {
        accountSystem.Init();
    } catch (const Engine::AssetError& e) {
        outcome.problem = e.what();
        return outcome;
    }
    if (!accountSystem.HasData()) {
        outcome.problem = "the game starts without the account";
        return outcome;
    }
    Game game(accountSystem);
    float gold = game.record->NetData->Gold;
    float physical = game.record->NetData->Physical;
    bool marked = rewardCase == RewardCase::Claim ? game.Achievement().IsGetReward
                                                  : game.record->LocalData->GetEnterGameRewardTime != 0;
    float paidGold = rewardCase == RewardCase::Claim ? RewardGold : DailyGold;
    float paidPhysical = rewardCase == RewardCase::Claim ? RewardPhysical : 0;
    bool unpaid = gold == StartGold && physical == StartPhysical;
    bool paid = gold == StartGold + paidGold && physical == StartPhysical + paidPhysical;
    if (!(unpaid && !marked) && !(paid && marked)) {
        outcome.problem = fmt::format("gold {}, stamina {}, {} after the restart", gold, physical,
            marked ? "marked as taken" : "not marked as taken");
        return outcome;
    }
    outcome.paid = paid;
    bool again = rewardCase == RewardCase::Claim ? game.Claim() : game.TakeDaily();
    if (again == paid) {
        outcome.problem = paid ? "a second tap paid again" : "the reward still due could not be taken";
        return outcome;
    }
    if (game.main->UserData->Gold.Value() != StartGold + paidGold) {
        outcome.problem = fmt::format("gold {} after the second tap", game.main->UserData->Gold.Value());
        return outcome;
    }
    return outcome;
}

std::chrono::steady_clock::duration TimeOneSave(RewardCase rewardCase)
{
    constexpr int Rounds = 20;
    std::chrono::steady_clock::duration total {};
    for (int i = 0; i < Rounds; ++i) {
        PrepareFiles();
        Account::AccountSystem accountSystem;
        accountSystem.Init();
        Game game(accountSystem);
        auto started = std::chrono::steady_clock::now();
        if (rewardCase == RewardCase::Claim)
            game.Claim();
        else
            game.TakeDaily();
        accountSystem.Update();
        // The save is written on the writer thread: the window runs until it is on disk.
        accountSystem.WaitForSaves();
        total += std::chrono::steady_clock::now() - started;
    }
    return total / Rounds;
}

}

int RunRewardCase(RewardCase rewardCase, int kills, unsigned seed)
{
    const char* name = rewardCase == RewardCase::Claim ? "claim" : "daily";
    const std::string prefix = std::string("crashsafety: ") + name + ": ";
    auto longestDelay = std::chrono::duration_cast<std::chrono::microseconds>(TimeOneSave(rewardCase) * 3).count() + 1;
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, longestDelay);
    int paid = 0;
    int held = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        PrepareFiles();
        // Every third child is killed with its tap unsaved; the others anywhere up to well after the save.
        bool hold = kill % 3 == 0;
        held += hold;
        pid_t child = StartChild(
            [&](int ready) { RunChild(rewardCase, hold, ready); }, prefix, "the child did not reach the tap");
        if (child < 0)
            return 1;
        // A delay of 0 kills before the save has begun: the tap is in memory only.
        if (!KillChild(child, delay(random), prefix))
            return 1;
        auto outcome = Check(rewardCase);
        if (!outcome.problem.empty()) {
            std::fprintf(stderr, "crashsafety: %s: kill %d (seed %u): %s\n", name, kill, seed, outcome.problem.c_str());
            return 1;
        }
        if (hold && outcome.paid) {
            std::fprintf(
                stderr, "crashsafety: %s: kill %d (seed %u): paid in the files without a save\n", name, kill, seed);
            return 1;
        }
        paid += outcome.paid;
    }
    std::printf("crashsafety: %s: %d kills, %d of them between the tap and its save, the others from the tap to "
                "after the save; the next start found the reward paid and marked %d times, neither %d times, never "
                "one without the other, and a second tap never paid again; seed %u\n",
        name, kills, held, paid, kills - paid, seed);
    return 0;
}

}
