// Automation scripts, and the platform lines inside them as the platform runs them.
#include "FuzzSupport.h"
#include "engine/Automation/ScriptError.h"
#include "engine/Automation/ScriptParser.h"
#include "platform/PlatformScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto text = Fuzz::TextOf(data, size);
    std::vector<Engine::ScriptCommand> commands;
    try {
        commands = Engine::ScriptParser::Parse(text, "fuzz.txt", { "platform" });
    } catch (const Engine::ScriptError&) {
        // A refused script is a normal outcome, with no commands left to check.
        return 0;
    }
    // One object takes the platform lines in order, so later lines meet the state earlier ones
    // left.
    Platform::PlatformScript script;
    for (auto& command : commands) {
        if (command.line < 1)
            Fuzz::Fail("a command without its line number");
        if (command.word == "platform")
            (void)script.Execute(command.text);
    }
    // Verifications are taken only once no login is left: two logins and one verification take
    // three passes, and the fourth ends the loop.
    while (script.TakeLogin() || script.TakeVerification()) { }
    (void)script.TakeCallbacks();
    return 0;
}
