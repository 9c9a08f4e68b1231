#pragma once

#include <stdexcept>
#include <string>

namespace UI::Scrolling {

// A cell template whose copy lacks the cell component the view needs.
class MissingComponentException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}
