/*
 * Checks that a gettext catalogue loads and answers lookups, from a compiled fixture file and from
 * images built in memory. Compiled assembles such an image in either byte order through PutWord,
 * and the tests hand it to Catalogue::Parse whole, with one word overwritten, or cut short.
 * Results are checked for an error before their value is used, since a failed ASSERT leaves the
 * test there.
 */
#include "engine/Runtime/Catalogue.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using Engine::Catalogue;

namespace {

enum class ByteOrder { Little, Big };

void PutWord(std::string& bytes, size_t at, uint32_t value, ByteOrder order)
{
    for (int i = 0; i < 4; ++i) {
        // Little puts the low byte first, Big the high one: 0x950412de becomes de 12 04 95 or 95
        // 04 12 de. The four bytes must already exist, as indexing does not grow the string.
        int shift = order == ByteOrder::Little ? 8 * i : 8 * (3 - i);
        bytes[at + i] = static_cast<char>((value >> shift) & 0xff);
    }
}

// A catalogue laid out as msgfmt lays one out, without the hash table.
std::string Compiled(const std::vector<std::pair<std::string, std::string>>& entries, ByteOrder order)
{
    uint32_t count = static_cast<uint32_t>(entries.size());
    uint32_t originals = 28;
    uint32_t translations = originals + 8 * count;
    // Header and both tables are reserved first, zero-filled, so the texts can be appended behind
    // them. With one entry the tables start at 28 and 36 and the texts at 44.
    std::string bytes(translations + 8 * count, '\0');
    PutWord(bytes, 0, 0x950412de, order);
    PutWord(bytes, 8, count, order);
    PutWord(bytes, 12, originals, order);
    PutWord(bytes, 16, translations, order);
    for (uint32_t i = 0; i < count; ++i) {
        for (auto [table, text] :
            { std::pair { originals, &entries[i].first }, { translations, &entries[i].second } }) {
            PutWord(bytes, table + 8 * i, static_cast<uint32_t>(text->size()), order);
            // The offset is the string's size before the text is appended, so this must come
            // first. The length above leaves out the closing zero byte.
            PutWord(bytes, table + 8 * i + 4, static_cast<uint32_t>(bytes.size()), order);
            bytes += *text;
            bytes += '\0';
        }
    }
    return bytes;
}

}

TEST(Catalogue, ReadsWhatMsgfmtCompiled)
{
    auto read = Catalogue::ReadFile(LR_CATALOGUE_FIXTURE);
    ASSERT_FALSE(read.IsError()) << read.GetError().Message();
    auto& catalogue = read.Value();
    struct Case {
        const char* context;
        const char* id;
        const char* expected;
    };
    const Case cases[] {
        { "", "开始", "Start" },
        { "reel", "开始", "Spin" },
        { "", "第一行\n第二行", "First line\nSecond line" },
        { "", "获得金币:{0}", "Gold won: {0}" },
        // msgfmt leaves out untranslated and fuzzy entries, and the header is no text.
        { "", "还没有译文", nullptr },
        { "", "不确定的译文", nullptr },
        { "", "", nullptr },
        { "button", "开始", nullptr },
        { "", "reel\x04开始", "Spin" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.context) + "|" + c.id);
        auto* found = catalogue.Find(c.id, c.context);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, c.expected);
    }
}

TEST(Catalogue, ReadsEitherByteOrder)
{
    for (auto order : { ByteOrder::Little, ByteOrder::Big }) {
        auto parsed = Catalogue::Parse(Compiled({ { "", "header" }, { "金", "Gold" }, { "体力", "Stamina" } }, order));
        ASSERT_FALSE(parsed.IsError()) << parsed.GetError().Message();
        // Three entries went in, but the one with the empty id is the header and is not counted.
        EXPECT_EQ(parsed->Size(), 2u);
        ASSERT_NE(parsed->Find("体力"), nullptr);
        EXPECT_EQ(*parsed->Find("体力"), "Stamina");
    }
}

TEST(Catalogue, RefusesDamagedFilesWithoutReadingPastThem)
{
    std::string whole = Compiled({ { "金", "Gold" } }, ByteOrder::Little);
    std::string pointingOutside = whole;
    PutWord(pointingOutside, 28 + 8 + 4, 0xfffffff0, ByteOrder::Little);
    std::string tooMany = whole;
    // 2^28 entries at 16 table bytes each make 2^32, which is 0 in 32-bit arithmetic, so a size
    // check done in 32 bits would let this count pass.
    PutWord(tooMany, 8, 0x10000000, ByteOrder::Little);
    std::string laterRevision = whole;
    PutWord(laterRevision, 4, 0x00020000, ByteOrder::Little);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] {
        { "empty", "" },
        { "not a catalogue", "msgid \"\"\nmsgstr \"\"\n" },
        { "cut in its header", whole.substr(0, 12) },
        { "cut in its texts", whole.substr(0, whole.size() - 3) },
        { "a text outside the file", pointingOutside },
        { "more entries than the file holds", tooMany },
        { "an unknown revision", laterRevision },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Catalogue::Parse(c.bytes).IsError());
    }
}

TEST(Catalogue, AMissingFileNamesItself)
{
    auto read = Catalogue::ReadFile("/nonexistent/en.mo");
    ASSERT_TRUE(read.IsError());
    EXPECT_NE(read.GetError().Message().find("/nonexistent/en.mo"), std::string::npos);
}
