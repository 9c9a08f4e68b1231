#pragma once

#include <string>
#include <vector>

namespace Engine {

// What a script line asks for. The parser's table gives each word its verb,
// and the runner switches over them without a default, so a command added
// to one and not the other does not compile.
enum class ScriptVerb {
    Click,
    Press,
    KeyRelease,
    Key,
    Type,
    Wait,
    Frames,
    ExpectVisible,
    ExpectHidden,
    ExpectText,
    ExpectShown,
    ExpectNoChinese,
    ExpectLog,
    ExpectValue,
    ExpectFile,
    Screenshot,
    Screen,
    Dump,
    Set,
    Quit,
    // A word the runner was given an extension for (for example "platform").
    Extension,
};

// One line of an automation script: the command word and its arguments.
// The last argument of `expect-text`, `expect-log` and extension commands is
// the rest of the line, spaces included.
struct ScriptCommand {
    int line { 0 };
    ScriptVerb verb { ScriptVerb::Extension };
    std::string word;
    std::vector<std::string> arguments;
    std::string text;
};

}
