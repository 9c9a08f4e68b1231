/*
 * Draws the same text through the shared font library and through a font opened directly with
 * SDL_ttf, and demands identical pixels, advances and line heights. The sizes come from the game's
 * own scene and prefab files, so new sizes there are tested without a change here. Another test
 * counts how often the library sets a font to another size while a caret blinks and a label
 * changes. The library is one instance for the whole process, so its counter is compared with an
 * earlier reading. Without a CJK font on the machine the tests skip.
 */
#include "engine/UI/FontLibrary.h"

#include "engine/Render/HeadlessRenderer.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiFixture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace EngineTests {
namespace {

using Engine::FontFace;
using Engine::FontLibrary;

// Every font size the game's scenes and forms give a text.
std::set<int> SizesTheScreensUse()
{
    // A set, because many texts share a size and each size needs one round.
    std::set<int> sizes;
    // Captures the digits after the key: "fontSize": 44 gives 44.
    std::regex field("\"fontSize\"\\s*:\\s*([0-9]+)");
    for (auto& entry : std::filesystem::recursive_directory_iterator(LR_SOURCE_ASSETS)) {
        auto extension = entry.path().extension();
        if (extension != ".prefab" && extension != ".scene")
            continue;
        std::ifstream in(entry.path());
        std::string text { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        // The default-made iterator marks the end. The matches point into the text, which
        // therefore has to stay alive and unchanged during the loop.
        for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it)
            sizes.insert(std::stoi((*it)[1]));
    }
    return sizes;
}

// The differences between two surfaces, or "" when they are the same pixels.
std::string Difference(SDL_Surface* expected, SDL_Surface* actual)
{
    // Two null surfaces count as equal; one alone is a difference.
    if (!expected || !actual)
        return expected == actual ? "" : "one of the two is missing";
    if (expected->w != actual->w || expected->h != actual->h)
        return "size " + std::to_string(actual->w) + "x" + std::to_string(actual->h) + " instead of "
            + std::to_string(expected->w) + "x" + std::to_string(expected->h);
    // The rows are compared as raw bytes, which means something only if both surfaces store a
    // pixel the same way.
    if (expected->format->format != actual->format->format)
        return "another pixel format";
    // Goes row by row because a surface's pitch may be larger than its pixels need, and the
    // padding bytes may differ. Only width times bytes per pixel is compared.
    for (int y = 0; y < expected->h; ++y) {
        auto* a = static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch;
        auto* b = static_cast<const uint8_t*>(actual->pixels) + y * actual->pitch;
        if (std::memcmp(a, b, static_cast<size_t>(expected->w) * expected->format->BytesPerPixel) != 0)
            return "row " + std::to_string(y) + " differs";
    }
    return "";
}

// Keeps the label at hand, so that a test can change its text after the scene is built.
class FontLibraryTest : public UiFixture {
protected:
    // A focused field whose caret blinks, with text at one size beside a label at another.
    void BuildBlinkingField()
    {
        auto& background = ImageBox("Field", nullptr, 100, 1000, 600, 100);
        auto* field = background.gameObject().AddComponent<Engine::InputField>();
        auto* text = Box("Text", &background.gameObject(), 120, 1000, 560, 100).AddComponent<Engine::Text>();
        // The field uses size 44 and the label 64, so a single frame asks for two sizes.
        text->fontSize = 44;
        text->wrap = false;
        text->alignment = Engine::TextAlignment::Left;
        auto* caret = Box("Caret", &text->gameObject(), 120, 1000, 4, 40).AddComponent<Engine::Image>();
        field->textComponent = text;
        field->caret = caret;
        field->caretBlinkSeconds = 0.5f;
        label = Box("Label", nullptr, 100, 1300, 880, 200).AddComponent<Engine::Text>();
        label->fontSize = 64;
        label->SetText("幸运三轮 Lucky 金币 12345");
        Frames(1);
        field->ActivateInputField();
        field->SetText("玩家 Player 7");
        Frames(1);
    }

    Engine::Text* label { nullptr };
};

TEST_F(FontLibraryTest, RunsAreTheSamePixelsAsAFontOpenedAtThatSizeAtEverySizeTheScreensUse)
{
    auto& fonts = FontLibrary::Instance();
    if (fonts.FileOf(FontFace::Regular).file.empty())
        GTEST_SKIP() << "no CJK font";
    BuildBlinkingField();
    Engine::HeadlessRenderer renderer;
    auto sizes = SizesTheScreensUse();
    // Also guards the loops below: if the search found no sizes, they would compare nothing and
    // pass.
    ASSERT_GT(sizes.size(), 10u);
    // Mixes Chinese characters, full-width marks, Latin letters and digits.
    const std::string run = "幸运三轮：转动吧 Spin 1,234 金币！";

    for (FontFace face : { FontFace::Regular, FontFace::Bold, FontFace::SyntheticBold }) {
        auto& file = fonts.FileOf(face);
        // The reference font needs SDL_ttf's bold style where the library thickens a regular face:
        // for SyntheticBold, and for Bold if there is no real bold file.
        bool bold = face == FontFace::SyntheticBold || (face == FontFace::Bold && fonts.BoldIsSynthetic());
        for (int size : sizes) {
            // Other sizes in between, as the blinking caret's frames and other texts ask for them.
            Frames(1, 0.25);
            renderer.Render(scene);
            // A neighbouring size is asked for just before the one under test, so a size left over
            // from it would show in the pixels. The caller owns the returned surface and frees it.
            SDL_FreeSurface(fonts.Render(face, size + 1, "换"));

            // One file can hold several faces, so the index goes with the path.
            TTF_Font* own = TTF_OpenFontIndex(file.file.c_str(), size, file.index);
            ASSERT_NE(own, nullptr) << TTF_GetError();
            // The library's runs are expected without kerning, so the reference has to switch it
            // off to match.
            TTF_SetFontKerning(own, 0);
            if (bold)
                TTF_SetFontStyle(own, TTF_STYLE_BOLD);
            SDL_Surface* expected = TTF_RenderUTF8_Blended(own, run.c_str(), { 255, 255, 255, 255 });
            SDL_Surface* actual = fonts.Render(face, size, run);
            EXPECT_EQ(Difference(expected, actual), "") << "face " << static_cast<int>(face) << " at " << size;
            int advance = 0;
            TTF_GlyphMetrics32(own, U'运', nullptr, nullptr, nullptr, nullptr, &advance);
            EXPECT_EQ(fonts.Advance(face, size, U'运'), static_cast<float>(advance)) << size;
            // The line height is asked for without a face, so it is compared with the regular one
            // alone.
            if (face == FontFace::Regular) {
                EXPECT_EQ(fonts.LineHeight(size), static_cast<float>(TTF_FontLineSkip(own))) << size;
            }
            SDL_FreeSurface(expected);
            SDL_FreeSurface(actual);
            TTF_CloseFont(own);
        }
    }
}

TEST_F(FontLibraryTest, ABlinkingCaretSetsNoFontToAnotherSize)
{
    if (FontLibrary::Instance().FileOf(FontFace::Regular).file.empty())
        GTEST_SKIP() << "no CJK font";
    BuildBlinkingField();
    Engine::HeadlessRenderer renderer;
    // A count beside the field that goes back and forth, laid out again each frame.
    const std::string counts[2] = { "金币 1,234", "金币 1,235" };
    // Draws both texts once before the counter is read, so that first-time work on them is not
    // counted.
    for (auto& count : counts) {
        label->SetText(count);
        Frames(1);
        renderer.Render(scene);
    }
    // The counter may already hold changes from earlier drawing, so only its growth matters.
    long before = FontLibrary::Instance().SizeChanges();
    int drawn = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // The warm-up ended on the second text and this starts with the first, so the label
        // differs from the frame before in all 60 rounds.
        label->SetText(counts[frame % 2]);
        Frames(1, 0.1);
        drawn += renderer.Render(scene) ? 1 : 0;
    }
    // Proves that each frame was really drawn; otherwise the counter could stay still simply
    // because nothing was rendered.
    EXPECT_EQ(drawn, 60);
    EXPECT_EQ(FontLibrary::Instance().SizeChanges(), before);
}

TEST(FontLibraryAhead, FacesFoundAheadOnAThreadOfTheirOwnDrawTheSamePixelsAsAFontOpenedAtThatSize)
{
    // Twice, as a second start must neither start a second thread nor wait for none.
    FontLibrary::FindAhead();
    FontLibrary::FindAhead();
    auto& fonts = FontLibrary::Instance();
    if (fonts.FileOf(FontFace::Regular).file.empty())
        GTEST_SKIP() << "no CJK font";
    const std::string run = "隐私政策与用户协议 Lucky 1,234";
    for (FontFace face : { FontFace::Regular, FontFace::Bold }) {
        auto& file = fonts.FileOf(face);
        // The sizes go up and then down, so a face has to change in both directions.
        for (int size : { 40, 60, 32 }) {
            TTF_Font* own = TTF_OpenFontIndex(file.file.c_str(), size, file.index);
            ASSERT_NE(own, nullptr) << TTF_GetError();
            TTF_SetFontKerning(own, 0);
            if (face == FontFace::Bold && fonts.BoldIsSynthetic())
                TTF_SetFontStyle(own, TTF_STYLE_BOLD);
            SDL_Surface* expected = TTF_RenderUTF8_Blended(own, run.c_str(), { 255, 255, 255, 255 });
            SDL_Surface* actual = fonts.Render(face, size, run);
            EXPECT_EQ(Difference(expected, actual), "") << "face " << static_cast<int>(face) << " at " << size;
            SDL_FreeSurface(expected);
            SDL_FreeSurface(actual);
            TTF_CloseFont(own);
        }
    }
}

}
}
