#pragma once

#include "GameSession.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Engine {
class Player;
class Scene;
}

// A GameSession over a fresh folder that goes with it, never the player's: for a benchmark or a test that
// builds in the empty scene the part of the game it measures or tests, or that needs the folder alone (its
// path and stored settings) for the game's files. One of many in the process, without the platform's
// screens.
class ScratchSession {
public:
    enum class Start { EmptyScene, FolderAlone };

    explicit ScratchSession(Start start = Start::EmptyScene)
        : m_folder(NewFolder())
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
    ~ScratchSession()
    {
        m_session.reset();
        // A test may have left the folder closed to writes.
        std::error_code error;
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(m_folder, error);
    }
    ScratchSession(const ScratchSession&) = delete;
    ScratchSession& operator=(const ScratchSession&) = delete;

    const std::filesystem::path& DataFolder() const { return m_folder; }
    // With Start::EmptyScene only.
    Engine::Scene& Scene() { return m_session->GetScene(); }
    Engine::Player& Player() { return m_session->GetPlayer(); }

private:
    static std::filesystem::path NewFolder()
    {
        static int counter = 0;
        return std::filesystem::temp_directory_path()
            / ("lr-scratch-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    }

    std::filesystem::path m_folder;
    std::unique_ptr<GameSession> m_session;
};
