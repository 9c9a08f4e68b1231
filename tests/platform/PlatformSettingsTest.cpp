/*
 * Checks how the platform settings are put together from a JSON file, environment variables and
 * defaults, and what the messages say when a value is refused. The environment is passed in as a
 * function, so the tests fill a map and leave the variables of the process alone. LoadError()
 * loads the temporary file and reduces the outcome to a message, empty on success. It passes the
 * file's path every time, so tests that want no file call Load themselves with nullopt.
 */
#include "platform/PlatformSettings.h"

#include "engine/Runtime/FileShapes.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

using namespace Platform;

namespace {

class PlatformSettingsTest : public testing::Test {
protected:
    PlatformSettingsTest()
    {
        // The process number keeps test processes running side by side apart. Tests within one
        // process share the path, so each has to leave it empty.
        file = std::filesystem::temp_directory_path() / ("luckyreels-settings-" + std::to_string(::getpid()) + ".json");
    }
    // Removes whatever stands at the path, even a folder, and does not mind when nothing is there.
    ~PlatformSettingsTest() override { std::filesystem::remove_all(file); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a Load follows. Earlier content is replaced.
    void WriteFile(const std::string& text) { std::ofstream(file) << text; }

    PlatformSettings::Environment Environment()
    {
        // Looks into the map at each call, so later changes to it are seen. A name not in the map
        // gives nullopt, which is not the same as a variable set to an empty text.
        return [this](const char* name) -> std::optional<std::string> {
            auto found = environment.find(name);
            if (found == environment.end())
                return std::nullopt;
            return found->second;
        };
    }

    // The error's message, or empty when the settings loaded.
    std::string LoadError()
    {
        auto loaded = PlatformSettings::Load(file, Environment());
        return loaded.IsError() ? loaded.GetError().Message() : std::string();
    }

    std::filesystem::path file;
    std::map<std::string, std::string> environment;
};

// Forty letters and digits. Without its first character it is one too short; with an underscore
// added to that it has the right length again and fails by the character alone.
const std::string GoodToken = "AbCdEfGhIjKlMnOpQrStUvWxYz0123456789abcd";

}

TEST_F(PlatformSettingsTest, EachValueIsCheckedForItsForm)
{
    struct Case {
        const char* field;
        std::string value;
        bool valid;
    };
    // A client id has exactly 18 lower-case letters or digits. The rows with an upper-case letter
    // and a hyphen keep that length, so that only the character can be the reason.
    const Case cases[] = {
        { "clientId", "abcdefghij01234567", true },
        { "clientId", "abcdefghij0123456", false }, // 17
        { "clientId", "abcdefghij012345678", false }, // 19
        { "clientId", "Abcdefghij01234567", false }, // upper case
        { "clientId", "abcdefghij-1234567", false },
        { "clientToken", GoodToken, true },
        { "clientToken", GoodToken.substr(1), false },
        { "clientToken", GoodToken.substr(1) + "_", false },
        { "serverUrl", "https://game.example.com", true },
        { "serverUrl", "https://game.example.com:8443/api", true },
        { "serverUrl", "http://game.example.com", false },
        { "serverUrl", "https://", false },
        { "serverUrl", "https://game.example.com/a b", false },
        { "serverUrl", "ftp://game.example.com", false },
    };
    // The standalone check for each field, so that every row is tried both through Load and
    // directly.
    const std::map<std::string, Engine::ErrorOr<void> (*)(std::string_view)> checks = {
        { "clientId", &PlatformSettings::CheckClientId },
        { "clientToken", &PlatformSettings::CheckClientToken },
        { "serverUrl", &PlatformSettings::CheckServerUrl },
    };
    for (auto& c : cases) {
        // The value is put into the JSON without escaping, so rows must not contain quotes or
        // backslashes.
        WriteFile(std::string("{\"") + c.field + "\": \"" + c.value + "\"}");
        auto error = LoadError();
        EXPECT_EQ(error.empty(), c.valid) << c.field << " = " << c.value << ": " << error;
        // The check alone says what the value must be and names the field it is for.
        auto checked = checks.at(c.field)(c.value);
        EXPECT_EQ(checked.IsError(), !c.valid) << c.field << " = " << c.value;
        if (!c.valid) {
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
            EXPECT_NE(error.find(c.field), std::string::npos) << error;
            EXPECT_EQ(checked.GetError().Where(), c.field);
            // Load adds the file and the field in front and keeps the check's own message as the
            // end.
            EXPECT_TRUE(error.ends_with(": " + checked.GetError().Message())) << error;
        }
    }
}

TEST_F(PlatformSettingsTest, ABadTokenIsReportedWithoutItsValue)
{
    // 39 characters, one short of a valid token, so it is refused for its length.
    std::string secret = "SecretSecretSecretSecretSecretSecret123";
    WriteFile("{\"clientToken\": \"" + secret + "\"}");
    auto error = LoadError();
    // An empty message would also lack the secret, so it must first be certain that there is an
    // error.
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(error.find(secret), std::string::npos) << error;
}

TEST_F(PlatformSettingsTest, TheFileComesFirstThenTheEnvironmentThenTheDefaults)
{
    // One load shows all three sources: the client id is in both file and environment, the token
    // only in the environment, and the server address in neither. Both ids have 18 characters,
    // since a wrong form would be refused before the order mattered.
    WriteFile(R"({"clientId": "fromthefile0000001", "platformName": "测试平台", "holidays": ["2024-10-01"]})");
    environment["LUCKYREELS_CLIENT_ID"] = "fromtheenvironment";
    environment["LUCKYREELS_CLIENT_TOKEN"] = GoodToken;
    auto settings = *PlatformSettings::Load(file, Environment());
    EXPECT_EQ(settings.clientId, "fromthefile0000001");
    EXPECT_EQ(settings.clientToken, GoodToken);
    EXPECT_EQ(settings.serverUrl, PlatformSettings::DefaultServerUrl);
    EXPECT_EQ(settings.platformName, "测试平台");
    ASSERT_EQ(settings.holidays.size(), 1u);

    auto fromEnvironment = *PlatformSettings::Load(std::nullopt, Environment());
    EXPECT_EQ(fromEnvironment.clientId, "fromtheenvironment");
    EXPECT_EQ(fromEnvironment.platformName, "游戏平台");
}

TEST_F(PlatformSettingsTest, TheDefaultsHaveTheFormTheyAreCheckedFor)
{
    // An empty function stands for the environment, and Load has to cope with it.
    auto settings = *PlatformSettings::Load(std::nullopt, {});
    EXPECT_FALSE(PlatformSettings::CheckClientId(settings.clientId).IsError());
    EXPECT_FALSE(PlatformSettings::CheckClientToken(settings.clientToken).IsError());
    EXPECT_FALSE(PlatformSettings::CheckServerUrl(settings.serverUrl).IsError());
}

TEST_F(PlatformSettingsTest, ABadEnvironmentValueNamesTheVariable)
{
    environment["LUCKYREELS_SERVER_URL"] = "http://plain.example.com";
    auto loaded = PlatformSettings::Load(std::nullopt, Environment());
    ASSERT_TRUE(loaded.IsError()) << "the plain http address was accepted";
    EXPECT_NE(loaded.GetError().Message().find("LUCKYREELS_SERVER_URL"), std::string::npos)
        << loaded.GetError().Message();
}

TEST_F(PlatformSettingsTest, AMalformedOrMissingFileIsAnErrorNamingIt)
{
    struct Case {
        std::optional<std::string> text;
        const char* mentions;
    };
    const Case cases[] = {
        { std::nullopt, "cannot be read" },
        { "{ \"clientId\": ", "not valid JSON" },
        { "[1, 2]", "JSON object" },
        { R"({"clientId": 5})", "clientId" },
        { R"({"holidays": ["2024-02-30"]})", "holidays" },
        { R"({"holidays": "2024-10-01"})", "holidays" },
        { R"({"platformName": ""})", "platformName" },
    };
    for (auto& c : cases) {
        // Each row starts without a file, and the row without a text keeps it that way to test the
        // missing file.
        std::filesystem::remove(file);
        if (c.text)
            WriteFile(*c.text);
        auto error = LoadError();
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST_F(PlatformSettingsTest, AnUnknownFieldIsRefusedByName)
{
    struct Case {
        std::string text;
        std::vector<std::string> named;
    };
    // Names are compared with their case, so serverURL is not serverUrl. A message names each
    // unknown field of the file, even one whose name is empty.
    const Case cases[] = {
        { R"({"clientTokn": "AbCdEfGhIjKlMnOpQrStUvWxYz0123456789abcd"})", { "\"clientTokn\"" } },
        { R"({"clientId": "abcdefghij01234567", "serverURL": "https://a.example", "holiday": []})",
            { "\"serverURL\"", "\"holiday\"" } },
        { R"({"": 1})", { "\"\"" } },
    };
    for (auto& c : cases) {
        WriteFile(c.text);
        auto error = LoadError();
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find("unknown field"), std::string::npos) << error;
        for (auto& name : c.named)
            EXPECT_NE(error.find(name), std::string::npos) << name << " in " << error;
        // A misspelt name may still carry a real token, so the message shows the field but not its
        // value.
        EXPECT_EQ(error.find("AbCdEfGhIjKlMnOpQrStUvWxYz0123456789abcd"), std::string::npos) << "no value is shown";
    }
}

TEST_F(PlatformSettingsTest, AnEmptyVariableCountsAsUnset)
{
    for (auto* variable : { "LUCKYREELS_CLIENT_ID", "LUCKYREELS_CLIENT_TOKEN", "LUCKYREELS_SERVER_URL" }) {
        SCOPED_TRACE(variable);
        environment.clear();
        // An empty text would fail the form checks if it were taken as a value. It has to fall
        // through to the default instead, for each variable alone.
        environment[variable] = "";
        auto loaded = PlatformSettings::Load(std::nullopt, Environment());
        ASSERT_FALSE(loaded.IsError()) << loaded.GetError().Message();
        auto settings = *loaded;
        EXPECT_EQ(settings.clientId, PlatformSettings::DefaultClientId);
        EXPECT_EQ(settings.clientToken, PlatformSettings::DefaultClientToken);
        EXPECT_EQ(settings.serverUrl, PlatformSettings::DefaultServerUrl);
    }
}

TEST_F(PlatformSettingsTest, OnlyARegularFileOfAtMostOneMegabyteIsRead)
{
    for (auto& shape : EngineTests::UnreadableFileShapes()) {
        SCOPED_TRACE(shape.name);
        std::filesystem::remove_all(file);
        shape.make(file);
        auto error = LoadError();
        EXPECT_NE(error.find(file.string() + ": cannot be read"), std::string::npos) << error;
        // symlink_status does not follow links, so a link whose target is missing still counts as
        // present.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file))) << "the given file is left alone";
    }
    std::filesystem::remove_all(file);
    std::string text = R"({"platformName": "测试平台"})";
    // Spaces after the object are valid JSON, so only the size is put to the test. The size counts
    // bytes, in which the Chinese name is longer than its four characters.
    WriteFile(text + std::string(PlatformSettings::MaximumFileSize - text.size(), ' '));
    EXPECT_EQ(LoadError(), "") << "exactly 1 MB is still read";
}

// A message quotes the start of a bad value, never the whole of it: a deep or
// long value would otherwise crash the message's making or flood the terminal.
TEST_F(PlatformSettingsTest, ABadValueIsQuotedShortHoweverDeepOrLongItIs)
{
    std::string unknownFields = "{";
    // With the last field there are 2001 unknown ones. The message names five and counts the other
    // 1996.
    for (int i = 0; i < 2000; ++i)
        unknownFields += fmt::format("\"unknown{}\": 1,", i);
    unknownFields += "\"last\": 1}";
    struct Case {
        const char* name;
        std::string text;
        const char* mentions;
    };
    // The first two rows must stop at a depth limit. The third is shallow enough to be parsed, and
    // its message quotes the entry of the holidays list, hence three brackets and not four.
    const Case cases[] = {
        { "a list opened 100,000 times", R"({"holidays":)" + std::string(100000, '['), "deeper than" },
        { "a date nested 100,000 lists deep",
            R"({"holidays": [)" + std::string(100000, '[') + R"("2024-10-01")" + std::string(100000, ']') + "]}",
            "deeper than" },
        { "a date nested a few lists deep", R"({"holidays": [[[["2024-10-01"]]]]})", "[[[\"2024-10-01\"]]]" },
        { "a long text for a date", R"({"holidays": [")" + std::string(500000, '7') + R"("]})", "\"7777" },
        { "a long unknown field", "{\"" + std::string(500000, 'x') + "\": 1}", "unknown field \"xxx" },
        { "two thousand unknown fields", unknownFields, "and 1996 more" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.text);
        auto error = LoadError();
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // Measured on top of the path, whose length differs between machines. The text shown on a
        // failure is cut as well, so that an overlong message does not flood the output.
        EXPECT_LT(error.size(), file.string().size() + 300) << error.substr(0, 400);
    }
}
