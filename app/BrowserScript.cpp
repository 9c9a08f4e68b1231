/*
 * Plays an automation script against the running game, one browser frame at a time, and tells the
 * page how it ended. Start returns an object whose runner holds the started script, or reports the
 * failure and returns null. The frame loop calls Step until IsDone; the script's end or its first
 * error goes through Finish, so a started script reports at most one result.
 */
#include "BrowserScript.h"

#include "engine/Automation/ScriptError.h"
#include "engine/Automation/ScriptRunner.h"
#include "engine/Render/HeadlessRenderer.h"
#include "engine/Runtime/Log.h"
#include "engine/Scene/Player.h"
#include "platform/PlatformTypes.h"

#include <cstdio>
#include <emscripten.h>

namespace {

void Report(const std::string& result)
{
    std::fprintf(stderr, "luckyreels: script %s\n", result.c_str());
    MAIN_THREAD_EM_ASM({ Module.lrScriptResult(UTF8ToString($0)); }, result.c_str());
}

}

// With "a.txt" and "a.txt:12: no button" the result is "failed: 12: no button"; an error without
// the file's prefix is kept whole.
std::string BrowserScript::FailureText(const std::string& fileName, const std::string& error)
{
    std::string_view text = error;
    if (text.starts_with(fileName + ":"))
        text.remove_prefix(fileName.size() + 1);
    return "failed: " + std::string(text);
}

std::unique_ptr<BrowserScript> BrowserScript::Start(
    Engine::Scene& scene, Engine::Player& player, const std::filesystem::path& file)
{
    auto name = file.filename().string();
    auto runner = std::make_unique<Engine::ScriptRunner>(scene, player, name);
    Platform::AddScriptCommands(*runner);
    // The handler holds the scene by reference, so the scene must outlive the runner.
    runner->SetScreenshot([&scene](const std::filesystem::path& shot) {
        Engine::HeadlessRenderer renderer;
        renderer.Render(scene);
        auto saved = renderer.SaveScreenshot(shot);
        if (saved.IsError())
            Engine::Log::Warn(
                "Render: cannot write the screenshot " + shot.string() + ": " + saved.GetError().Message());
        return !saved.IsError();
    });
    auto started = runner->StartFile(file);
    if (started.IsError()) {
        auto& error = started.GetError();
        if (error.kind == Engine::ScriptStartError::Kind::Unreadable)
            Report("failed: 0: cannot read the script " + name + " (" + error.message + ")");
        else
            Report(FailureText(name, error.message));
        return nullptr;
    }
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<BrowserScript>(new BrowserScript(player, std::move(runner), name));
}

BrowserScript::BrowserScript(Engine::Player& player, std::unique_ptr<Engine::ScriptRunner> runner, std::string fileName)
    : m_player(player)
    , m_runner(std::move(runner))
    , m_fileName(std::move(fileName))
{
}

BrowserScript::~BrowserScript() = default;

void BrowserScript::Step(double seconds)
{
    if (m_done)
        return;
    // A ScriptError from the runner or the tick ends the script as failed; other exceptions reach
    // the caller. The step that finds the script finished runs no tick.
    try {
        // The runner does what the script asks before the frame, then the frame runs on the browser's clock.
        if (m_runner->Step())
            m_player.Tick(seconds);
        else
            Finish("passed");
    } catch (const Engine::ScriptError& e) {
        Finish(FailureText(m_fileName, e.what()));
    }
}

void BrowserScript::Finish(const std::string& result)
{
    m_done = true;
    Report(result);
}
