#include "Account/AccountSystem.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Log.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

// One save of the account: both files written whole, flushed to disk and renamed into place.
void SaveBothAccountFiles(benchmark::State& state)
{
    Engine::Log::SetEchoToStandardError(Engine::Log::Echo::Nothing);
    auto folder = std::filesystem::temp_directory_path() / ("lr-save-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder);
    Account::AccountSystem system;
    system.CreateAndSaveGameData();
    auto bean = system.GetAccountData();
    for (int i = 0; i < 8; ++i) {
        Achieve::AchieveData data;
        data.id = i;
        data.progress.push_back(std::make_shared<Achieve::ProgressData>("Spin", 100));
        bean->NetData->AchieveDatas.push_back(data);
    }
    float gold = 1000;
    for (auto _ : state) {
        bean->NetData->Gold = gold += 5;
        benchmark::DoNotOptimize(system.SaveData(*bean));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveBothAccountFiles)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
