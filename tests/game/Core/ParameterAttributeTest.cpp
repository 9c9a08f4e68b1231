/*
 * Sets out the contract of an observable value: a write stores first, then calls the listeners
 * before it returns, with no comparison to the old value and no limits. Listeners are added and
 * removed through OnValueChange and hear nothing of earlier writes. The last tests fix the text
 * form for plain values, objects and shared pointers.
 */
#include "Core/ParameterAttribute.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

using Core::ParameterAttribute;

TEST(ParameterAttribute, HoldsItsInitialValueWithoutNotifying)
{
    ParameterAttribute<float> gold(1000);
    int calls = 0;
    gold.OnValueChange.Add([&](float) { ++calls; });
    EXPECT_EQ(gold.Value(), 1000.0f);
    EXPECT_EQ(calls, 0);
}

TEST(ParameterAttribute, EveryWriteNotifiesEveryListenerEvenWithTheSameValue)
{
    ParameterAttribute<float> gold(5);
    std::vector<float> first, second;
    gold.OnValueChange.Add([&](float v) { first.push_back(v); });
    gold.OnValueChange.Add([&](float v) { second.push_back(v); });
    gold.SetValue(5);
    // The attribute already held 5, so a shortcut for unchanged values would leave both lists
    // empty.
    EXPECT_EQ(first, std::vector<float> { 5 });
    EXPECT_EQ(second, std::vector<float> { 5 });
}

TEST(ParameterAttribute, ListenersSeeTheNewValueBeforeTheWriteReturns)
{
    ParameterAttribute<float> gold(0);
    float seenThroughValue = -1;
    // Reads the attribute rather than the argument, which proves the value is stored before
    // listeners are called.
    gold.OnValueChange.Add([&](float) { seenThroughValue = gold.Value(); });
    gold.SetValue(12.5f);
    EXPECT_EQ(seenThroughValue, 12.5f);
}

TEST(ParameterAttribute, StoresAnyValueUnbounded)
{
    ParameterAttribute<float> gold(1000);
    for (float value : { 1e9f, -250.5f, std::numeric_limits<float>::max() }) {
        gold.SetValue(value);
        EXPECT_EQ(gold.Value(), value);
    }
}

TEST(ParameterAttribute, AListenerAddedAfterAWriteIsCalledOnlyForLaterWrites)
{
    ParameterAttribute<bool> music(true);
    music.SetValue(false);
    std::vector<bool> seen;
    music.OnValueChange.Add([&](bool v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty());
    music.SetValue(true);
    // One entry, not two: the earlier write of false is not replayed to a late listener.
    EXPECT_EQ(seen, std::vector<bool> { true });
}

TEST(ParameterAttribute, ARemovedListenerIsNotCalled)
{
    ParameterAttribute<float> gold(0);
    int calls = 0;
    int id = gold.OnValueChange.Add([&](float) { ++calls; });
    gold.OnValueChange.Remove(id);
    gold.SetValue(1);
    EXPECT_EQ(calls, 0);
}

TEST(ParameterAttribute, AListenerThatWritesRaisesANestedNotification)
{
    ParameterAttribute<float> gold(0);
    std::vector<float> seen;
    gold.OnValueChange.Add([&](float v) {
        seen.push_back(v);
        // SetValue(-3) records -3 and writes 0 from inside the listener. That nested call records
        // 0, and as 0 is not negative the recursion ends there. Without this condition the
        // listener would call itself without end.
        if (v < 0)
            gold.SetValue(0);
    });
    gold.SetValue(-3);
    EXPECT_EQ(seen, (std::vector<float> { -3, 0 }));
    EXPECT_EQ(gold.Value(), 0.0f);
}

TEST(ParameterAttribute, ToStringUsesTheHeldTypesDefaultText)
{
    EXPECT_EQ(ParameterAttribute<bool>(true).ToString(), "True");
    EXPECT_EQ(ParameterAttribute<bool>(false).ToString(), "False");
    // The text is the shortest one that names the float: 10.35f widened to double is about
    // 10.3500004, and those extra digits must not show. Whole numbers carry no decimal point.
    const std::pair<float, const char*> floats[] = {
        { 1000.0f, "1000" },
        { 0.5f, "0.5" },
        { 10.35f, "10.35" },
        { -2.0f, "-2" },
        { 0.05f, "0.05" },
        { 0.0f, "0" },
    };
    for (auto [value, text] : floats)
        EXPECT_EQ(ParameterAttribute<float>(value).ToString(), text) << value;
    EXPECT_EQ(ParameterAttribute<int>(42).ToString(), "42");
    EXPECT_EQ(ParameterAttribute<std::string>("金币").ToString(), "金币");
}

namespace {

struct Named {
    std::string ToString() const { return "named"; }
};

}

TEST(ParameterAttribute, ToStringOfAnObjectUsesItsOwnText)
{
    EXPECT_EQ(ParameterAttribute<Named>(Named {}).ToString(), "named");
    // A shared pointer prints the text of the object it points to, and a null one prints as empty
    // text instead of being followed.
    EXPECT_EQ(ParameterAttribute<std::shared_ptr<Named>>(std::make_shared<Named>()).ToString(), "named");
    EXPECT_EQ(ParameterAttribute<std::shared_ptr<Named>>(nullptr).ToString(), "");
}
