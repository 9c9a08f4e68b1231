#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A script that cannot be read or an expectation that failed; the text names
// the file and line ("start.txt:12: ...").
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}
