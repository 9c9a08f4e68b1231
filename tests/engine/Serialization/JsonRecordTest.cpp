/*
 * Takes records to JSON text and back at the edges: numbers too large for their field, repeated
 * members, null entries in lists, and infinity or NaN. Each record lists its fields in Reflect,
 * and the names given there are the JSON members as well as the names quoted in errors. Read fills
 * a record passed in by the caller and reports failure through its result, not by an exception.
 * WriteForFile gives the same text as Write when the numbers are finite, and an error otherwise.
 */
#include "engine/Serialization/JsonRecord.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Covers a single float, a double, and two types that are written as arrays of floats. The
// defaults are distinct from zero, so a field that was wrongly cleared shows up.
struct Numbers {
    float amount { 1 };
    double total { 2 };
    Engine::Vector2 size { 3, 4 };
    Engine::Color tint { 1, 1, 1, 1 };
    void Reflect(Engine::Fields& f)
    {
        f("amount", amount);
        f("total", total);
        f("size", size);
        f("tint", tint);
    }
};

// A number beyond what its field holds used to read as infinity and be saved
// as null, so the next launch could not read the save at all.
TEST(JsonRecord, NumbersBeyondTheirFieldsRangeAreRefusedNamingTheField)
{
    struct Case {
        const char* text;
        const char* field;
    };
    // The largest float is about 3.4e38, so 3.5e38 and 6.4e38 fit a double but not these fields.
    // For a number inside an array the error names the whole field, without an index.
    const Case cases[] = {
        { R"({"amount":6.4e38})", "field amount" },
        { R"({"amount":-1e39})", "field amount" },
        { R"({"size":[0,3.5e38]})", "field size" },
        { R"({"tint":[1,1,1e39]})", "field tint" },
    };
    for (auto& c : cases) {
        Numbers record;
        auto read = Engine::JsonRecord::Read(c.text, "Numbers.json", record);
        if (!read.IsError()) {
            ADD_FAILURE() << c.text << " was read";
            // A successful read has no error to look at, so the case ends here and the next one
            // runs.
            continue;
        }
        auto& message = read.GetError().Message();
        EXPECT_NE(message.find("Numbers.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
        EXPECT_EQ(read.GetError().Where(), "Numbers.json");
        // A refused number is not stored: amount still has its default of 1, as it does in the
        // cases where another field is at fault.
        EXPECT_EQ(record.amount, 1) << c.text;
    }
}

struct Entry {
    int32_t id { 0 };
    void Reflect(Engine::Fields& f) { f("id", id); }
};

// Holds the same record by pointer and by value. A shared_ptr could take a null entry, a plain
// Entry could not, and both lists must refuse it.
struct Entries {
    int32_t count { 0 };
    std::vector<std::shared_ptr<Entry>> shared;
    std::vector<Entry> plain;
    void Reflect(Engine::Fields& f)
    {
        f("count", count);
        f("shared", shared);
        f("plain", plain);
    }
};

// Both used to load without a word: the later member won, and a null entry
// was dropped from its list at the next save.
TEST(JsonRecord, AMemberNamedTwiceOrANullEntryInAListOfRecordsIsRefused)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // List positions count from zero, so a null after one good entry is shared[1]. A repeated
    // member is found inside a list entry as well as at the top level.
    const Case cases[] = {
        { R"({"count":1,"count":2})", "Entries.json: the member \"count\" appears twice in one object" },
        { R"({"plain":[{"id":1},{"id":2,"id":3}]})", "Entries.json: the member \"id\" appears twice in one object" },
        { R"({"shared":[{"id":1},null]})", "Entries.json: field shared[1]: expected an object, not null" },
        { R"({"shared":[null]})", "Entries.json: field shared[0]: expected an object, not null" },
        { R"({"plain":[null]})", "Entries.json: field plain[0]: expected an object" },
    };
    for (auto& c : cases) {
        Entries record;
        auto read = Engine::JsonRecord::Read(c.text, "Entries.json", record);
        if (!read.IsError()) {
            ADD_FAILURE() << c.text << " was read";
            continue;
        }
        EXPECT_EQ(read.GetError().Message(), c.message) << c.text;
    }
    // The counterpart that must load: "id" occurs once in each object, and two entries may even
    // hold the same value.
    Entries record;
    ASSERT_FALSE(Engine::JsonRecord::Read(
        R"({"count":1,"plain":[{"id":1},{"id":1}],"shared":[{"id":4}]})", "Entries.json", record)
                     .IsError());
    EXPECT_EQ(record.plain.size(), 2u) << "the same name in two objects is no repetition";
    ASSERT_EQ(record.shared.size(), 1u);
    EXPECT_EQ(record.shared[0]->id, 4);
}

TEST(JsonRecord, LargestFiniteNumbersReadAndWriteBackUnchanged)
{
    Numbers record;
    record.amount = std::numeric_limits<float>::max();
    record.total = -std::numeric_limits<double>::max();
    // The second number is the smallest positive float, which a writer with too few digits or a
    // reader that rounds to zero would lose.
    record.size = { std::numeric_limits<float>::lowest(), std::numeric_limits<float>::denorm_min() };
    auto text = Engine::JsonRecord::Write(record);
    Numbers back;
    ASSERT_FALSE(Engine::JsonRecord::Read(text, "Numbers.json", back).IsError());
    EXPECT_EQ(back.amount, record.amount);
    EXPECT_EQ(back.total, record.total);
    EXPECT_EQ(back.size.x, record.size.x);
    // Comparing the texts also covers size.y and tint, which are not compared one by one above.
    EXPECT_EQ(Engine::JsonRecord::Write(back), text);
}

struct Ratio {
    float ratio { 0.5f };
    void Reflect(Engine::Fields& f) { f("ratio", ratio); }
};

// Nests a record and a list of records, so the error has to build a path. The list starts with two
// entries because a case below changes ratios[1].
struct Sheet {
    Numbers numbers;
    std::vector<Ratio> ratios { {}, {} };
    void Reflect(Engine::Fields& f)
    {
        f("numbers", numbers);
        f("ratios", ratios);
    }
};

// JSON holds no infinity and no NaN: written, either would come back as null
// and the file could not be read again, so the text for a file is refused.
TEST(JsonRecord, TextForAFileIsRefusedNamingTheFirstNumberJsonCannotHold)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(Sheet&)> spoil;
        std::string message;
        std::string field;
    };
    // Each case spoils a fresh Sheet. Paths join records with dots and give positions in brackets,
    // also for vectors and colours: size.y is size[1] and tint.a is tint[3].
    const Case cases[] = {
        { "a float", [](Sheet& s) { s.numbers.amount = -inf; }, "field numbers.amount holds -inf", "numbers.amount" },
        { "a double", [](Sheet& s) { s.numbers.total = std::nan(""); }, "field numbers.total holds nan",
            "numbers.total" },
        { "a vector's second number", [](Sheet& s) { s.numbers.size.y = inf; }, "field numbers.size[1] holds inf",
            "numbers.size[1]" },
        { "a colour channel", [](Sheet& s) { s.numbers.tint.a = std::nanf(""); }, "field numbers.tint[3] holds nan",
            "numbers.tint[3]" },
        { "a record in a list, the first of two",
            [](Sheet& s) {
                // Two entries are bad, ratios[1] with inf and the added ratios[2] with -inf; the
                // error must name the earlier one.
                s.ratios[1].ratio = inf;
                s.ratios.push_back({ -inf });
            },
            "field ratios[1].ratio holds inf", "ratios[1].ratio" },
    };
    Sheet fine;
    auto written = Engine::JsonRecord::WriteForFile(fine);
    ASSERT_FALSE(written.IsError()) << written.GetError().Message();
    // For a record that can be saved, the check must not change the text.
    EXPECT_EQ(*written, Engine::JsonRecord::Write(fine));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet sheet;
        c.spoil(sheet);
        auto refused = Engine::JsonRecord::WriteForFile(sheet);
        ASSERT_TRUE(refused.IsError());
        EXPECT_EQ(refused.GetError().Message(), c.message);
        // On writing, Where holds the path of the field; on reading, it holds the name of the
        // file.
        EXPECT_EQ(refused.GetError().Where(), c.field);
    }
}
}
