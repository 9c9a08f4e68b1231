#pragma once

#include "engine/Automation/ScriptCommand.h"
#include "engine/Runtime/ErrorOr.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Player;
class Scene;

// Plays an automation script against the running game: every command is
// real input through the frame loop (a click is a pointer press and release
// at the object's centre, so a covered control cannot be clicked), every
// expectation reads the scene as it stands.
//
// Whoever runs the frames drives the runner: Start, then before each frame
// Step, which runs the commands up to the next frame they need. The runner
// never waits on its own, so a window, a browser's animation frames or the
// headless loop (Run) can each own the frame.
// Why a script file did not start: the file cannot be read (the program exits with 2), or a line of it
// cannot be used (1, as for a failed expectation).
struct ScriptStartError {
    enum class Kind { Unreadable, WrongLine };
    Kind kind;
    // Unreadable: why the file cannot be read; WrongLine: "FILE:LINE: why", as ScriptError says it.
    std::string message;
};

class ScriptRunner {
public:
    // Runs an extension command's text; its error fails the line.
    using Extension = std::function<ErrorOr<void>(const std::string& text)>;
    using Screenshot = std::function<bool(const std::filesystem::path& file)>;
    // Whether a lookup by name also sees objects that SetActive(false) hides, on them or an ancestor.
    enum class Hidden { Skip, Include };
    // What expect-file reads of a file at most: the data directory's files are far smaller.
    static constexpr uintmax_t ExpectedFileMaximumSize = 16 * 1024 * 1024;

    ScriptRunner(Scene& scene, Player& player, std::string fileName);
    ~ScriptRunner();

    void AddExtension(const std::string& word, Extension extension);
    std::vector<std::string> ExtensionWords() const;
    void SetScreenshot(Screenshot screenshot) { m_screenshot = std::move(screenshot); }
    // Frame length of a blocking Run; the headless clock is 1/60 s.
    void SetFrameSeconds(double seconds) { m_frameSeconds = seconds; }

    // Begins a run of the commands, in order; nothing runs until Step.
    void Start(std::vector<ScriptCommand> commands);
    // Reads and parses the file with the extensions added so far, then Start.
    ErrorOr<void, ScriptStartError> StartFile(const std::filesystem::path& file);
    // Runs commands until the script needs a frame, then returns true: run
    // one frame (Player::Tick) and call again. Returns false once the run is
    // over: the end, `quit`, or the game quits. `wait` and `press` last their
    // seconds of the game's real time, however long the frames are. Throws
    // ScriptError naming the line for a failed expectation or command, which
    // ends the run.
    bool Step();

    // Start, then Step and a frame of SetFrameSeconds' length until the end.
    void Run(const std::vector<ScriptCommand>& commands);

    // Forgets the log lines seen so far (long runs that expect nothing of them).
    void ClearLog() { m_log.clear(); }

    // The object a script's PATH names (absolute, or a unique name), or null.
    GameObject* Resolve(const std::string& path, Hidden hidden) const;

private:
    void Execute(const ScriptCommand& command);
    void ExpectValue(const ScriptCommand& command) const;
    void ExpectNoChinese(const ScriptCommand& command) const;
    void ExpectFile(const ScriptCommand& command) const;
    // Reads fields of one of the object's components from JSON, as a scene file sets them.
    void SetFields(const ScriptCommand& command) const;
    // What a command still needs after its first part ran: frames, real
    // time, or more of its own work once those have passed.
    struct Pending {
        int64_t frames { 0 };
        double seconds { 0 };
        std::function<void()> then;
    };
    void Frames(int64_t count);
    void Seconds(double seconds);
    void Then(std::function<void()> action);
    GameObject& Require(const ScriptCommand& command, Hidden hidden) const;
    [[noreturn]] void Fail(const ScriptCommand& command, const std::string& why) const;

    Scene& m_scene;
    Player& m_player;
    std::string m_fileName;
    std::map<std::string, Extension> m_extensions;
    Screenshot m_screenshot;
    double m_frameSeconds { 1.0 / 60.0 };
    std::vector<ScriptCommand> m_commands;
    size_t m_next { 0 };
    std::deque<Pending> m_pending;
    // While a wait runs: the real time it ends at.
    std::optional<double> m_waitUntil;
    std::vector<std::string> m_log;
    int m_logListener { 0 };
    bool m_quit { false };
};

}
