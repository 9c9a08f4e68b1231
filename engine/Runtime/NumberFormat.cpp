/*
 * Takes apart the scientific form from std::to_chars and lays its digits out again in plain or
 * exponent notation. Both overloads share one template but keep their own type, so 0.1f gives
 * "0.1" and not the longer digits of its double value. NaN, infinities and zeros return early,
 * which leaves the layout a finite, nonzero value.
 */
#include "engine/Runtime/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Engine {

namespace {

template<typename F> std::string Format(F value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    // Shortest round-trip digits, in scientific form: "-1.035e+01".
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    (void)error;
    std::string_view text(buffer, static_cast<size_t>(end - buffer));
    bool negative = text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    auto e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.')
            digits += c;
    }
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        int magnitude = std::abs(exponent);
        // At least two exponent digits: 1.2e-6 becomes "1.2E-06".
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (exponent < 0) {
        // For 0.05 the digits are "5" and the exponent -2, so one zero follows the point.
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        return out;
    }
    auto integerDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        // 1200 has digits "12" and exponent 3: four integer digits, so two zeros are added.
        out += digits + std::string(integerDigits - digits.size(), '0');
    } else {
        // 10.35 has digits "1035" and exponent 1, so the point goes after two.
        out += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    return out;
}

}

std::string FormatGeneral(float value)
{
    return Format(value);
}
std::string FormatGeneral(double value)
{
    return Format(value);
}

}
