/*
 * Compares floats formatted as text with the exact strings expected, then parses such text back to
 * show that no precision is lost.
 */
#include "engine/Runtime/NumberFormat.h"

#include <cstdlib>
#include <gtest/gtest.h>

using Engine::FormatGeneral;

TEST(NumberFormat, FloatsReadAsPlayersExpect)
{
    struct Case {
        float value;
        const char* text;
    };
    // Large and small values mark where the notation changes: 16777216 and 0.0001 stay in plain
    // digits, while 1e15 and 1e-6 take a signed exponent of at least two digits.
    const Case cases[] = {
        { 1000, "1000" },
        { 0.5f, "0.5" },
        { -5, "-5" },
        { 10.35f, "10.35" },
        { 100000, "100000" },
        { 1234567, "1234567" },
        { 0.05f, "0.05" },
        { 0.0001f, "0.0001" },
        { 0, "0" },
        { 37.5f, "37.5" },
        { 1e15f, "1E+15" },
        { 1e-6f, "1E-06" },
        { 16777216, "16777216" },
        { -0.25f, "-0.25" },
    };
    for (auto& c : cases)
        EXPECT_EQ(FormatGeneral(c.value), c.text) << c.text;
}

TEST(NumberFormat, EveryTextReadsBackAsTheSameFloat)
{
    for (float value : { 0.1f, 0.2f, 1.1f, 3.14159f, 2.5e-5f, 123456.7f, 999999.9f }) {
        auto text = FormatGeneral(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}
