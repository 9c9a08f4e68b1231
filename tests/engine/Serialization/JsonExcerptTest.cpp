/*
 * Checks how JSON values and plain text are shortened for quoting: short input comes back whole,
 * longer input is cut and ends in an ellipsis.
 */
#include "engine/Serialization/JsonExcerpt.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using Engine::JsonExcerpt;
using Engine::TextExcerpt;

TEST(JsonExcerpt, AShortValueIsQuotedWholeAndALongOneByItsStart)
{
    struct Case {
        const char* name;
        std::string json;
        std::string excerpt;
    };
    std::string ones;
    for (int i = 0; i < 500; ++i)
        ones += "1,";
    // Cut excerpts keep 40 bytes before the ellipsis. The long list gives "[", 38 bytes of "1,"
    // pairs and a final "1": 1 + 38 + 1 = 40. The deep list nests 100000 arrays, so the excerpt
    // must also cope with extreme depth.
    const Case cases[] = {
        { "a number", "5", "5" },
        { "a short text", R"("2024-02-30")", R"("2024-02-30")" },
        { "a short object", R"({"a":[1,2],"b":null})", R"({"a":[1,2],"b":null})" },
        { "an empty list", "[]", "[]" },
        { "a long text", "\"" + std::string(1000, 'x') + "\"", "\"" + std::string(39, 'x') + "…" },
        { "a long list", "[" + ones + "1]", "[" + ones.substr(0, 38) + "1…" },
        { "a deep list", std::string(100000, '[') + std::string(100000, ']'), std::string(40, '[') + "…" },
        { "a long member name", "{\"" + std::string(1000, 'k') + "\":1}", "{\"" + std::string(38, 'k') + "…" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonExcerpt(nlohmann::json::parse(c.json)), c.excerpt);
    }
}

TEST(JsonExcerpt, TextIsNeverCutInsideACharacter)
{
    // Each of these characters takes three bytes in UTF-8, so a limit of 4 has room for one whole
    // character and 6 for two.
    EXPECT_EQ(TextExcerpt("幸运三轮", 4), "幸…");
    EXPECT_EQ(TextExcerpt("幸运三轮", 6), "幸运…");
    EXPECT_EQ(TextExcerpt("幸运三轮", 12), "幸运三轮");
    EXPECT_EQ(TextExcerpt("abc", 0), "…");
}
