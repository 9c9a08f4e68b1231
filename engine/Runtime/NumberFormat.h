#pragma once

#include <string>

namespace Engine {

// A float in general decimal form: the fewest digits that read back as the
// same float, in plain notation ("1000", "0.5", "-5", "10.35", "100000"),
// switching to exponent notation ("1E+15", "1E-05") only for very large or
// very small values. What players read in labels and messages.
std::string FormatGeneral(float value);
std::string FormatGeneral(double value);

}
