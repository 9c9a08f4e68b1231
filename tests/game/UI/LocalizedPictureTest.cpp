/*
 * Tests how LocalizedPicture finds the English counterpart of a picture: first the file name
 * alone, then the shipped banners and level cards, then pictures whose counterpart is absent or
 * unreadable. Sprites are compared by pointer, so equality means the very same loaded object and
 * not just the same image.
 */
#include "UI/LocalizedPicture.h"

#include "game/UI/TestPackage.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Engine::LanguageCode;
using UI::LocalizedPicture;

fs::path Sprites()
{
    return UITests::SourceRoot() / "assets/DefaultPackage/Assets/Sprites";
}

TEST(LocalizedPictureTest, TheEnglishFileStandsBesideThePictureWithEnBeforeItsSuffix)
{
    // The last case has a dot in a folder name, which must not be taken for the start of the
    // suffix.
    const struct {
        const char* picture;
        const char* english;
    } cases[] = {
        { "/a/Banners/website.png", "/a/Banners/website.en.png" },
        { "exchange.png", "exchange.en.png" },
        { "/a/b.c/community.png", "/a/b.c/community.en.png" },
    };
    for (auto& entry : cases)
        EXPECT_EQ(LocalizedPicture::EnglishFile(entry.picture), fs::path(entry.english)) << entry.picture;
}

TEST(LocalizedPictureTest, EveryBannerAndLevelCardHasAnEnglishPictureOfItsSizeChosenOnlyForEnglish)
{
    for (const char* folder : { "Banners", "Levels" }) {
        int pictures = 0;
        for (auto& file : fs::directory_iterator(Sprites() / folder)) {
            auto name = file.path().filename().string();
            // The English files lie in the same folder; taken as originals, they would be asked
            // for an English picture of their own.
            if (file.path().extension() != ".png" || name.find(".en.") != std::string::npos)
                continue;
            ++pictures;
            auto picture = Engine::Sprite::Load(file.path(), name + ": ");
            EXPECT_EQ(LocalizedPicture::For(picture, LanguageCode::Chinese), picture) << name;
            auto english = LocalizedPicture::For(picture, LanguageCode::English);
            ASSERT_NE(english, nullptr) << name;
            // A picture without an English one comes back as itself, so being non-null proves
            // little; the path shows that the counterpart was really loaded.
            EXPECT_EQ(english->FilePath(), LocalizedPicture::EnglishFile(file.path())) << name;
            EXPECT_EQ(english->Width(), picture->Width()) << name;
            EXPECT_EQ(english->Height(), picture->Height()) << name;
            EXPECT_EQ(LocalizedPicture::For(picture, LanguageCode::English), english) << name << ": looked for once";
        }
        // Without this count, a folder with no pictures would pass the loop unchecked.
        EXPECT_GT(pictures, 0) << folder << " holds pictures with words drawn into them";
    }
}

TEST(LocalizedPictureTest, APictureWithoutAGoodEnglishOneShowsAsItIs)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder = fs::temp_directory_path() / ("luckyreels-pictures-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy_file(Sprites() / "Banners/website.png", folder / "plain.png", fs::copy_options::overwrite_existing);
    fs::copy_file(Sprites() / "Banners/website.png", folder / "broken.png", fs::copy_options::overwrite_existing);
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the picture is loaded.
    std::ofstream(folder / "broken.en.png") << "not a picture";
    for (const char* name : { "plain.png", "broken.png" }) {
        auto picture = Engine::Sprite::Load(folder / name, "test: ");
        EXPECT_EQ(LocalizedPicture::For(picture, LanguageCode::English), picture) << name;
    }
    EXPECT_EQ(LocalizedPicture::For(nullptr, LanguageCode::English), nullptr);
    fs::remove_all(folder);
}

}
