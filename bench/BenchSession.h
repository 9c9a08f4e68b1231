#pragma once

#include "app/GameSession.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace Engine {
class Player;
class Scene;
}

// The game started as the program starts it, over a fresh folder of the benchmark's own, never the
// player's: with an empty scene for the part of the game a benchmark measures, or the folder alone for the
// game's files. Ends in reverse, then the folder goes.
class BenchSession {
public:
    enum class Start { EmptyScene, FolderAlone };

    explicit BenchSession(const std::string& name, Start start = Start::EmptyScene)
        : m_folder(std::filesystem::temp_directory_path() / ("lr-bench-" + name + "-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        auto started = GameSession::Start({
            .dataDirectory = m_folder,
            .platformScreens = false,
            .mainScene = false,
            .game = start == Start::EmptyScene,
            .oneOfMany = true,
        });
        if (started.IsError())
            throw std::runtime_error("the game did not start: " + started.GetError().message);
        m_session = started.ReleaseValue();
    }
    ~BenchSession()
    {
        m_session.reset();
        std::filesystem::remove_all(m_folder);
    }
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }
    // With Start::EmptyScene only.
    Engine::Scene& Scene() { return m_session->GetScene(); }
    Engine::Player& Player() { return m_session->GetPlayer(); }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<GameSession> m_session;
};
