#pragma once

#include "engine/Runtime/ErrorOr.h"
#include "platform/PlatformSettings.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Player;
class Scene;
}

namespace Platform {
class PlatformSdk;
}

// The game started over its data folder, ready for frames: the types registered, the folder taken, the
// log and the stored settings open, the platform installed and Main.scene loaded (or an empty scene).
// Whoever runs the frames (a window, the headless loop, the browser, a test) holds it; its end undoes the
// start in reverse.
class GameSession {
public:
    struct Options {
        // Empty: the player's own data folder.
        std::optional<std::filesystem::path> dataDirectory;
        Platform::PlatformSettings platformSettings { Platform::PlatformSettings::Defaults() };
        // One game a folder: a second copy there is refused before it touches a file.
        bool lockDataFolder { false };
        // Player.log in the folder, and the temporary files of saves a crash cut short removed.
        bool logFile { false };
        // SIGTERM, SIGINT and SIGHUP quit as the game's own quit does.
        bool quitSignals { false };
        // The platform's login and real-name sheets; without them a script answers the platform.
        bool platformScreens { true };
        // False: the scene starts empty, the platform installed but not driven, for a caller that builds the
        // part of the game it measures or tests.
        bool mainScene { true };
        // False: the data folder alone (its path and stored settings), for a tool that writes the
        // game's files without playing it.
        bool game { true };
        // One of many sessions in one process: the clock, the input and the quit start afresh, and end
        // so for the next one.
        bool oneOfMany { false };
        // Once the stored settings are open, before the platform and the scene.
        std::function<void()> beforeGame {};
    };

    struct StartError {
        enum class Kind { AlreadyRunning, SceneNotLoaded };
        Kind kind;
        // AlreadyRunning: the folder; SceneNotLoaded: why the scene could not be loaded.
        std::string message;
        // SceneNotLoaded: the session as far as it started, so that the caller says why before it ends.
        std::unique_ptr<GameSession> unfinished {};
    };

    static Engine::ErrorOr<std::unique_ptr<GameSession>, StartError> Start(Options options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    const std::filesystem::path& DataDirectory() const { return m_dataDirectory; }
    // With Options::game only.
    Engine::Scene& GetScene() { return *m_scene; }
    Engine::Player& GetPlayer() { return *m_player; }
    Platform::PlatformSdk& GetPlatform() { return *m_platform; }

private:
    GameSession(Options options, std::filesystem::path dataDirectory);
    void OpenFolder(const std::optional<Engine::Error>& lockFailure);
    Engine::ErrorOr<void, StartError> StartGame();

    Options m_options;
    std::filesystem::path m_dataDirectory;
    bool m_lockHeld { false };
    std::unique_ptr<Platform::PlatformSdk> m_platform;
    std::unique_ptr<Engine::Scene> m_scene;
    std::unique_ptr<Engine::Player> m_player;
};
