// artgen: paints every picture the game's content needs into the assets folder.
//   artgen [--assets DIR] [--emoji-font FILE]
// The levels and their symbols come from the data assets (ContentArt.h).
// Symbols come from Noto Color Emoji, titles (Chinese and Latin) from Noto Sans CJK SC Bold. The
// same fonts give the same files, byte for byte, so the output is committed.

#include "ContentArt.h"
#include "FontSet.h"
#include "Pictures.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The pointers here and in the two structs below refer to string literals, so copying the structs
// is cheap and nothing has to be freed.
struct BannerWords {
    const char* title;
    const char* subtitle;
};

// NAME.png carries the Chinese words, NAME.en.png the English ones; the game picks by language.
struct BannerArt {
    // The name without folder or extension; main adds "Banners" and either ".png" or ".en.png".
    const char* file;
    const char* emoji;
    BannerWords chinese;
    BannerWords english;
    Theme theme;
};

// Medals carry no words, so each entry gives one file for both languages.
struct AchievementArt {
    const char* file;
    const char* emoji;
    Theme theme;
};

// The order is top, bottom, border, the same as in ContentArt::Colors; swapped arguments would
// still compile.
Theme MakeTheme(const char* top, const char* bottom, const char* border)
{
    return { Color::Hex(top), Color::Hex(bottom), Color::Hex(border) };
}

// The c_str() pointers are used up before the call returns, so the theme does not depend on
// `colors` afterwards. ContentArt has already checked these texts, whereas the literals in the
// tables below go straight to Color::Hex.
Theme MakeTheme(const ContentArt::Colors& colors)
{
    return MakeTheme(colors[0].c_str(), colors[1].c_str(), colors[2].c_str());
}

std::vector<BannerArt> Banners()
{
    return {
        { "website", "🎰", { "幸运三轮", "官网 · 活动公告与玩法攻略" }, { "Lucky Reels", "News, events and tips" },
            MakeTheme("#FF512F", "#DD2476", "#FFD3A5") },
        { "exchange", "🪙", { "金币兑换", "体力换金币，金币换体力" }, { "Exchange", "Stamina for gold and back" },
            MakeTheme("#0F9B8E", "#38D97D", "#D4FFE8") },
        { "community", "🎉", { "玩家社区", "晒出你的三连大奖" }, { "Community", "Show off your big wins" },
            MakeTheme("#4776E6", "#8E54E9", "#E0D4FF") },
    };
}

std::vector<AchievementArt> Achievements()
{
    // AchievementIcon uses the border colour as the lower end of its ring, so sharing one gold
    // gives all medals the same frame.
    const char* gold = "#C98A12";
    return {
        { "first_spins", "🎲", MakeTheme("#6FB7FF", "#1F5FBF", gold) },
        { "spin_master", "🎡", MakeTheme("#B38CFF", "#5B2DB0", gold) },
        { "first_win", "🎊", MakeTheme("#FF8A7A", "#C0392B", gold) },
        { "lucky_streak", "🌈", MakeTheme("#7FE3D0", "#138A7E", gold) },
        { "small_fortune", "🐷", MakeTheme("#FFB3D1", "#C2407A", gold) },
        { "gold_tycoon", "🥇", MakeTheme("#FFB36B", "#C2561A", gold) },
        { "first_exchange", "🧮", MakeTheme("#9BE37A", "#3E8E2B", gold) },
        { "exchange_expert", "🏦", MakeTheme("#9AA8FF", "#3B4AA8", gold) },
    };
}

// The name is printed after SavePng returns, so the output lists files in the order they were
// written.
void Save(const Canvas& canvas, const fs::path& file)
{
    canvas.SavePng(file);
    std::printf("artgen: %s\n", file.string().c_str());
}

int Usage()
{
    std::fputs("usage: artgen [--assets DIR] [--emoji-font FILE]\n", stderr);
    // Status 2 means a wrong command line, while a failure during the work gives 1.
    return 2;
}

}

int main(int argc, char** argv)
{
    // Both paths are defaults that the options replace; when an option is repeated, the last value
    // wins.
    fs::path assets = LR_SOURCE_ASSETS;
    fs::path emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // An option in last place has no value, so it matches neither branch and ends in Usage.
        // Otherwise ++i steps over the value, so the loop does not take it for an option.
        bool hasValue = i + 1 < argc;
        if (argument == "--assets" && hasValue)
            assets = argv[++i];
        else if (argument == "--emoji-font" && hasValue)
            emojiFont = argv[++i];
        else
            return Usage();
    }

    try {
        auto [titleFont, titleIndex] = FontSet::FindTitleFont();
        // The fonts must be declared before `pictures`, which keeps a reference to them: locals
        // are destroyed in reverse order, so the fonts go last.
        FontSet fonts(emojiFont, titleFont, titleIndex);
        Pictures pictures(fonts);
        fs::path sprites = assets / "DefaultPackage" / "Assets" / "Sprites";

        // The whole plan is read before anything is saved, so an error in the data stops the run
        // with the existing pictures untouched.
        auto levels = ContentArt::ReadLevels(assets);
        for (auto& level : levels.levels) {
            std::vector<std::string> featured;
            // The order of the indexes is kept, because LevelCard puts the first emoji in front.
            for (size_t index : level.featured)
                featured.push_back(level.symbols.at(index).glyph);
            Save(pictures.LevelCard(featured, MakeTheme(level.cardColors), level.badge), assets / level.card);
            // Only the last extension is replaced: "cards/sea.png" becomes "cards/sea.en.png". The
            // card's folder comes from the level's data, not from `sprites`.
            auto englishCard = (assets / level.card).replace_extension(".en.png");
            Save(pictures.LevelCard(featured, MakeTheme(level.cardColors), level.englishBadge), englishCard);
            for (auto& symbol : level.symbols)
                Save(pictures.Symbol(symbol.glyph, MakeTheme(level.symbolColors)), assets / symbol.picture);
        }
        for (auto& skipped : levels.skipped)
            std::printf("artgen: %s has no \"art\"; its pictures are kept as they are\n", skipped.c_str());
        // The loop keeps the returned vector alive until it ends, so `banner` can refer into it.
        for (auto& banner : Banners()) {
            Save(pictures.Banner(banner.emoji, banner.chinese.title, banner.chinese.subtitle, banner.theme),
                sprites / "Banners" / (std::string(banner.file) + ".png"));
            Save(pictures.Banner(banner.emoji, banner.english.title, banner.english.subtitle, banner.theme),
                sprites / "Banners" / (std::string(banner.file) + ".en.png"));
        }
        for (auto& achievement : Achievements())
            Save(pictures.AchievementIcon(achievement.emoji, achievement.theme),
                sprites / "Achievements" / (std::string(achievement.file) + ".png"));
        Save(pictures.AppIcon(), assets / "Icons" / "luckyreels.png");
        // The smaller sizes of the desktop's icon theme; luckyreels.png is the 256 px one.
        for (int size : { 16, 32, 48, 64, 128 })
            Save(pictures.AppIcon(size), assets / "Icons" / ("luckyreels-" + std::to_string(size) + ".png"));
    } catch (const std::exception& e) {
        // Data errors and fonts that cannot be opened both arrive here. Pictures saved before the
        // failure stay on disk, so a failed run can leave a mixture of new and old files.
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
