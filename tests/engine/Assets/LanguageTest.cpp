/*
 * Checks how the language is chosen and how texts then appear in it. The choice comes from a
 * stored setting or else from the system's locale variables; the texts come from a catalogue
 * looked up by the Chinese source text and, where given, a context. Labels keep their source text
 * and translate it for display, so a change of language reaches them without their text being set
 * again. The current language and catalogue folder are global, so the fixture sets up its own
 * folder and resets both afterwards.
 */
#include "engine/Assets/Language.h"

#include "engine/Runtime/StoredSettings.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace EngineTests {
namespace {

using Engine::Language;
using Engine::LanguageCode;

// The process id keeps test programs running at the same time apart. Within one process the same
// name is reused, so whatever an earlier test left is deleted first; remove_all accepts a folder
// that does not exist.
std::filesystem::path FreshFolder(const char* name)
{
    auto folder = std::filesystem::temp_directory_path() / ("lr-language-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The fixture catalogue as a folder's en.mo.
class LanguageTest : public UiFixture {
protected:
    // Each test gets its own copy of the catalogue, so one may delete it without harming the
    // fixture file.
    LanguageTest()
    {
        catalogues = FreshFolder("catalogues");
        std::filesystem::copy_file(LR_CATALOGUE_FIXTURE, catalogues / "en.mo");
        Language::SetCataloguesFolder(catalogues);
    }
    ~LanguageTest() override
    {
        Language::Reset();
        Language::SetCataloguesFolder({});
    }

    // Counts lines, not finds: a line that holds the text twice adds one.
    int LinesHolding(std::string_view text) const
    {
        int count = 0;
        for (auto& line : log)
            count += line.find(text) != std::string::npos;
        return count;
    }

    std::filesystem::path catalogues;
};

// Chinese is chosen for any zh locale and for names that tell no language, such as C, POSIX or an
// empty one; the other languages get English. zu_ZA shows that the first letter alone does not
// decide.
TEST(LanguageChoice, LocaleNamesPickTheLanguage)
{
    struct Case {
        const char* name;
        LanguageCode expected;
    };
    const Case cases[] {
        { "zh_CN.UTF-8", LanguageCode::Chinese },
        { "zh_TW.UTF-8", LanguageCode::Chinese },
        { "zh", LanguageCode::Chinese },
        { "zh-Hans-CN", LanguageCode::Chinese },
        { "C", LanguageCode::Chinese },
        { "C.UTF-8", LanguageCode::Chinese },
        { "POSIX", LanguageCode::Chinese },
        { "", LanguageCode::Chinese },
        { "en_US.UTF-8", LanguageCode::English },
        { "en", LanguageCode::English },
        { "de_DE@euro", LanguageCode::English },
        { "ja_JP.UTF-8", LanguageCode::English },
        { "zu_ZA.UTF-8", LanguageCode::English },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Language::FromLocaleName(c.name), c.expected);
    }
}

TEST(LanguageChoice, TheFirstVariableSetCountsInTheSystemsOrder)
{
    using Variables = std::vector<std::optional<std::string>>;
    struct Case {
        const char* what;
        // In order: LANGUAGE, LC_ALL, LC_MESSAGES, LANG. The first one that is neither missing nor
        // empty decides. LANGUAGE may be a list parted by colons and its first entry counts, so
        // "zh_CN:en_US" gives Chinese even with LC_ALL set to en_US.UTF-8.
        Variables languageAllMessagesLang;
        LanguageCode expected;
    };
    const Case cases[] {
        { "nothing set", { std::nullopt, std::nullopt, std::nullopt, std::nullopt }, LanguageCode::Chinese },
        { "LANG alone", { std::nullopt, std::nullopt, std::nullopt, "en_US.UTF-8" }, LanguageCode::English },
        { "LANG=C", { std::nullopt, std::nullopt, std::nullopt, "C" }, LanguageCode::Chinese },
        { "LC_MESSAGES over LANG", { std::nullopt, std::nullopt, "zh_CN.UTF-8", "en_US.UTF-8" },
            LanguageCode::Chinese },
        { "LC_ALL over both", { std::nullopt, "en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8" }, LanguageCode::English },
        { "LANGUAGE first, its first entry", { "zh_CN:en_US", "en_US.UTF-8", std::nullopt, std::nullopt },
            LanguageCode::Chinese },
        { "LANGUAGE's list led by English", { "en_GB:zh_CN", std::nullopt, std::nullopt, "zh_CN.UTF-8" },
            LanguageCode::English },
        { "an empty variable is not set", { "", "", std::nullopt, "en_US.UTF-8" }, LanguageCode::English },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Language::FromEnvironment(c.languageAllMessagesLang), c.expected);
    }
}

TEST_F(LanguageTest, EnglishTextsComeFromTheCatalogueByTextAndContext)
{
    // No language has been chosen yet, and the source text comes back as it is.
    EXPECT_EQ(Engine::Tr("开始"), "开始");
    Language::Use(LanguageCode::English);
    EXPECT_EQ(Engine::Tr("开始"), "Start");
    // The same source text has two entries, and the context picks between them.
    EXPECT_EQ(Engine::TrIn("reel", "开始"), "Spin");
    EXPECT_EQ(Engine::Tr("第一行\n第二行"), "First line\nSecond line");
    Language::Use(LanguageCode::Chinese);
    EXPECT_EQ(Engine::TrIn("reel", "开始"), "开始");
}

// The source text is the fallback, so a gap in the catalogue never leaves a label empty. Asking
// twice for the same text must not fill the log, as labels may ask again and again.
TEST_F(LanguageTest, AMissingEnglishTextShowsTheChineseAndIsLoggedOnce)
{
    Language::Use(LanguageCode::English);
    EXPECT_EQ(Engine::Tr("还没有译文"), "还没有译文");
    EXPECT_EQ(Engine::Tr("还没有译文"), "还没有译文");
    EXPECT_EQ(Engine::Tr("不确定的译文"), "不确定的译文");
    EXPECT_EQ(LinesHolding("no English text for \"还没有译文\""), 1);
    EXPECT_EQ(LinesHolding("no English text for \"不确定的译文\""), 1);
    // Numbers, signs and texts already in English need no entry.
    EXPECT_EQ(Engine::Tr("1,250"), "1,250");
    // Not ASCII, yet not Chinese either, so these signs must not be reported as lacking a
    // translation.
    EXPECT_EQ(Engine::Tr("×10"), "×10");
    EXPECT_EQ(Engine::Tr("⇄ Gold"), "⇄ Gold");
    // Still the two lines from above, so the last three texts logged nothing.
    EXPECT_EQ(LinesHolding("no English text"), 2);
}

// Full-width forms and Chinese punctuation count as well as the characters: "Gold：" is Chinese
// only through its wide colon. Accents, dashes, arrows and emoji do not count.
TEST(LanguageText, ChineseIsToldFromOtherCharacters)
{
    struct Case {
        const char* text;
        bool chinese;
    };
    const Case cases[] {
        { "金币", true },
        { "Gold：", true },
        { "「Gold」", true },
        { "Ａ", true },
        { "Gold ×10 ⇄ 93.8%", false },
        { "Café — naïve…", false },
        { "🍒", false },
        { "", false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Language::HoldsChinese(c.text), c.chinese);
    }
}

TEST_F(LanguageTest, WithoutItsCatalogueEnglishShowsTheChineseTexts)
{
    // Deleted before English is used, so the switch finds no catalogue. The language still
    // changes; only the texts fall back.
    std::filesystem::remove(catalogues / "en.mo");
    Language::Use(LanguageCode::English);
    EXPECT_EQ(Language::Current(), LanguageCode::English);
    EXPECT_EQ(Engine::Tr("开始"), "开始");
    EXPECT_TRUE(LogContains("English texts not loaded"));
}

TEST_F(LanguageTest, ALabelShowsItsSourceTextInTheLanguageAndFollowsAChange)
{
    auto* label = Box("Label", nullptr, 0, 0, 600, 100).AddComponent<Engine::Text>();
    label->SetText("开始");
    auto* typed = Box("Typed", nullptr, 0, 200, 600, 100).AddComponent<Engine::Text>();
    // Turns translation off for this label, which then shows its text unchanged in either
    // language.
    typed->translate = false;
    typed->SetText("开始");
    int changes = 0;
    auto subscription = Language::Changed().Subscribe([&] { ++changes; });
    EXPECT_EQ(label->DisplayedText(), "开始");

    Language::Use(LanguageCode::English);
    // One notice for each change of language.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(label->DisplayedText(), "Start");
    // Only the displayed text is translated. Were the translation stored in its place, the way
    // back to Chinese would be lost.
    EXPECT_EQ(label->GetText(), "开始");
    EXPECT_EQ(label->SourcePlainText(), "开始");
    EXPECT_EQ(typed->DisplayedText(), "开始");

    Language::Use(LanguageCode::Chinese);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(label->DisplayedText(), "开始");
}

TEST_F(LanguageTest, WhatAPlayerTypesIsShownAsTyped)
{
    Language::Use(LanguageCode::English);
    auto& background = Box("Field", nullptr, 0, 0, 600, 100);
    auto* field = background.AddComponent<Engine::InputField>();
    auto* text = Box("Text", &background, 0, 0, 600, 100).AddComponent<Engine::Text>();
    // Nothing here sets translate on the label; being the field's text component has to be enough.
    // The typed text does have an English entry, so a translation would show.
    field->textComponent = text;
    Frames(1);
    field->SetText("开始");
    Frames(1);
    EXPECT_EQ(text->DisplayedText(), "开始");
}

TEST_F(LanguageTest, TheChoiceIsKeptAndWinsOverTheSystemAtTheNextStart)
{
    auto data = FreshFolder("data");
    Engine::StoredSettings::Open(data);
    Language::UseAtStart();
    // Nothing is stored in the new folder, so the system's language is taken.
    EXPECT_EQ(Language::Current(), Language::FromSystem());
    Language::Choose(LanguageCode::English);
    // Forgets the language in memory, so that English after the next start can only come from the
    // stored settings.
    Language::Reset();
    Engine::StoredSettings::Close();

    Engine::StoredSettings::Open(data);
    Language::UseAtStart();
    EXPECT_EQ(Language::Current(), LanguageCode::English);
    EXPECT_EQ(Engine::Tr("开始"), "Start");
    Language::Choose(LanguageCode::Chinese);
    // Closed before the file is read, so the choice just made is looked for in what was left on
    // disk.
    Engine::StoredSettings::Close();
    std::ifstream file(data / Engine::StoredSettings::FileName);
    std::string stored((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(stored.find("\"Language\""), std::string::npos);
    // The choice is stored as a locale name, not as a number.
    EXPECT_NE(stored.find("\"zh_CN\""), std::string::npos);
}

}
}
