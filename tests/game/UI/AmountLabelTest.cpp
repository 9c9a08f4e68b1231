/*
 * Checks how amounts are turned into text and how that text is fitted into a label of fixed width.
 * The formatting tests compare strings directly. The fitting tests build a canvas with one label
 * in a scene, call ShowFitted and then measure the label's own layout at the size it chose.
 */
#include "UI/AmountLabel.h"

#include "engine/Runtime/NumberFormat.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EngineTypes.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

TEST(FormatAmount, RoundsToAtMostTwoDecimalsAndDropsTrailingZeros)
{
    struct Case {
        float value;
        const char* shown;
    };
    // Rounding comes before trimming: 999.996 becomes 1000.00 and then 1000. A small negative such
    // as -0.004 rounds to zero and must lose its sign too.
    const Case cases[] = {
        // One gold to stamina, then 1000 stamina to gold, leaves this much stamina.
        { 0.049987793f, "0.05" },
        { 1000.05f, "1000.05" },
        { 999, "999" },
        { 0.05f, "0.05" },
        { 10.35f, "10.35" },
        { 1023.95f, "1023.95" },
        { 12.5f, "12.5" },
        { 0.5f, "0.5" },
        { 1000.0001f, "1000" },
        { 999.996f, "1000" },
        { 0.004f, "0" },
        { -0.004f, "0" },
        { -0.0f, "0" },
        { 0, "0" },
        { -5, "-5" },
        { -0.049987793f, "-0.05" },
        { -1234.567f, "-1234.57" },
        { 16777216, "16777216" },
        { 123456792, "123456792" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI::FormatAmount(c.value), c.shown) << c.shown;
}

TEST(FormatAmount, BeyondCentsAndNonFiniteValuesReadInGeneralForm)
{
    // Floats near 1e15 lie millions apart, so two decimals would mean nothing there; such values,
    // infinities and NaN must match the general format exactly.
    for (float value : { 1e15f, -3e20f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
             std::numeric_limits<float>::quiet_NaN() })
        EXPECT_EQ(UI::FormatAmount(value), Engine::FormatGeneral(value));
}

// A one-line label 252 units wide at size 46, as the resource bar's.
class ShowFittedTest : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::RegisterEngineTypes();
        auto& root = Engine::RectTransform::CreateObject(scene, "UI");
        root.AddComponent<Engine::Canvas>();
        auto& object = Engine::RectTransform::CreateObject(scene, "Label", &root);
        static_cast<Engine::RectTransform&>(object.transform()).SetSize({ 252, 96 });
        label = object.AddComponent<Engine::Text>();
        label->bold = true;
        // With wrapping off the text stays on one line, so its width is that of the whole number.
        label->wrap = false;
    }

    // Asks for the layout on each call, so a font size changed by hand is measured at once.
    float Width() const { return label->Layout().Width(); }

    Engine::Scene scene;
    // Owned by its object in the scene, so it is valid as long as the scene is.
    Engine::Text* label { nullptr };
};

TEST_F(ShowFittedTest, AShortValueKeepsItsSizeAndALongOneShrinksUntilItFits)
{
    // The last argument is the designed size, which also caps the result: short text is not
    // enlarged to fill the label.
    UI::ShowFitted(*label, "1000", 46);
    EXPECT_EQ(label->GetText(), "1000");
    EXPECT_EQ(label->fontSize, 46);

    UI::ShowFitted(*label, "-1234567890.25", 46);
    EXPECT_LT(label->fontSize, 46);
    EXPECT_LE(Width(), 252);
    float fitted = label->fontSize;
    // One unit more must overflow; without this check a label shrunk far too much would pass as
    // well.
    label->fontSize = fitted + 1;
    EXPECT_GT(Width(), 252) << "the largest size that fits";

    // The next short value has the designed size again.
    UI::ShowFitted(*label, "999", 46);
    EXPECT_EQ(label->fontSize, 46);
}

TEST_F(ShowFittedTest, AWrappingLabelShrinksTooRatherThanBreakingTheNumber)
{
    // A wrapping label could stay within 252 units by breaking the number, so the number of lines
    // is checked and not the width.
    label->wrap = true;
    UI::ShowFitted(*label, "12345678901234567890", 46);
    EXPECT_LT(label->fontSize, 46);
    EXPECT_EQ(label->Layout().Lines().size(), 1u);
}

}
