/*
 * Exercises a result type that holds either a value or an error with a message and a place. Small
 * helpers imitate a real chain: Open yields text or a narrower error, Parse turns text into a
 * number, and ReadDoubled joins the two with TRY, which unwraps a value or returns the error from
 * the enclosing function. The tests look at the results themselves, then at how far a chain got
 * before its first error.
 */
#include "engine/Runtime/ErrorOr.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Engine::Error;
using Engine::ErrorOr;

namespace {

// An error of a narrower kind, the way a file reader tells a missing file from a damaged one.
class Missing : public Error {
public:
    explicit Missing(std::string file)
        : Error("no such file", std::move(file))
    {
    }
};

// The whole text must be digits, so a sign or a space is refused as well. The number must also fit
// an int, since std::stoi throws beyond that range.
ErrorOr<int> Parse(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return Error("not a number: \"" + text + "\"", "count");
    return std::stoi(text);
}

// Offers one name for each path through ReadDoubled: "count.txt" gives text that parses,
// "damaged.txt" gives text that Parse refuses, and other names fail right here.
ErrorOr<std::string, Missing> Open(const std::string& file)
{
    if (file == "count.txt")
        return std::string("12");
    if (file == "damaged.txt")
        return std::string("x");
    return Missing(file);
}

// Each step hands its error up; `steps` shows how far the work went.
ErrorOr<int> ReadDoubled(const std::string& file, std::vector<std::string>& steps)
{
    // On failure this returns from ReadDoubled at once, turning the Missing into the plain Error
    // of the return type; its message and place survive.
    auto text = TRY(Open(file));
    steps.push_back("opened");
    int count = TRY(Parse(text));
    steps.push_back("parsed");
    return count * 2;
}

// Success has no value to carry, so an empty result stands for it.
ErrorOr<void> Check(bool ok)
{
    if (!ok)
        return Error("refused", "check");
    return {};
}

// `checks` belongs to the caller, so it still tells how many checks passed when the result is an
// error.
ErrorOr<int> CheckedTwice(bool first, bool second, int& checks)
{
    TRY(Check(first));
    ++checks;
    TRY(Check(second));
    ++checks;
    return checks;
}

}

TEST(ErrorOr, AValueOrAnErrorThatNamesWhatFailedAndWhere)
{
    auto number = Parse("42");
    ASSERT_FALSE(number.IsError());
    EXPECT_EQ(*number, 42);

    // std::stoi alone would read "4x" as 4; the digit scan is what refuses it.
    auto refused = Parse("4x");
    ASSERT_TRUE(refused.IsError());
    EXPECT_EQ(refused.GetError().Message(), "not a number: \"4x\"");
    EXPECT_EQ(refused.GetError().Where(), "count");

    // A value that can only be moved comes out whole.
    ErrorOr<std::unique_ptr<int>> owned = std::make_unique<int>(7);
    auto taken = owned.ReleaseValue();
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 7);

    // A result that is about to go hands its value over: looping over it reads no freed memory.
    auto list = [] { return ErrorOr<std::vector<std::string>>(std::vector<std::string> { "a", "b" }); };
    std::string seen;
    for (const auto& entry : *list())
        seen += entry;
    EXPECT_EQ(seen, "ab");

    ErrorOr<void> done;
    EXPECT_FALSE(done.IsError());
    ErrorOr<void> failed = Error("cannot flush", "/data/a.json");
    ASSERT_TRUE(failed.IsError());
    EXPECT_EQ(failed.GetError().Where(), "/data/a.json");
}

TEST(ErrorOr, TryHandsTheFirstErrorUpAndStopsTheWorkThere)
{
    struct Case {
        const char* name;
        std::string file;
        std::string message;
        std::string where;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        { "every step succeeds", "count.txt", "", "", { "opened", "parsed" } },
        { "the first step fails: its narrower error passes up as an Error", "other.txt", "no such file", "other.txt",
            {} },
        { "the second step fails after the first ran", "damaged.txt", "not a number: \"x\"", "count", { "opened" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> steps;
        auto doubled = ReadDoubled(c.file, steps);
        EXPECT_EQ(steps, c.steps);
        // An empty message marks the case that must succeed: "12" parses to 12 and doubles to 24.
        if (c.message.empty()) {
            ASSERT_FALSE(doubled.IsError()) << doubled.GetError().Message();
            EXPECT_EQ(*doubled, 24);
        } else {
            ASSERT_TRUE(doubled.IsError());
            EXPECT_EQ(doubled.GetError().Message(), c.message);
            EXPECT_EQ(doubled.GetError().Where(), c.where);
        }
    }

    // TRY over a result that carries nothing.
    int checks = 0;
    EXPECT_EQ(*CheckedTwice(true, true, checks), 2);
    checks = 0;
    // The first check passes and raises the count to 1; the second returns before the next
    // increment.
    auto stopped = CheckedTwice(true, false, checks);
    ASSERT_TRUE(stopped.IsError());
    EXPECT_EQ(stopped.GetError().Message(), "refused");
    EXPECT_EQ(checks, 1);
    // The count runs on between calls, so it is cleared before each one.
    checks = 0;
    EXPECT_TRUE(CheckedTwice(false, true, checks).IsError());
    EXPECT_EQ(checks, 0);
}
