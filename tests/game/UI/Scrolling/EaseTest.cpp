/*
 * Checks the functions that GetEasingFunction returns, by value at the start, middle and end for
 * the whole table, and at nine points for OutCubic. Position code can rely on the two ends,
 * because a scroll that finishes at 1 lands on its target.
 */
#include "UI/Scrolling/Ease.h"

#include <gtest/gtest.h>

using UI::Scrolling::Ease;
using UI::Scrolling::GetEasingFunction;

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasItsMidpoint)
{
    struct Case {
        Ease ease;
        float half;
    };
    // f(0.5) of each standard curve.
    const Case cases[] = {
        { Ease::Linear, 0.5f },
        { Ease::InBack, -0.0876975f },
        { Ease::InBounce, 0.234375f },
        { Ease::InCirc, 0.1339746f },
        { Ease::InCubic, 0.125f },
        { Ease::InElastic, -0.015625f },
        { Ease::InExpo, 0.03125f },
        { Ease::InQuad, 0.25f },
        { Ease::InQuart, 0.0625f },
        { Ease::InQuint, 0.03125f },
        { Ease::InSine, 0.2928932f },
        { Ease::OutBack, 1.0876975f },
        { Ease::OutBounce, 0.765625f },
        { Ease::OutCirc, 0.8660254f },
        { Ease::OutCubic, 0.875f },
        { Ease::OutElastic, 1.015625f },
        { Ease::OutExpo, 0.96875f },
        { Ease::OutQuad, 0.75f },
        { Ease::OutQuart, 0.9375f },
        { Ease::OutQuint, 0.96875f },
        { Ease::OutSine, 0.7071068f },
        { Ease::InOutBack, 0.5f },
        { Ease::InOutBounce, 0.5f },
        { Ease::InOutCirc, 0.5f },
        { Ease::InOutCubic, 0.5f },
        { Ease::InOutElastic, 0.5f },
        { Ease::InOutExpo, 0.5f },
        { Ease::InOutQuad, 0.5f },
        { Ease::InOutQuart, 0.5f },
        { Ease::InOutQuint, 0.5f },
        { Ease::InOutSine, 0.5f },
    };
    // Guards against a row being dropped from the table.
    ASSERT_EQ(std::size(cases), 31u);
    for (auto& c : cases) {
        auto f = GetEasingFunction(c.ease);
        // A scoped enum can't be streamed, so failures print its number.
        int value = static_cast<int>(c.ease);
        EXPECT_NEAR(f(0), 0, 1e-6) << value;
        EXPECT_NEAR(f(1), 1, 1e-6) << value;
        // Looser than the ends because the table's midpoints are rounded decimals.
        EXPECT_NEAR(f(0.5f), c.half, 1e-5) << value;
    }
}

TEST(Ease, OutCubicIsTheShiftedCube)
{
    auto f = GetEasingFunction(Ease::OutCubic);
    // Steps of 0.125 are exact in binary, so the loop reaches t = 1 itself. At t = 0.5 the formula
    // gives -0.125 + 1 = 0.875.
    for (float t = 0; t <= 1; t += 0.125f)
        EXPECT_FLOAT_EQ(f(t), (t - 1) * (t - 1) * (t - 1) + 1);
}
