/*
 * Checks how a data asset's text is matched against the fields of its type. A top-level "art"
 * member is passed over, while other unknown members raise an AssetError that names the file, the
 * type and the path of the field.
 */
#include "engine/Serialization/DataAssetReader.h"

#include "SerializationFixture.h"
#include "engine/Serialization/AssetError.h"

#include <gtest/gtest.h>

namespace SerializationTest {
namespace {

class DataAssetReaderTest : public testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
};

TEST_F(DataAssetReaderTest, TheArtMemberIsLeftToTheToolsAndEveryOtherUnknownMemberFails)
{
    // No database is passed, since the text refers to no other asset.
    auto asset = Engine::DataAssetReader::Read(
        R"({ "type": "Tests.Config", "level": 3, "art": { "colors": ["#FFFFFF"], "glyphs": ["🍒"] } })", "Config.asset",
        nullptr);
    auto* config = dynamic_cast<Config*>(asset.get());
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->level, 3);

    struct Case {
        const char* what;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        { "a misspelt member beside the art", R"({ "type": "Tests.Config", "levl": 3, "art": {} })",
            "Config.asset: Tests.Config: unknown field levl" },
        { "art inside a record, where no tool looks",
            R"({ "type": "Tests.Config", "rewards": [ { "gold": 1, "art": {} } ] })",
            "Config.asset: Tests.Config: unknown field rewards[0].art" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Engine::DataAssetReader::Read(c.text, "Config.asset", nullptr);
            // This failure does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "read without an error";
        } catch (const Engine::AssetError& e) {
            // The whole message is compared, so the path is pinned down too: the first reward's
            // member is rewards[0].art.
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

}
}
