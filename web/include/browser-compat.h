// Included before every source of the browser build: what emscripten 3.1.6's C++ library and C
// library lack that the game uses, in the standard's form.
#pragma once

#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

// Floating-point from_chars as the standard has it: no leading space or '+', no hexadecimal in the
// general form, the value kept on an error, result_out_of_range past what a double holds.
inline from_chars_result from_chars(
    const char* first, const char* last, double& value, chars_format format = chars_format::general)
{
    (void)format;
    const char* digits = first;
    if (digits != last && *digits == '-')
        ++digits;
    if (digits == last || *digits == ' ' || *digits == '+' || *digits == '\t' || *digits == '\n'
        || (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')))
        return { first, errc::invalid_argument };
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return { first, errc::invalid_argument };
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE)
        return { stop, errc::result_out_of_range };
    value = read;
    return { stop, errc {} };
}

// The shortest digits that read back as the same double.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format)
{
    const char* form = format == chars_format::scientific ? "%.*e" : format == chars_format::fixed ? "%.*f" : "%.*g";
    char buffer[400];
    int length = 0;
    for (int precision = format == chars_format::general ? 1 : 0; precision <= 17; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, form, precision, value);
        if (std::strtod(buffer, nullptr) == value || std::isnan(value))
            break;
    }
    if (length < 0 || length > last - first)
        return { last, errc::value_too_large };
    for (int i = 0; i < length; ++i)
        first[i] = buffer[i];
    return { first + length, errc {} };
}

}

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
// The calendar types' three-way comparison came later to this C++ library.
namespace std::chrono {
inline constexpr strong_ordering operator<=>(const year_month_day& a, const year_month_day& b) noexcept
{
    return a == b ? strong_ordering::equal : a < b ? strong_ordering::less : strong_ordering::greater;
}
}
#endif
#endif

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>

// No renameat2: callers fall back as on a file system that cannot refuse to replace.
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
static inline int renameat2(int, const char*, int, const char*, unsigned int)
{
    errno = ENOSYS;
    return -1;
}
#endif
