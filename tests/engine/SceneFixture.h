/*
 * Gives a test a scene, a player that ticks it, and two lists of strings: the captured log lines,
 * and a journal for whatever the test and its behaviours note down. Time moves only as the test
 * ticks the player, so a test decides how many frames pass and how long they are. Recorder turns
 * hooks into journal entries, which lets a test compare the order of hooks as a plain list.
 */
#pragma once

#include "engine/Runtime/Log.h"
#include "engine/Runtime/MainThreadQueue.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace EngineTests {

// A scene on a manual clock, with the log captured.
class SceneFixture : public testing::Test {
protected:
    SceneFixture()
    {
        Engine::Time::Reset();
        m_logListener = Engine::Log::AddListener([this](std::string_view line) { log.emplace_back(line); });
    }
    ~SceneFixture() override
    {
        // The listener writes to log through this, so it goes before the members are destroyed;
        // lines logged during the scene's teardown are not captured.
        Engine::Log::RemoveListener(m_logListener);
        Engine::MainThreadQueue::Clear();
    }

    // Frames(60) at the default step covers about one second.
    void Frames(int count, double seconds = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i)
            player.Tick(seconds);
    }

    bool LogContains(std::string_view text) const
    {
        for (auto& line : log) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    // Before the scene: its teardown hooks may still write here.
    std::vector<std::string> journal;
    std::vector<std::string> log;
    Engine::Scene scene;
    // Built from the scene, so it is declared after it and destroyed before it.
    Engine::Player player { scene };

private:
    int m_logListener { 0 };
};

// Writes "name:Hook" for every hook it receives.
class Recorder : public Engine::Behaviour {
    ENGINE_COMPONENT(Recorder, "Tests.Recorder")
public:
    // The journal is borrowed and must outlive the recorder; with null the hooks are received but
    // nothing is written.
    Recorder(std::vector<std::string>* journal = nullptr, std::string name = {})
        : m_journal(journal)
        , m_name(std::move(name))
    {
    }

    void Note(const char* hook)
    {
        if (m_journal)
            m_journal->push_back(m_name + ":" + hook);
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    std::vector<std::string>* m_journal;
    std::string m_name;
};

}
