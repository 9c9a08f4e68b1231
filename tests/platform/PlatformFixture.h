#pragma once

#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/MainThreadQueue.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "platform/FakePlatformScreens.h"
#include "platform/PlatformError.h"
#include "platform/PlatformFrameDriver.h"
#include "platform/PlatformSdk.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace PlatformTests {

// A fresh data folder, a manual local clock, a frame loop with the platform's
// frame driver, and the log captured.
class PlatformFixture : public testing::Test {
protected:
    PlatformFixture()
    {
        Engine::Time::Reset();
        auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test and process id keep tests running side by side apart. An old process may
        // have had the same id, so leftovers are removed first.
        dataDirectory = std::filesystem::temp_directory_path()
            / (std::string("luckyreels-platform-") + test->test_suite_name() + "-" + test->name() + "-"
                + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDirectory);
        std::filesystem::create_directories(dataDirectory);
        m_logListener = Engine::Log::AddListener([this](std::string_view line) { log.emplace_back(line); });
        scene.CreateGameObject("Platform").AddComponent<Platform::PlatformFrameDriver>();
    }
    ~PlatformFixture() override
    {
        // The platform goes before the queue is cleared, so that nothing it posted up to its end
        // can run in the next test.
        sdk.reset();
        Engine::MainThreadQueue::Clear();
        Engine::Log::RemoveListener(m_logListener);
        std::error_code error;
        // A folder without permissions could not be emptied. The error codes keep both calls from
        // throwing inside a destructor.
        std::filesystem::permissions(dataDirectory, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(dataDirectory, error);
    }

    // A new platform over the fixture's folder, as after a restart.
    Platform::PlatformSdk& Restart(const Platform::PlatformSettings& settings = Platform::PlatformSettings::Defaults())
    {
        sdk.reset();
        sdk = std::make_unique<Platform::PlatformSdk>(settings, dataDirectory, [this] { return now; });
        Platform::PlatformSdk::Install(sdk.get());
        sdk->SetScreens(&screens);
        return *sdk;
    }

    // Steps the engine by a sixtieth of a second per frame. The local clock `now` does not move
    // along.
    void Frames(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            player.Tick(1.0 / 60);
    }

    // Runs frames until the task is done; fails the test if it never is.
    template<typename T> Engine::Task<T> Finish(Engine::Task<T> task)
    {
        // Ten frames at most, so a task that waits for an unanswered sheet fails the test instead
        // of hanging it. A finished task runs none.
        for (int i = 0; i < 10 && !task.IsDone(); ++i)
            Frames();
        EXPECT_TRUE(task.IsDone());
        return task;
    }

    // An error held by the task is thrown here by `GetResult`; `ErrorCode` turns it into a number
    // instead.
    template<typename T> T Await(Engine::Task<T> task)
    {
        task = Finish(std::move(task));
        return task.GetResult();
    }

    // The platform error the task ended with, or 0 when it succeeded.
    template<typename T> int ErrorCode(Engine::Task<T> task)
    {
        task = Finish(std::move(task));
        try {
            task.GetResult();
        } catch (const Platform::PlatformError& error) {
            return error.code;
        }
        return 0;
    }

    int CountLogLines(std::string_view text) const
    {
        int count = 0;
        for (auto& line : log)
            count += line.find(text) != std::string::npos;
        return count;
    }

    static Platform::LocalDateTime At(int year, unsigned month, unsigned day, int hour, int minute = 0)
    {
        return { std::chrono::year_month_day {
                     std::chrono::year(year), std::chrono::month(month), std::chrono::day(day) },
            hour, minute, 0 };
    }

    std::filesystem::path dataDirectory;
    // The folder as the writes handed over leave it: the platform's files go through the shared writer.
    std::filesystem::path PlatformFolder() const
    {
        Engine::BackgroundWriter::Shared().Wait();
        return dataDirectory / "platform";
    }
    // Friday 3 May 2024, 20:30.
    Platform::LocalDateTime now { At(2024, 5, 3, 20, 30) };
    std::vector<std::string> log;
    FakePlatformScreens screens;
    Engine::Scene scene;
    Engine::Player player { scene };
    std::unique_ptr<Platform::PlatformSdk> sdk;

private:
    int m_logListener { 0 };
};

}
