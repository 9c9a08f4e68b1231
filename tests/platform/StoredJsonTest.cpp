/*
 * Writes record.json into the platform folder and checks what ReadStoredJson makes of it. For each
 * text the first test compares three results with one expectation: the returned flag, whether
 * record.json is still there, and whether a record.json.damaged- file has appeared. The second
 * test covers a folder without the file, where the reader must not be called and the log must not
 * mention the name.
 */
#include "platform/StoredJson.h"

#include "engine/Runtime/FileShapes.h"
#include "platform/PlatformFixture.h"
#include "platform/PlatformStorage.h"

#include <fstream>
#include <nlohmann/json.hpp>

using namespace Platform;
using PlatformTests::PlatformFixture;

namespace {

using StoredJsonTest = PlatformFixture;

// A record of one field that must not be empty.
bool ReadOpenid(const nlohmann::json& json, std::string& openid)
{
    // Both calls throw: at() when the field is missing, get() when it is not a string. An empty
    // string is refused by the false result instead, so the table covers both ways of refusing.
    openid = json.at("openid").get<std::string>();
    return !openid.empty();
}

}

TEST_F(StoredJsonTest, AWholeObjectIsReadAndAnythingElseIsDamagedAndMovedAside)
{
    struct Case {
        const char* name;
        std::string text;
        bool whole;
    };
    const std::string deep(100000, '[');
    const Case cases[] = {
        { "a whole record", R"({"openid": "abc", "other": 1})", true },
        { "a record with a few levels of lists", R"({"openid": "abc", "other": [[[[1]]]]})", true },
        { "a member nested 100,000 lists deep",
            R"({"openid": "abc", "other": )" + deep + std::string(100000, ']') + "}", false },
        { "text cut short", R"({"openid": "ab)", false },
        { "an array", R"(["openid", "abc"])", false },
        { "a string", R"("abc")", false },
        { "a missing field", R"({"other": "abc"})", false },
        { "a field of another kind", R"({"openid": 5})", false },
        { "a record the reader refuses", R"({"openid": ""})", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the folder keeps a damaged file of an earlier case from satisfying the checks
        // of the next one.
        std::filesystem::remove_all(PlatformFolder());
        std::filesystem::create_directories(PlatformFolder());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the read.
        std::ofstream(PlatformFolder() / "record.json") << c.text;
        PlatformStorage storage(dataDirectory);

        std::string openid;
        EXPECT_EQ(ReadStoredJson(
                      storage, "record.json", [&](const nlohmann::json& json) { return ReadOpenid(json, openid); }),
            c.whole);
        EXPECT_EQ(std::filesystem::exists(PlatformFolder() / "record.json"), c.whole);
        EXPECT_EQ(EngineTests::FilesStartingWith(PlatformFolder(), "record.json.damaged-").empty(), c.whole);
        if (c.whole) {
            EXPECT_EQ(openid, "abc");
        }
    }
}

TEST_F(StoredJsonTest, AMissingFileIsNeitherReadNorDamaged)
{
    PlatformStorage storage(dataDirectory);
    bool called = false;
    // The assignment is also the reader's result, so a mistaken call would set the flag and report
    // success.
    EXPECT_FALSE(ReadStoredJson(storage, "record.json", [&](const nlohmann::json&) { return called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(CountLogLines("record.json"), 0);
}
