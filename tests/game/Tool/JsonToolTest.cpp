/*
 * Saves reflected records as JSON through Tool::JsonTool, loads them back, and checks both the
 * exact bytes on disk and the values returned. Each test works in the data folder of its own
 * ScratchSession, and many read or write files there directly, so a mistake shared by saving and
 * loading can't hide itself. The failure tests save a small good record first, provoke a refused
 * or broken save, and compare the file with the text read beforehand. Log listeners collect the
 * tool's lines into locals by reference, so they are removed before the results are checked.
 */
#include "Tool/JsonTool.h"

#include "app/ScratchSession.h"
#include "engine/Runtime/Log.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/Fields.h"
#include "game/FileSizeLimit.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace {

struct Progress {
    int32_t id { 0 };
    bool isDirty { false };
    float ratio { 0 };
    // The names and the order of these calls are what the tests expect as JSON keys, so renaming
    // or reordering one changes the saved text.
    void Reflect(Engine::Fields& f)
    {
        f("id", id);
        f("isDirty", isDirty);
        f("ratio", ratio);
    }
    friend bool operator==(const Progress&, const Progress&) = default;
};

struct Record {
    // The log line of a save is expected to end with this name after the path; two tests spell it
    // out as a literal.
    static constexpr const char* TypeName = "Account.NetAccountData";
    int64_t Gold { 0 };
    // A default other than zero lets the missing-member test tell a kept default from a zeroed
    // field.
    float SoundVolume { 1 };
    std::string Name;
    std::vector<Progress> AchieveDatas;
    void Reflect(Engine::Fields& f)
    {
        f("Gold", Gold);
        f("SoundVolume", SoundVolume);
        f("Name", Name);
        f("AchieveDatas", AchieveDatas);
    }
    friend bool operator==(const Record&, const Record&) = default;
};

// Binary mode keeps line endings as they are on disk. A file that can't be opened yields an empty
// string, not an error.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class JsonToolTest : public testing::Test {
protected:
    // Declared before `folder`, which is initialised from it.
    ScratchSession session { ScratchSession::Start::FolderAlone };
    const std::filesystem::path folder { session.DataFolder() };
};

}

TEST_F(JsonToolTest, SavedRecordsReadBackFieldByFieldInDeclaredOrderAndCase)
{
    Record empty;
    // Beyond the 32-bit range (4294967295 at most), so a narrowed integer on the way out or back
    // would show.
    empty.Gold = 9000000000;
    // Widened to double, this float is about 0.0500000007; the expected text 0.05 needs digits
    // chosen for float precision.
    empty.SoundVolume = 0.05f;
    ASSERT_TRUE(Tool::JsonTool::SaveObject("NetAccountData.json", empty));
    EXPECT_EQ(ReadAll(folder / "NetAccountData.json"),
        R"({"Gold":9000000000,"SoundVolume":0.05,"Name":"","AchieveDatas":[]})");
    EXPECT_EQ(Tool::JsonTool::LoadObject<Record>("NetAccountData.json"), empty);

    Record full = empty;
    full.Name = "幸运";
    // A third has no short decimal form and 1e-8 is tiny. Records compare with exact float
    // equality, so the written digits must restore the same bits.
    full.AchieveDatas = { { 1, true, 0.1f }, { 2, false, 1.0f / 3.0f }, { 3, true, 1e-8f } };
    ASSERT_TRUE(Tool::JsonTool::SaveObject("NetAccountData.json", full));
    auto text = ReadAll(folder / "NetAccountData.json");
    EXPECT_NE(text.find(R"("AchieveDatas":[{"id":1,"isDirty":true,"ratio":0.1},)"), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Tool::JsonTool::LoadObject<Record>("NetAccountData.json"), full);
}

TEST_F(JsonToolTest, LoadingANameNeverSavedReturnsNoneAndCreatesNothing)
{
    // An absent file is an ordinary result here, unlike unreadable text, which throws.
    EXPECT_EQ(Tool::JsonTool::LoadObject<Record>("LocalAccountData.json"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(JsonToolTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the load.
    std::ofstream(folder / "Net.json") << R"({"Gold":5,"Extra":{"a":[1]},"AchieveDatas":[{"id":4,"later":true}]})";
    auto record = Tool::JsonTool::LoadObject<Record>("Net.json");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Gold, 5);
    EXPECT_FLOAT_EQ(record->SoundVolume, 1);
    ASSERT_EQ(record->AchieveDatas.size(), 1u);
    EXPECT_EQ(record->AchieveDatas[0].id, 4);
}

TEST_F(JsonToolTest, TextThatIsNotARecordFailsNamingTheFile)
{
    // In turn: no JSON at all, a string where an integer belongs, an object where a list belongs,
    // and a list where the record itself belongs.
    for (const char* text : { "not json", R"({"Gold":"lots"})", R"({"AchieveDatas":{"id":1}})", "[1,2]" }) {
        std::ofstream(folder / "Net.json", std::ios::trunc) << text;
        try {
            Tool::JsonTool::LoadObject<Record>("Net.json");
            // Reached when the load returns normally. An exception of another type passes the
            // catch below and fails the test as well.
            ADD_FAILURE() << text << " loaded";
        } catch (const Engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find((folder / "Net.json").string()), std::string::npos) << e.what();
        }
    }
}

TEST_F(JsonToolTest, AFailedWriteLogsFirstKeepsTheOldFileAndReportsOnStandardOutput)
{
    Record old;
    old.Gold = 1;
    ASSERT_TRUE(Tool::JsonTool::SaveObject("Net.json", old));
    auto oldText = ReadAll(folder / "Net.json");

    std::vector<std::string> lines;
    std::string fileAtLogTime;
    // Reads the file at the moment a line arrives, which is how the test learns whether the log
    // came before the write.
    int id = Engine::Log::AddListener([&](std::string_view line) {
        lines.emplace_back(line);
        fileAtLogTime = ReadAll(folder / "Net.json");
    });
    // A file-size limit makes the write fail even for a user who may write anywhere.
    GameTests::FileSizeLimit limit(4096);
    Record big;
    // The name alone is twice the 4096 limit, while the old record's text fits well below it.
    big.Name = std::string(8192, 'x');
    testing::internal::CaptureStdout();
    bool saved_ok = Tool::JsonTool::SaveObject("Net.json", big);
    auto printed = testing::internal::GetCapturedStdout();
    // Lifted before anything else is written, so later output is not cut short. The clear that
    // follows drops any error state std::cout picked up under the limit, which would otherwise
    // swallow later output.
    limit.Lift();
    std::cout.clear();
    Engine::Log::RemoveListener(id);

    EXPECT_FALSE(saved_ok);
    EXPECT_FALSE(printed.empty());
    // One line, the announcement: a failed write adds no second log line, whereas a non-finite
    // float does.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "保存数据：" + (folder / "Net.json").string() + ",Account.NetAccountData");
    EXPECT_EQ(fileAtLogTime, oldText) << "the log line comes before the file is touched";
    EXPECT_EQ(ReadAll(folder / "Net.json"), oldText);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file left";
}

TEST_F(JsonToolTest, NamesThatReachOutsideTheDataDirectoryAreRefused)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Tool::JsonTool::SaveObject("../Escape.json", Record {}));
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "Escape.json"));
    // Loading refuses by throwing, so a forbidden name can't be mistaken for a file that was never
    // saved, which gives nullopt.
    EXPECT_THROW(Tool::JsonTool::LoadObject<Record>("../Escape.json"), Engine::AssetError);
}

TEST_F(JsonToolTest, ARecordHoldingANonFiniteFloatIsNotSavedAndTheLogNamesTheField)
{
    struct Case {
        const char* name;
        std::function<void(Record&)> spoil;
        std::string field;
    };
    const Case cases[] = {
        { "infinite top-level float", [](Record& r) { r.SoundVolume = INFINITY; }, "field SoundVolume holds inf" },
        { "negative infinity", [](Record& r) { r.SoundVolume = -INFINITY; }, "field SoundVolume holds -inf" },
        { "not a number inside a list",
            [](Record& r) {
                // The second element is the spoiled one, so the zero-based path in the log reads
                // AchieveDatas[1].
                r.AchieveDatas = { { 1, false, 0.5f }, { 2, false, NAN } };
            },
            "field AchieveDatas[1].ratio holds nan" },
    };
    Record old;
    old.Gold = 7;
    old.AchieveDatas = { { 1, false, 0.5f } };
    ASSERT_TRUE(Tool::JsonTool::SaveObject("Net.json", old));
    const auto oldText = ReadAll(folder / "Net.json");
    const auto path = (folder / "Net.json").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record spoiled = old;
        c.spoil(spoiled);
        std::vector<std::string> lines;
        int id = Engine::Log::AddListener([&](std::string_view line) { lines.emplace_back(line); });
        // Starts as true so that a save that throws before assigning can't pass the check for
        // false.
        bool saved = true;
        EXPECT_NO_THROW(saved = Tool::JsonTool::SaveObject("Net.json", spoiled));
        Engine::Log::RemoveListener(id);
        EXPECT_FALSE(saved);
        EXPECT_EQ(lines,
            (std::vector<std::string> { "保存数据：" + path + ",Account.NetAccountData",
                "Not saved: " + path + ": " + c.field + ", not a number the file could read back" }));
        EXPECT_EQ(ReadAll(folder / "Net.json"), oldText);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file left";
        // The refused save must leave a file that still loads as the old record, which also lets
        // the next case start from the same state.
        EXPECT_EQ(Tool::JsonTool::LoadObject<Record>("Net.json"), old);
    }
}
