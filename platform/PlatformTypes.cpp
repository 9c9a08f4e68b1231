#include "platform/PlatformTypes.h"

#include "engine/Automation/ScriptRunner.h"
#include "engine/Serialization/TypeRegistry.h"
#include "platform/PlatformFrameDriver.h"
#include "platform/PlatformSdk.h"

#include <string>

namespace Platform {

void RegisterTypes()
{
    Engine::TypeRegistry::Register<PlatformFrameDriver>();
}

void AddScriptCommands(Engine::ScriptRunner& runner)
{
    runner.AddExtension("platform", [](const std::string& command) {
        // The runner passes the words after "platform"; the platform reads whole lines.
        return PlatformSdk::Instance().GetScript().Execute("platform " + command);
    });
}

}
