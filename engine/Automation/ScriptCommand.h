#pragma once

#include <string>
#include <vector>

namespace Engine {

// One line of an automation script: the command word and its arguments.
// The last argument of `expect-text`, `expect-log` and extension commands is
// the rest of the line, spaces included.
struct ScriptCommand {
    int line { 0 };
    std::string word;
    std::vector<std::string> arguments;
    std::string text;
};

}
