#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {
class Player;
class Scene;
class ScriptRunner;
}

// index.html?script=NAME: the script played against the running game on the browser's clock, one
// animation frame at a time. The page shows "passed", or "failed: LINE: message", once the browser
// storage has been synced.
class BrowserScript {
public:
    // The script ready to play, or null when it cannot be read or parsed (the page is told why).
    static std::unique_ptr<BrowserScript> Start(
        Engine::Scene& scene, Engine::Player& player, const std::filesystem::path& file);
    ~BrowserScript();

    // One frame of `seconds`: the runner's next commands, then the frame itself.
    void Step(double seconds);
    bool IsDone() const { return m_done; }

    // "failed: LINE: message" from the runner's "FILE:LINE: message".
    static std::string FailureText(const std::string& fileName, const std::string& error);

private:
    BrowserScript(Engine::Player& player, std::unique_ptr<Engine::ScriptRunner> runner, std::string fileName);
    void Finish(const std::string& result);

    Engine::Player& m_player;
    std::unique_ptr<Engine::ScriptRunner> m_runner;
    std::string m_fileName;
    bool m_done { false };
};
