#pragma once

#include "GameTypes.h"
#include "app/GameSession.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/Packages.h"
#include "engine/Automation/ScriptParser.h"
#include "engine/Automation/ScriptRunner.h"
#include "engine/Render/HeadlessRenderer.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/MainThreadQueue.h"
#include "engine/Runtime/StoredSettings.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/TypeRegistry.h"
#include "engine/UI/EngineTypes.h"
#include "engine/UI/Input.h"
#include "engine/UI/RectTransform.h"
#include "platform/PlatformFrameDriver.h"
#include "platform/PlatformSdk.h"
#include "platform/PlatformSettings.h"
#include "platform/PlatformTypes.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace GameTests {

// The real game, headless: Main.scene and the built package, the simulated
// platform over a fresh data folder, input through the real event system.
// Clicks go through the raycast like a player's.
class GameHarness {
public:
    struct Options {
        // Stores the privacy acceptance first (with this value), so the game starts past it.
        bool privacyAccepted { true };
        int acceptValue { 1 };
        // Files the data folder holds before the game starts (a previous run's, or damaged ones).
        std::vector<std::pair<std::string, std::string>> files {};
        // Names in the data folder that are folders instead of files.
        std::vector<std::string> folders {};
        // Where the data folder is made; the system's temporary folder unless set.
        std::filesystem::path parent {};
        // The platform's login and real-name sheets on screen, instead of answers by script alone.
        bool platformScreens { false };
    };

    explicit GameHarness(Options options)
    {
        static int counter = 0;
        m_data = (options.parent.empty() ? std::filesystem::temp_directory_path() : options.parent)
            / ("lr-game-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(m_data);
        std::filesystem::create_directories(m_data);
        for (auto& [name, contents] : options.files) {
            std::filesystem::create_directories((m_data / name).parent_path());
            std::ofstream(m_data / name, std::ios::binary) << contents;
        }
        for (auto& name : options.folders)
            std::filesystem::create_directories(m_data / name);
        try {
            m_session = StartSession(
                m_data,
                [this, &options] {
                    if (options.privacyAccepted)
                        Engine::StoredSettings::SetInt("Accept", options.acceptValue);
                    // From the platform's first line on.
                    m_listener = Engine::Log::AddListener([this](std::string_view line) { log.emplace_back(line); });
                },
                options.platformScreens);
        } catch (...) {
            // No destructor runs for a harness that did not start: nothing may keep pointing at it.
            Engine::Log::RemoveListener(m_listener);
            std::filesystem::remove_all(m_data);
            throw;
        }
        m_runner = std::make_unique<Engine::ScriptRunner>(scene(), m_session->GetPlayer(), "harness");
        Platform::AddScriptCommands(*m_runner);
    }
    GameHarness()
        : GameHarness(Options {})
    {
    }

    ~GameHarness()
    {
        m_runner.reset();
        m_session.reset();
        Engine::Log::RemoveListener(m_listener);
        std::filesystem::remove_all(m_data);
    }

    // The game headless over `folder`, one of many in the test program, without the platform's screens unless asked:
    // the tests answer the platform by script. `beforeGame` runs once the stored settings are open.
    static std::unique_ptr<GameSession> StartSession(
        const std::filesystem::path& folder, std::function<void()> beforeGame = nullptr, bool platformScreens = false)
    {
        auto started = GameSession::Start({
            .dataDirectory = folder,
            .platformScreens = platformScreens,
            .oneOfMany = true,
            .beforeGame = std::move(beforeGame),
        });
        if (started.IsError())
            throw std::runtime_error("the game did not start: " + started.GetError().message);
        return started.ReleaseValue();
    }

    Engine::Scene& scene() { return m_session->GetScene(); }
    // The folder as the writes handed over leave it: the device's files go through the shared writer.
    const std::filesystem::path& DataFolder() const
    {
        Engine::BackgroundWriter::Shared().Wait();
        return m_data;
    }
    Platform::PlatformSdk& platform() { return m_session->GetPlatform(); }

    void Frames(int count) { Run("frames " + std::to_string(count)); }
    void Wait(double seconds) { Run("wait " + std::to_string(seconds)); }
    // Script lines, as the automation runs them (click, expect-text, platform ...).
    void Run(const std::string& script)
    {
        m_runner->Run(Engine::ScriptParser::Parse(script, "harness", m_runner->ExtensionWords()));
    }
    Engine::GameObject* Find(
        const std::string& path, Engine::ScriptRunner::Hidden hidden = Engine::ScriptRunner::Hidden::Include) const
    {
        return m_runner->Resolve(path, hidden);
    }
    template<typename T> T* Get(const std::string& path) const
    {
        auto* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Renders the scene at the reference size into a PNG file.
    bool SaveScreenshot(const std::filesystem::path& file) const
    {
        Engine::HeadlessRenderer renderer;
        return renderer.Render(m_session->GetScene()) && !renderer.SaveScreenshot(file).IsError();
    }
    // Forgets the captured log lines (long runs).
    void ClearLog()
    {
        log.clear();
        m_runner->ClearLog();
    }
    bool LogContains(std::string_view text) const
    {
        for (auto& line : log) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    std::vector<std::string> log;

private:
    std::filesystem::path m_data;
    int m_listener { 0 };
    std::unique_ptr<GameSession> m_session;
    std::unique_ptr<Engine::ScriptRunner> m_runner;
};

}
