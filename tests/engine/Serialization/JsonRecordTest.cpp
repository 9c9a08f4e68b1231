#include "engine/Serialization/JsonRecord.h"

#include "engine/Serialization/AssetError.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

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
    const Case cases[] = {
        { R"({"amount":6.4e38})", "field amount" },
        { R"({"amount":-1e39})", "field amount" },
        { R"({"size":[0,3.5e38]})", "field size" },
        { R"({"tint":[1,1,1e39]})", "field tint" },
    };
    for (auto& c : cases) {
        Numbers record;
        try {
            Engine::JsonRecord::Read(c.text, "Numbers.json", record);
            ADD_FAILURE() << c.text << " was read";
        } catch (const Engine::AssetError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("Numbers.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
        EXPECT_EQ(record.amount, 1) << c.text;
    }
}

TEST(JsonRecord, LargestFiniteNumbersReadAndWriteBackUnchanged)
{
    Numbers record;
    record.amount = std::numeric_limits<float>::max();
    record.total = -std::numeric_limits<double>::max();
    record.size = { std::numeric_limits<float>::lowest(), std::numeric_limits<float>::denorm_min() };
    auto text = Engine::JsonRecord::Write(record);
    Numbers back;
    Engine::JsonRecord::Read(text, "Numbers.json", back);
    EXPECT_EQ(back.amount, record.amount);
    EXPECT_EQ(back.total, record.total);
    EXPECT_EQ(back.size.x, record.size.x);
    EXPECT_EQ(Engine::JsonRecord::Write(back), text);
}

}
