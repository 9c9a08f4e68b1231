#pragma once

namespace Engine {
class ScriptRunner;
}

namespace Platform {

// Registers the platform's component type (Platform.PlatformFrameDriver) so scene files can name it. Safe to
// call more than once.
void RegisterTypes();

// The script's `platform ...` lines, played against the installed platform.
void AddScriptCommands(Engine::ScriptRunner& runner);

}
