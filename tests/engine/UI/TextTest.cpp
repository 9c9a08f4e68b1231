/*
 * Checks rich text from parsing through line breaking to finding links. The parser turns markup
 * into a list of characters with styles, the layout refers to those characters by index, and a
 * Text component in a scene joins both for the link tests. Parser and layout tests need no scene.
 * Line widths are measured with the font itself, so the expected breaks don't depend on fixed
 * pixel numbers.
 */
#include "engine/UI/Text.h"

#include "engine/UI/UiFixture.h"

#include <string_view>

namespace EngineTests {
namespace {

using Engine::RichText;
using Engine::TextLayout;
using Engine::TextSettings;

// Joins the characters of each line back into a string. The lines hold only indices, so text must
// be the one the layout was built from. A newline stays at the end of the line it closes.
std::vector<std::string> LineTexts(const RichText& text, const TextLayout& layout)
{
    std::vector<std::string> lines;
    for (auto& line : layout.Lines()) {
        std::string s;
        for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i)
            s += text.characters[i].utf8;
        lines.push_back(s);
    }
    return lines;
}

// One character stands for all: the column counts below assume that Han characters and full-width
// punctuation share this advance.
float HanAdvance(int size)
{
    return Engine::FontLibrary::Instance().Advance(Engine::FontFace::Regular, size, U'中');
}

TEST(RichTextTest, TagsBecomeStylesAndUnknownTagsStayAsWritten)
{
    auto text = RichText::Parse(R"(A<b>B</b><color=#FF0000>C<link="x">D</link></color><i>E<color=red>)");
    // <i> is no known tag and red no colour the parser takes, so both stay as text. The indices
    // below count visible characters: A is 0, D is 3 and the < of <i> is 4.
    EXPECT_EQ(text.PlainText(), "ABCD<i>E<color=red>");
    EXPECT_FALSE(text.characters[0].bold);
    EXPECT_TRUE(text.characters[1].bold);
    ASSERT_TRUE(text.characters[2].color.has_value());
    EXPECT_EQ(*text.characters[2].color, (Engine::Color { 1, 0, 0, 1 }));
    // D is inside the link and still inside the colour, so nested tags add up.
    EXPECT_TRUE(text.characters[3].color.has_value());
    EXPECT_FALSE(text.characters[4].color.has_value());
    ASSERT_EQ(text.links.size(), 1u);
    EXPECT_EQ(text.links[0].id, "x");
    EXPECT_EQ(text.links[0].firstCharacter, 3);
    EXPECT_EQ(text.links[0].characterCount, 1);
    // A character's link is an index into links, with -1 for none.
    EXPECT_EQ(text.characters[3].link, 0);
    EXPECT_EQ(text.characters[4].link, -1);
}

TEST(RichTextTest, EmojiWithModifiersIsOneCharacterAndBadBytesAreReplaced)
{
    auto text = RichText::Parse("❤️👍🏽\xff中");
    // Four characters remain: the heart with its variation selector, the thumb with its skin tone,
    // the invalid byte and 中.
    ASSERT_EQ(text.characters.size(), 4u);
    EXPECT_EQ(text.characters[0].utf8, "❤️");
    EXPECT_EQ(text.characters[0].following, 0xFE0Fu);
    EXPECT_EQ(text.characters[1].utf8, "👍🏽");
    // The byte 0xFF can't occur in UTF-8 and becomes the replacement character U+FFFD.
    EXPECT_EQ(text.characters[2].codePoint, 0xFFFDu);
    EXPECT_EQ(text.characters[3].codePoint, U'中');
    EXPECT_EQ(RichText::Parse("<b>x</b>", RichText::Markup::Literal).PlainText(), "<b>x</b>");
}

TEST(TextLayoutTest, ChineseWrapsBetweenCharactersButNotBeforeClosingOrAfterOpeningPunctuation)
{
    float a = HanAdvance(40);
    struct Case {
        const char* text;
        int columns;
        std::vector<std::string> expected;
    };
    // Where a mark may not stand at a break, its neighbour moves along. With five columns the
    // comma would open line two, so 五 goes down with it. With six, 。 would still fit but 」 would
    // not, and since neither may start a line, 五 takes both down. An opening bracket in the last
    // column moves to the next line.
    const Case cases[] = {
        { "一二三四五六七八", 5, { "一二三四五", "六七八" } },
        { "一二三四五，六七", 5, { "一二三四", "五，六七" } },
        { "一二三四五。」六", 6, { "一二三四", "五。」六" } },
        { "一二三四（五六", 5, { "一二三四", "（五六" } },
        { "一二三「四」五六", 4, { "一二三", "「四」五", "六" } },
        { "第一行\n第二行", 10, { "第一行\n", "第二行" } },
    };
    for (auto& c : cases) {
        auto text = RichText::Parse(c.text);
        // The extra 1 keeps rounding from pushing out the last character of a full line.
        auto layout
            = TextLayout::Build(text, { 40, false, Engine::TextAlignment::TopLeft, true, 1, a * c.columns + 1, 1000 });
        EXPECT_EQ(LineTexts(text, layout), c.expected) << c.text;
    }
}

TEST(TextLayoutTest, NoWidthEverStartsALineWithClosingOrEndsOneWithOpeningPunctuation)
{
    const char* sample = "“你好！”他说：“今天（星期五）天气很好，我们去公园吧。”她回答：《春天》、「夏天」、【秋天】；"
                         "可是……明天呢？‘也许’吧。";
    auto text = RichText::Parse(sample);
    float a = HanAdvance(32);
    for (int columns = 3; columns <= 20; ++columns) {
        float width = a * static_cast<float>(columns) + 0.5f;
        auto layout = TextLayout::Build(text, { 32, false, Engine::TextAlignment::TopLeft, true, 1, width, 5000 });
        // Adds up the line lengths to show that no break loses or repeats a character.
        size_t total = 0;
        for (auto& line : layout.Lines()) {
            total += static_cast<size_t>(line.characterCount);
            ASSERT_GT(line.characterCount, 0);
            char32_t first = text.characters[line.firstCharacter].codePoint;
            char32_t last = text.characters[line.firstCharacter + line.characterCount - 1].codePoint;
            // The very first character is exempt, since no earlier break could have avoided it.
            EXPECT_FALSE(line.firstCharacter > 0 && TextLayout::IsClosingPunctuation(first))
                << "a line starts with closing punctuation at " << columns << " columns";
            EXPECT_FALSE(TextLayout::IsOpeningPunctuation(last))
                << "a line ends with opening punctuation at " << columns << " columns";
            // Punctuation may not hang over the edge either; 0.01 allows for rounding in the sum.
            EXPECT_LE(line.width, width + 0.01f) << columns << " columns";
        }
        EXPECT_EQ(total, text.characters.size());
    }
}

TEST(TextLayoutTest, LatinWordsWrapAtSpacesAndOnlyBreakWhenTooLongForALine)
{
    auto& fonts = Engine::FontLibrary::Instance();
    auto width = [&](std::u32string_view s) {
        float w = 0;
        for (char32_t c : s)
            w += fonts.Advance(Engine::FontFace::Regular, 30, c);
        return w;
    };
    // Digits have one width, so the expected lines do not hang on the font's letter widths.
    auto text = RichText::Parse("1111 2222 3333");
    // The limit falls inside the second word, which moves down whole, while the space before it
    // stays on the upper line.
    auto layout
        = TextLayout::Build(text, { 30, false, Engine::TextAlignment::TopLeft, true, 1, width(U"1111 22"), 500 });
    EXPECT_EQ(LineTexts(text, layout), (std::vector<std::string> { "1111 ", "2222 ", "3333" }));

    auto longWord = RichText::Parse("1234567890");
    // The width is exactly that of four digits, so a line that just fits must be accepted; ten
    // digits give 4, 4 and 2.
    layout = TextLayout::Build(longWord, { 30, false, Engine::TextAlignment::TopLeft, true, 1, width(U"1234"), 500 });
    EXPECT_EQ(LineTexts(longWord, layout), (std::vector<std::string> { "1234", "5678", "90" }));

    // A long name breaks after its last dot or dash that fits, not inside its numbers.
    auto name = RichText::Parse("12.34-567890");
    // Eight characters would fit, but the break goes back to the dash after six, and not to the
    // earlier dot.
    layout = TextLayout::Build(name, { 30, false, Engine::TextAlignment::TopLeft, true, 1, width(U"12.34-56"), 500 });
    EXPECT_EQ(LineTexts(name, layout), (std::vector<std::string> { "12.34-", "567890" }));

    // The fourth setting turns wrapping off, so the same word stays on one line although it is too
    // wide.
    layout = TextLayout::Build(longWord, { 30, false, Engine::TextAlignment::TopLeft, false, 1, width(U"1234"), 500 });
    EXPECT_EQ(layout.Lines().size(), 1u);
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheBox)
{
    auto text = RichText::Parse("中文");
    float a = HanAdvance(40);
    struct Case {
        Engine::TextAlignment alignment;
        float x;
        bool belowTop;
    };
    // Two characters are 2a wide in a box of 400: centred they start at (400 - 2a) / 2 = 200 - a,
    // on the right at 400 - 2a. Unlike world positions, y in a layout counts down from the top of
    // the box.
    const Case cases[] = { { Engine::TextAlignment::TopLeft, 0, false },
        { Engine::TextAlignment::Center, 200 - a, true }, { Engine::TextAlignment::BottomRight, 400 - 2 * a, true } };
    for (auto& c : cases) {
        auto layout = TextLayout::Build(text, { 40, false, c.alignment, true, 1, 400, 300 });
        EXPECT_NEAR(layout.Characters()[0].box.x, c.x, 1.0f);
        EXPECT_EQ(layout.Characters()[0].box.y > 0, c.belowTop);
    }
}

TEST(TextLayoutTest, EmojiUseTheColourFontAtTheTextsSize)
{
    auto text = RichText::Parse("中🍒");
    auto layout = TextLayout::Build(text, { 40, false, Engine::TextAlignment::TopLeft, true, 1, 1000, 100 });
    ASSERT_EQ(layout.Characters().size(), 2u);
    EXPECT_EQ(layout.Characters()[0].face, Engine::FontFace::Regular);
    EXPECT_EQ(layout.Characters()[1].face, Engine::FontFace::Emoji);
    // The advance depends on the emoji font, so a range around the text size of 40 is checked
    // instead of one value.
    EXPECT_GT(layout.Characters()[1].box.width, 30.0f);
    EXPECT_LT(layout.Characters()[1].box.width, 70.0f);
}

class TextLinkTest : public UiFixture {
protected:
    Engine::Text& Label(const char* content)
    {
        auto& object = Box("Label", nullptr, 100, 1000, 900, 400);
        auto* text = object.AddComponent<Engine::Text>();
        text->fontSize = 40;
        text->SetText(content);
        return *text;
    }
};

TEST_F(TextLinkTest, ClickInsideALinkFindsItAndBetweenLinksFindsTheNearer)
{
    auto& text = Label(
        R"(请阅读<link="https://a.example/terms">用户协议</link>和隐私说明以及<link="https://a.example/privacy">隐私政策</link>。)");
    // Links come in text order, so the numbers expected below are positions in this list.
    ASSERT_EQ(text.Links().size(), 2u);
    EXPECT_EQ(text.DisplayedText(), "请阅读用户协议和隐私说明以及隐私政策。");
    auto boxes = text.CharacterBoxes();
    // 用户协议 covers characters 3 to 6 and 隐私政策 14 to 17; the boxes picked below rely on this count.
    ASSERT_EQ(boxes.size(), 19u);

    struct Case {
        const char* what;
        Engine::Vector2 point;
        int expected;
    };
    const Case cases[] = {
        { "on the first link", boxes[4].Center(), 0 },
        { "on the second link", boxes[15].Center(), 1 },
        { "between, next to the first", boxes[7].Center(), 0 },
        { "between, next to the second", boxes[13].Center(), 1 },
        { "far below the second", { boxes[16].Center().x, 200 }, 1 },
        { "left of everything", { 0, boxes[0].Center().y }, 0 },
    };
    for (auto& c : cases) {
        EXPECT_EQ(text.FindNearestLink(c.point), c.expected) << c.what;
    }
    // The same point that has link 0 as its nearest lies on no link, so the exact search must
    // refuse it.
    EXPECT_EQ(text.FindIntersectingLink(boxes[7].Center()), -1);
    EXPECT_EQ(text.FindIntersectingLink(boxes[4].Center()), 0);
}

TEST_F(TextLinkTest, TextWithoutLinksFindsNone)
{
    auto& text = Label("没有链接");
    // There is no nearest link to fall back on, so the result is -1 and not 0, which would be a
    // valid index.
    EXPECT_EQ(text.FindNearestLink({ 200, 1300 }), -1);
}

TEST_F(TextLinkTest, LayoutFollowsTextAndRectangleChanges)
{
    auto& text = Label("一二三四五六七八九十");
    EXPECT_EQ(text.Layout().Lines().size(), 1u);
    // Room for three columns splits ten characters into 3, 3, 3 and 1. No frame runs in between,
    // so Layout() has to notice the new width itself.
    static_cast<Engine::RectTransform&>(text.transform()).sizeDelta.x = HanAdvance(40) * 3 + 1;
    EXPECT_EQ(text.Layout().Lines().size(), 4u);
    // Two characters fit into the narrow box, so the single line shows that the new text was laid
    // out.
    text.SetText("一二");
    EXPECT_EQ(text.Layout().Lines().size(), 1u);
}

}
}
